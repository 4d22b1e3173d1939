#include "engines/registry_backup.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engines/regedit4_conversion.h"
#include "foundation/file_helpers.h"
#include "foundation/registry_helpers.h"
#include "foundation/registry_key.h"
#include "foundation/shared_state.h"
#include "foundation/strings.h"
#include "foundation/text_helpers.h"
#include "toolkit/application.h"
#include "toolkit/handles.h"
#include "toolkit/message_dialog.h"

uint8_t RegDeleteRunning = 0;

const char* const kBackupFile = "1.reg";
const char* const kScratchFile = "dummy.reg";
const char* const kMergeFile = "1.new";

namespace
{

constexpr DWORD kDefaultWaitLimitMs = 60000;
// Dated names are tried with the suffixes _2, _3, ... up to this one.
constexpr int kMaxNameSuffix = 999;

std::string gEditorOverride;
DWORD gWaitLimitMs = kDefaultWaitLimitMs;

int gExportDepth = 0;
bool gRenamePending = false;
bool gRenaming = false;

// The saver lets its window work between file steps; Klarbo only keeps its busy wizard painted there.
void PumpBetweenSteps()
{
    if (UnattendedMode)
        tk::Application::Instance().ProcessMessages();
    else
        tk::Application::Instance().PumpWhileBusy();
}

bool IsFile(const std::string& path)
{
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string SystemMessage(DWORD error)
{
    char* buffer = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
        0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string text = length ? std::string(buffer, length) : "Error " + std::to_string(error) + ".";
    if (buffer)
        LocalFree(buffer);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

[[noreturn]] void ThrowFileError(const char* what, const std::string& path, DWORD error)
{
    throw BackupFileError(std::string(what) + " \"" + path + "\". " + SystemMessage(error));
}

std::string ReadFileOrThrow(const std::string& path)
{
    std::string content;
    const FileOutcome read = ReadFileContent(path, content);
    if (!read.Ok())
        ThrowFileError(read.opened ? "Cannot read file" : "Cannot open file", path, read.error);
    return content;
}

// A file that could not be written completely is gone, so nothing half written is taken for a backup.
void WriteFileOrThrow(const std::string& path, const std::string& content)
{
    const FileOutcome written = WriteFileContent(path, content);
    if (!written.Ok())
        ThrowFileError(written.opened ? "Cannot write file" : "Cannot create file", path, written.error);
}

// Counts an export under way, so that a rename asked for meanwhile waits for its last file step.
class ExportScope
{
public:
    ExportScope() { ++gExportDepth; }
    ~ExportScope()
    {
        if (--gExportDepth == 0 && gRenamePending)
        {
            gRenamePending = false;
            try
            {
                RenameRegistryBackup();
            }
            catch (...)
            {
            }
        }
    }
    ExportScope(const ExportScope&) = delete;
    ExportScope& operator=(const ExportScope&) = delete;
};

// Puts the scratch file's lines into 1.reg. 1.reg is never rewritten in place: it holds the backups of
// entries already deleted.
bool MergeScratch()
{
    const std::string backup = BackupFilePath(kBackupFile);
    const std::string scratch = BackupFilePath(kScratchFile);
    if (!IsFile(backup))
    {
        const bool copied = CopyFileA(scratch.c_str(), backup.c_str(), TRUE) != 0;
        if (!copied)
            DeleteFileA(backup.c_str());
        PumpBetweenSteps();
        return copied;
    }
    if (!IsFile(scratch))
        return false;
    std::string content = ReadFileOrThrow(backup);
    PumpBetweenSteps();
    const std::string added = ReadFileOrThrow(scratch);
    PumpBetweenSteps();
    if (!content.empty() && content.back() != '\n' && content.back() != '\r')
        content += "\r\n";
    for (const std::string& line : SplitLines(added))
        content += line + "\r\n";
    const std::string merged = BackupFilePath(kMergeFile);
    WriteFileOrThrow(merged, content);
    if (!MoveFileExA(merged.c_str(), backup.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        const DWORD error = GetLastError();
        DeleteFileA(merged.c_str());
        ThrowFileError("Cannot write file", backup, error);
    }
    PumpBetweenSteps();
    DeleteFileA(scratch.c_str());
    PumpBetweenSteps();
    return true;
}

// Removes the previous export's scratch file; false when it stays, since its content is not this export's.
bool ClearScratch()
{
    const std::string scratch = BackupFilePath(kScratchFile);
    DeleteFileA(scratch.c_str());
    return GetFileAttributesA(scratch.c_str()) == INVALID_FILE_ATTRIBUTES;
}

std::string Escape(const std::string& text)
{
    std::string result;
    result.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        // The editor reads the file as the code page's characters: the second byte of ソ (0x83 0x5C) is
        // no backslash to it, and a doubled one would take the quote after it.
        if (IsLeadByte(c) && i + 1 < text.size())
        {
            result += c;
            result += text[++i];
            continue;
        }
        if (c == '\\' || c == '"')
            result += '\\';
        result += c;
    }
    return result;
}

bool HasLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

// A text that can stand between double quotes on a command line and reach the program unchanged.
bool QuotableArgument(const std::string& text)
{
    // A closing backslash would escape the closing quote; the second byte of a character would not.
    if (text.empty() || EndsWithChar(text, '\\'))
        return false;
    for (const char c : text)
    {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || u < 0x20 || u == 0x7F)
            return false;
    }
    return true;
}

template <typename Proc>
Proc KernelProc(const char* name)
{
    const HMODULE kernel = GetModuleHandleA("kernel32.dll");
    return kernel ? reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(kernel, name))) : nullptr;
}

bool RunningUnderWow64()
{
    using IsWow64ProcessProc = BOOL(WINAPI*)(HANDLE, PBOOL);
    const auto isWow64 = KernelProc<IsWow64ProcessProc>("IsWow64Process");
    BOOL wow64 = FALSE;
    return isWow64 && isWow64(GetCurrentProcess(), &wow64) && wow64;
}

std::string SystemRegistryEditor()
{
    char windows[MAX_PATH];
    const UINT length = GetWindowsDirectoryA(windows, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return std::string();
    std::string wow64Dir;
    const bool wow64 = RunningUnderWow64();
    if (wow64)
    {
        using GetWow64DirProc = UINT(WINAPI*)(LPSTR, UINT);
        const auto getWow64Dir = KernelProc<GetWow64DirProc>("GetSystemWow64DirectoryA");
        char folder[MAX_PATH];
        const UINT n = getWow64Dir ? getWow64Dir(folder, MAX_PATH) : 0;
        if (n > 0 && n < MAX_PATH)
            wow64Dir.assign(folder, n);
    }
    return ChooseRegistryEditor(wow64, std::string(windows, length), wow64Dir);
}

bool WaitForEditor(HANDLE process)
{
    if (!UnattendedMode)
        return tk::Application::Instance().WaitWhileBusy(process, gWaitLimitMs) == WAIT_OBJECT_0;
    const DWORD start = GetTickCount();
    for (;;)
    {
        const DWORD result = WaitForSingleObject(process, 10);
        if (result == WAIT_OBJECT_0)
            return true;
        if (result != WAIT_TIMEOUT)
            return false;
        PumpBetweenSteps();
        if (GetTickCount() - start >= gWaitLimitMs)
            return WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    }
}

enum class RenameOutcome
{
    NoBackup,
    Renamed,
    Failed
};

// A dated name that is taken gets a suffix, so no backup has to stay 1.reg for a name clash.
RenameOutcome GiveDatedName()
{
    const std::string backup = BackupFilePath(kBackupFile);
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(backup.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return RenameOutcome::NoBackup;
    FILETIME local;
    SYSTEMTIME time;
    if (!FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) || !FileTimeToSystemTime(&local, &time))
        GetLocalTime(&time);
    PumpBetweenSteps();
    const std::string base = DatedBackupName(time);
    for (int n = 1; n <= kMaxNameSuffix; ++n)
    {
        const std::string name = n == 1 ? base : base + "_" + std::to_string(n);
        BackupFileName = name;
        if (MoveFileA(backup.c_str(), BackupFilePath(name + ".reg").c_str()))
            return RenameOutcome::Renamed;
        const DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS)
            return RenameOutcome::Failed;
    }
    return RenameOutcome::Failed;
}

bool ToWide(const std::string& text, std::wstring& wide)
{
    wide.clear();
    if (text.empty())
        return true;
    const int length = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    if (size <= 0)
        return false;
    wide.resize(static_cast<size_t>(size));
    return MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(), size) == size;
}

// Kind and bytes of a value as stored, read through the wide call so that no character is lost.
bool QueryValueWide(HKEY key, const std::wstring& name, DWORD& type, std::string& bytes)
{
    DWORD size = 0;
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return false;
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        bytes.assign(size, '\0');
        const LONG result = RegQueryValueExW(key, name.c_str(), nullptr, &type,
                                             reinterpret_cast<BYTE*>(bytes.data()), &size);
        if (result == ERROR_SUCCESS)
        {
            bytes.resize(size);
            return true;
        }
        if (result != ERROR_MORE_DATA)
            return false;
    }
    return false;
}

// Kind and bytes of a value; its text kinds in the ANSI code page, in ansiText. False when it is missing
// or a text of it holds a character the code page cannot carry (the 8-bit calls read "?" there).
bool ReadValueInCodePage(HKEY root, const std::string& key, const std::string& value, DWORD& type,
                         std::string& bytes, std::string& ansiText)
{
    std::wstring wideName;
    if (!ToWide(value, wideName))
        return false;
    RegKey k;
    if (k.Open(root, key, KEY_QUERY_VALUE) != ERROR_SUCCESS || !QueryValueWide(k.Get(), wideName, type, bytes))
        return false;
    ansiText.clear();
    if (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_MULTI_SZ)
        return true;
    if (bytes.size() % 2 != 0)
        return false;
    std::wstring text(bytes.size() / 2, L'\0');
    std::memcpy(text.data(), bytes.data(), bytes.size());
    return ToAnsi(text, ansiText);
}

// The REGEDIT4 lines of one value that import it back with its kind and data; false when no such lines
// can be written in the ANSI code page.
bool ExactValueLines(HKEY root, const std::string& key, const std::string& value, std::string& lines)
{
    DWORD type = REG_NONE;
    std::string bytes;
    std::string text;
    if (!ReadValueInCodePage(root, key, value, type, bytes, text))
        return false;
    const std::string name = (value.empty() ? std::string("@") : "\"" + Escape(value) + "\"") + "=";
    std::string prefix;
    std::string data = bytes;
    switch (type)
    {
    case REG_SZ:
    case REG_EXPAND_SZ:
    case REG_MULTI_SZ:
    {
        data = text;
        if (type != REG_SZ)
        {
            prefix = type == REG_EXPAND_SZ ? "hex(2):" : "hex(7):";
            break;
        }
        // A string value stands in quotes, which give back a text and its closing NUL only.
        if (!data.empty() && data.back() == '\0')
            data.pop_back();
        if (data.find('\0') != std::string::npos || HasLineBreak(data))
            return false;
        lines = name + "\"" + Escape(data) + "\"\r\n";
        return true;
    }
    case REG_DWORD:
        if (bytes.size() == 4)
        {
            char number[16];
            uint32_t n = 0;
            std::memcpy(&n, bytes.data(), 4);
            std::snprintf(number, sizeof number, "dword:%08x", static_cast<unsigned>(n));
            lines = name + number + "\r\n";
            return true;
        }
        prefix = "hex(4):";
        break;
    case REG_BINARY:
        prefix = "hex:";
        break;
    default:
    {
        // The kind is written in hex digits.
        char kind[16];
        std::snprintf(kind, sizeof kind, "hex(%lx):", static_cast<unsigned long>(type));
        prefix = kind;
        break;
    }
    }
    lines.clear();
    for (const std::string& line : HexLines(name + prefix, data))
        lines += line + "\r\n";
    return true;
}

} // namespace

std::string BackupFilePath(const std::string& fileName)
{
    return BackupDir + "\\" + fileName;
}

bool ExportRegistryValue(const std::string& rootName, HKEY root, const std::string& key, const std::string& value)
{
    ExportScope scope;
    if (!ClearScratch())
        return false;
    PumpBetweenSteps();
    const std::string data = RegReadStr(root, key, value);
    if (data.empty())
        return false;
    // A line break cannot stand in a REGEDIT4 line: such a value could not be imported again.
    if (HasLineBreak(data) || HasLineBreak(value) || HasLineBreak(key))
        return false;
    // Nor can a text the code page cannot carry, which the 8-bit read gives with "?" in its place.
    DWORD type = REG_NONE;
    std::string bytes;
    std::string ansiText;
    if (!ReadValueInCodePage(root, key, value, type, bytes, ansiText))
        return false;
    std::string text = "REGEDIT4\r\n\r\n[";
    text.append(rootName).append("\\").append(key).append("]\r\n");
    if (value.empty())
        text.append("@");
    else
        text.append("\"").append(Escape(value)).append("\"");
    text.append("=\"").append(Escape(data)).append("\"\r\n");
    WriteFileOrThrow(BackupFilePath(kScratchFile), text);
    PumpBetweenSteps();
    return MergeScratch();
}

bool ExportRegistryValueExactly(const std::string& rootName, HKEY root, const std::string& key,
                                const std::string& value)
{
    ExportScope scope;
    if (!ClearScratch())
        return false;
    PumpBetweenSteps();
    if (HasLineBreak(key) || HasLineBreak(value))
        return false;
    std::string lines;
    if (!ExactValueLines(root, key, value, lines))
        return false;
    const std::string text = "REGEDIT4\r\n\r\n[" + rootName + "\\" + key + "]\r\n" + lines;
    WriteFileOrThrow(BackupFilePath(kScratchFile), text);
    PumpBetweenSteps();
    return MergeScratch();
}

bool ExportRegistryKey(const std::string& keyPath)
{
    return TryExportRegistryKey(keyPath) == KeyExport::Done;
}

KeyExport TryExportRegistryKey(const std::string& keyPath)
{
    ExportScope scope;
    if (!ClearScratch())
        return KeyExport::Failed;
    const std::string scratch = BackupFilePath(kScratchFile);
    // Nothing from the registry may change the editor's command line.
    if (!QuotableArgument(keyPath) || !QuotableArgument(scratch))
        return KeyExport::Failed;
    const std::string editor = gEditorOverride.empty() ? SystemRegistryEditor() : gEditorOverride;
    if (editor.empty() || editor.find('"') != std::string::npos)
        return KeyExport::Failed;
    std::string commandLine = "\"" + editor + "\" /e \"" + scratch + "\" \"" + keyPath + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(editor.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info))
        return KeyExport::Failed;
    const tk::KernelHandle process(info.hProcess);
    tk::KernelHandle(info.hThread).Close();
    PumpBetweenSteps();
    if (!WaitForEditor(process.Get()))
    {
        // Whatever it wrote so far is no backup.
        TerminateProcess(process.Get(), 1);
        WaitForSingleObject(process.Get(), 5000);
        DeleteFileA(scratch.c_str());
        return KeyExport::Failed;
    }
    // Wine: regedit /e exits 0 on failure, so test the output file
    if (!IsFile(scratch))
        return KeyExport::Failed;
    const std::string exported = ReadFileOrThrow(scratch);
    std::string converted;
    bool beyondCodePage = false;
    if (!ConvertToRegedit4(exported, converted, beyondCodePage) || !HoldsKeySection(converted, keyPath))
    {
        DeleteFileA(scratch.c_str());
        return beyondCodePage ? KeyExport::BeyondCodePage : KeyExport::Failed;
    }
    if (converted != exported)
    {
        WriteFileOrThrow(scratch, converted);
        PumpBetweenSteps();
    }
    return MergeScratch() ? KeyExport::Done : KeyExport::Failed;
}

void RenameRegistryBackup()
{
    if (gExportDepth > 0)
    {
        gRenamePending = true;
        return;
    }
    // A stop handler may ask again from inside this rename's own message pump.
    if (gRenaming)
        return;
    gRenaming = true;
    RenameOutcome outcome = RenameOutcome::Failed;
    try
    {
        outcome = GiveDatedName();
    }
    catch (...)
    {
        gRenaming = false;
        throw;
    }
    gRenaming = false;
    if (UnattendedMode)
    {
        RegDeleteRunning = 0;
        return;
    }
    if (outcome == RenameOutcome::Failed)
    {
        tk::MessageRequest request;
        request.kind = tk::DialogKind::Warning;
        request.buttons = tk::DialogButtons::Ok;
        request.text = LoadLangString(30000) + "\r" + LoadLangString(30001);
        tk::ShowMessageDialog(request);
    }
}

void SetAsideLeftoverBackup()
{
    if (gRenaming)
        return;
    gRenaming = true;
    GiveDatedName();
    gRenaming = false;
}

bool RegistryExportUnderWay()
{
    return gExportDepth > 0;
}

std::string DatedBackupName(const SYSTEMTIME& time)
{
    char digits[32];
    if (!UnattendedMode)
    {
        static const char* const kDays[7] = {"su", "mo", "tu", "we", "th", "fr", "sa"};
        std::snprintf(digits, sizeof digits, "%02u%02u%04u%02u%02u", unsigned{time.wMonth}, unsigned{time.wDay},
                      unsigned{time.wYear}, unsigned{time.wHour}, unsigned{time.wMinute});
        return std::string(kDays[time.wDayOfWeek % 7]) + digits;
    }
    char day[80];
    const int length = GetDateFormatA(LOCALE_USER_DEFAULT, 0, &time, "ddd", day, sizeof day);
    std::snprintf(digits, sizeof digits, "%02u%02u%04u%02u%02u", unsigned{time.wDay}, unsigned{time.wMonth},
                  unsigned{time.wYear}, unsigned{time.wHour}, unsigned{time.wMinute});
    return (length > 0 ? std::string(day) : std::string()) + digits;
}

bool HoldsKeySection(const std::string& regedit4, const std::string& keyPath)
{
    const std::string wanted = "[" + keyPath + "]";
    for (const std::string& line : SplitLines(regedit4))
    {
        if (EqualNoCase(line, wanted))
            return true;
    }
    return false;
}

std::string ChooseRegistryEditor(bool wow64, const std::string& windowsDir, const std::string& wow64Dir)
{
    if (!wow64)
        return windowsDir.empty() ? std::string() : windowsDir + "\\regedit.exe";
    if (wow64Dir.empty())
        return std::string();
    const std::string editor = wow64Dir + "\\regedit.exe";
    return IsFile(editor) ? editor : std::string();
}

void SetRegistryEditorForTesting(const std::string& path, unsigned waitLimitMs)
{
    gEditorOverride = path;
    gWaitLimitMs = waitLimitMs == 0 ? kDefaultWaitLimitMs : waitLimitMs;
}
