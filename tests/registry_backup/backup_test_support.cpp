/*
 * Helpers shared by the registry backup tests. They cover an environment variable tied to an
 * object's lifetime, a copy of this test program named regedit.exe, binary whole-file reads and
 * writes, and a sorted listing of plain files. They also set a file's last write time from local
 * time, build UTF-16LE text with a byte-order mark, count section header lines and record message
 * boxes. DialogRecorder installs the message hook in its constructor and sets it to null in its
 * destructor, so destroying any recorder clears whatever hook is installed.
 */
#include "tests/registry_backup/backup_test_support.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"
#include "toolkit/form.h"

ScopedEnvironment::ScopedEnvironment(const char* name, const std::string& value) : _name(name)
{
    SetEnvironmentVariableA(name, value.c_str());
}

ScopedEnvironment::~ScopedEnvironment()
{
    // Passing nullptr deletes the variable, so a value it held before the constructor ran is not
    // put back.
    SetEnvironmentVariableA(_name, nullptr);
}

std::string StandInEditor(const ScratchFolder& folder)
{
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // GetModuleFileNameA returns the length without the terminating NUL, which is the length used
    // for the string.
    std::string self(path, n);
    // Wine names a program started from outside its drives "unix\..."
    if (self.rfind("unix\\", 0) == 0)
        self = "\\\\?\\" + self;
    const std::string editor = folder.Folder("editor") + "\\regedit.exe";
    // An existing copy in the folder is reused; the TRUE argument makes CopyFileA fail rather than
    // overwrite.
    if (GetFileAttributesA(editor.c_str()) == INVALID_FILE_ATTRIBUTES)
    {
        EXPECT_TRUE(CopyFileA(self.c_str(), editor.c_str(), TRUE)) << self;
    }
    return editor;
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads up to end of file; a file that cannot be opened yields an empty string, since the
    // iterators meet at once.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::string& path, const std::string& content)
{
    // Creates or truncates the file; binary mode keeps \r\n and NUL bytes exactly as given.
    std::ofstream out(path, std::ios::binary);
    out << content;
}

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    // A folder that cannot be listed gives an empty list.
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do
    {
        // Skips subfolders as well as the . and .. entries.
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    // Sorting makes the result independent of the order the file system returns names in.
    std::sort(names.begin(), names.end());
    return names;
}

void SetLastWriteLocal(const std::string& path, const SYSTEMTIME& local)
{
    FILETIME localTime;
    FILETIME utc;
    ASSERT_TRUE(SystemTimeToFileTime(&local, &localTime));
    // The time given is local, so it is turned into UTC through the local-time bias; SetFileTime
    // takes UTC.
    ASSERT_TRUE(LocalFileTimeToFileTime(&localTime, &utc));
    HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
    // Only the last write time changes; creation and access times are passed as null and stay.
    EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, &utc));
    CloseHandle(h);
}

std::string Utf16File(const std::wstring& text)
{
    // FF FE is the little-endian byte-order mark; each UTF-16 unit follows low byte first, so L'A'
    // (0x41) becomes 41 00.
    std::string bytes = "\xFF\xFE";
    for (const wchar_t c : text)
    {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    return bytes;
}

int SectionCount(const std::string& text, const std::string& keyPath)
{
    // The header and each line are upper-cased before comparing, so case is ignored; a line must
    // otherwise match exactly, with no surrounding spaces.
    std::string wanted = "[" + keyPath + "]";
    std::transform(wanted.begin(), wanted.end(), wanted.begin(), ::toupper);
    int count = 0;
    size_t start = 0;
    while (start < text.size())
    {
        // Splitting on either CR or LF makes each \r\n pair yield an empty line between them,
        // which never equals a header.
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        std::transform(line.begin(), line.end(), line.begin(), ::toupper);
        if (line == wanted)
            ++count;
        start = end + 1;
    }
    return count;
}

std::string Sz(const std::string& text)
{
    // Adds one NUL to match what REG_SZ stores, so "ab" becomes three bytes.
    return text + std::string(1, '\0');
}

DialogRecorder::DialogRecorder()
{
    // Each request is stored in shown and answered as OK, so no box waits for input; capturing
    // this is why the recorder cannot be copied.
    tk::SetMessageDialogHook([this](const tk::MessageRequest& request) {
        shown.push_back(request);
        return static_cast<int>(tk::mrOk);
    });
}

DialogRecorder::~DialogRecorder()
{
    // A null hook ends recording for every caller.
    tk::SetMessageDialogHook(nullptr);
}
