/*
 * Walks drive and folder trees for the DLL and duplicate searches, and turns last-write times into
 * date texts. SearchWalk::Walk lists each folder once, hands its files to the handler as they
 * come, keeps its sub-folders for afterwards, then recurses into them. StopRequested is tested
 * after every file and folder, so a stop ends the whole recursion. DateTextCache formats through
 * the DOS date and time halves and, once cleared, stores each text under them.
 */
#include "engines/search_walk.h"

#include <utility>
#include <vector>

#include "engines/registry_scan_frame.h"
#include "foundation/file_helpers.h"
#include "foundation/path_helpers.h"
#include "foundation/shared_state.h"
#include "foundation/text_helpers.h"
#include "foundation/text_list.h"
#include "foundation/wow64_redirection.h"
#include "toolkit/application.h"

namespace
{

// Paths stay below MAX_PATH, which bounds the depth already; this bounds it where they would not.
constexpr int kMaxDepth = 128;

} // namespace

UpperTextSet::UpperTextSet(const TextList& list)
{
    for (const std::string& entry : list.Items())
        _set.insert(UpperCase(entry));
}

SearchWalk::SearchWalk(tk::Label* folderLabel, FileHandler onFile)
    : _folderLabel(folderLabel), _onFile(std::move(onFile)), _excludedFolders(ExcludedFolders)
{
}

void SearchWalk::WalkSearchDrives()
{
    for (int drive = 0; drive < kDriveLetterCount; ++drive)
    {
        if (SearchDrives[drive] != 1)
            continue;
        // Drive 2 gives the root C:\. The root keeps its backslash because Walk appends names
        // directly.
        const std::string root = std::string(1, static_cast<char>('A' + drive)) + ":\\";
        if (PathReachable(root))
            WalkFolder(root);
        if (StopRequested)
            return;
    }
}

void SearchWalk::WalkFolder(const std::string& folder)
{
    Walk(folder, UpperCase(folder), 0);
}

void SearchWalk::Walk(const std::string& folder, const std::string& upperFolder, int depth)
{
    // The depth bound, or a folder that InRedirectedSystemFolder reports, ends this branch before
    // anything is listed.
    if (StopRequested || depth > kMaxDepth || InRedirectedSystemFolder(folder))
        return;
    SetLabelText(_folderLabel, folder);
    // Pending messages are handled once per folder, so the window stays responsive during a long
    // walk.
    tk::Application::Instance().ProcessMessages();

    // Sub-folders wait until the listing is done, so every file of a folder is handed on before
    // any deeper one.
    std::vector<std::string> subFolders;
    WIN32_FIND_DATAA data;
    FileFind find;
    if (find.First(folder + "*.*", data))
    {
        do
        {
            // A name the code page could not hold reaches no file: two such files would even read alike. A
            // name that closes with a dot or a space reaches another file.
            if (NamesNoFile(data.cFileName) || NamesAnotherFile(data.cFileName))
                continue;
            if (IsFolderEntry(data.dwFileAttributes))
            {
                if (IsEnterableFolder(data.dwFileAttributes, data.cFileName))
                    subFolders.emplace_back(data.cFileName);
                continue;
            }
            _onFile(WalkEntry{folder, upperFolder, data});
            if (StopRequested)
                return;
        } while (find.Next(data));
    }
    if (StopRequested)
        return;

    for (const std::string& name : subFolders)
    {
        // The exclusion test uses the upper-case path without its trailing backslash, e.g.
        // C:\WINDOWS\TEMP.
        const std::string upperPath = upperFolder + UpperCase(name);
        if (!_excludedFolders.Empty() && _excludedFolders.HoldsUpper(upperPath))
            continue;
        Walk(folder + name + "\\", upperPath + "\\", depth + 1);
        if (StopRequested)
            return;
    }
}

namespace
{

std::string FormatDate(const SYSTEMTIME& time)
{
    char date[80];
    if (GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, date, sizeof date) == 0)
        return std::string();
    return date;
}

std::string FormatTime(const SYSTEMTIME& time)
{
    char clock[80];
    if (GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &time, nullptr, clock, sizeof clock) == 0)
        return std::string();
    return clock;
}

std::string JoinDateTime(const std::string& date, const std::string& time, bool midnight)
{
    // An empty date gives an empty text even when the time was formatted.
    if (date.empty() || midnight || time.empty())
        return date;
    return date + " " + time;
}

} // namespace

void DateTextCache::Clear()
{
    // There is one slot for each possible 16-bit value, so any DOS date or time indexes the
    // vectors directly.
    _dates.assign(65536, std::string());
    _times.assign(65536, std::string());
}

std::string DateTextCache::Text(const FILETIME& lastWrite)
{
    FILETIME local;
    if (!FileTimeToLocalFileTime(&lastWrite, &local))
        return std::string();
    // Dates show with two-second resolution on every file system, as a DOS date-time has it; its two
    // halves also index the texts already made, since formatting costs more than listing the file.
    WORD dosDate = 0;
    WORD dosTime = 0;
    FILETIME rounded;
    SYSTEMTIME time;
    // The round trip rounds down to even seconds: 10:15:37 comes back as 10:15:36.
    if (!FileTimeToDosDateTime(&local, &dosDate, &dosTime) || !DosDateTimeToFileTime(dosDate, dosTime, &rounded))
    {
        // Outside the DOS range (before 1980): the time as it stands.
        if (!FileTimeToSystemTime(&local, &time))
            return std::string();
        return JoinDateTime(FormatDate(time), FormatTime(time),
                            time.wHour == 0 && time.wMinute == 0 && time.wSecond == 0);
    }
    // An uncleared cache formats on each call and stores nothing; FileDateText relies on this.
    if (_dates.empty())
    {
        if (!FileTimeToSystemTime(&rounded, &time))
            return std::string();
        // A DOS time of 0 is midnight (00:00:00 or 00:00:01 before rounding), shown as the date
        // alone.
        return JoinDateTime(FormatDate(time), FormatTime(time), dosTime == 0);
    }
    std::string& date = _dates[dosDate];
    std::string& clock = _times[dosTime];
    // A midnight time needs no clock text, so only the missing parts are formatted.
    if (date.empty() || (dosTime != 0 && clock.empty()))
    {
        if (!FileTimeToSystemTime(&rounded, &time))
            return std::string();
        if (date.empty())
            date = FormatDate(time);
        if (dosTime != 0 && clock.empty())
            clock = FormatTime(time);
    }
    return JoinDateTime(date, clock, dosTime == 0);
}

std::string FileDateText(const FILETIME& lastWrite)
{
    DateTextCache once;
    return once.Text(lastWrite);
}

std::string NameExtension(const std::string& name)
{
    // The last dot decides: A.B.DLL gives .DLL, and a name with no dot gives an empty text.
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}
