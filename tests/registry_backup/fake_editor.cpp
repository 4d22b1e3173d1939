// When a test names a mode in KLARBO_FAKE_REGEDIT and points the exports at this program, the program
// started as "<program> /e "file" "key"" plays the registry editor instead of running the tests.
#include <string>

#include "tests/registry_backup/backup_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/registry_import.h"

namespace
{

// A variable that is unset (0) or too long for the buffer (the needed size, at least the buffer
// size) gives an empty string.
std::string Environment(const char* name)
{
    char buffer[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA(name, buffer, sizeof buffer);
    return n > 0 && n < sizeof buffer ? std::string(buffer, n) : std::string();
}

// The two quoted arguments after "/e".
bool ExportArguments(std::string& file, std::string& key)
{
    // Parses this process's raw command line: after " /e " come two quoted strings, and the first
    // closing quote ends each one.
    const std::string line = GetCommandLineA();
    const size_t e = line.find(" /e \"");
    if (e == std::string::npos)
        return false;
    // 5 is the length of ` /e "`, so fileStart is the first character of the file name.
    const size_t fileStart = e + 5;
    const size_t fileEnd = line.find('"', fileStart);
    const size_t keyStart = fileEnd == std::string::npos ? std::string::npos : line.find('"', fileEnd + 1);
    const size_t keyEnd = keyStart == std::string::npos ? std::string::npos : line.find('"', keyStart + 1);
    if (keyEnd == std::string::npos)
        return false;
    file = line.substr(fileStart, fileEnd - fileStart);
    key = line.substr(keyStart + 1, keyEnd - keyStart - 1);
    return true;
}

std::wstring Wide(const std::string& text)
{
    // Each char becomes one wchar_t, which keeps ASCII text unchanged.
    return std::wstring(text.begin(), text.end());
}

DWORD RunRealEditor(const std::string& file, const std::string& key)
{
    // The editor's own exit code is not passed on: this returns 0 once it ends and 1 only when it
    // could not be started.
    const ChildProcess editor(SystemRegistryEditorPath(), "/e \"" + file + "\" \"" + key + "\"");
    if (!editor.Started())
        return 1;
    editor.WaitForEnd(INFINITE);
    return 0;
}

int PlayEditorWhenAsked()
{
    const std::string mode = Environment(kFakeEditorMode);
    std::string file;
    std::string key;
    // Without export arguments, the program runs its tests as usual.
    if (!ExportArguments(file, key))
        return 0;
    if (mode == "other-section")
    {
        // Writes a valid export, but of a key other than the one asked for.
        WriteWholeFile(file, Utf16File(L"Windows Registry Editor Version 5.00\r\n\r\n"
                                       L"[HKEY_CURRENT_USER\\Software\\SomethingElse]\r\n\"a\"=\"b\"\r\n\r\n"));
    }
    else if (mode == "hang")
    {
        // Writes only the header and the asked-for section, then records its process id so the
        // test can find this process and check that it was ended.
        WriteWholeFile(file, Utf16File(L"Windows Registry Editor Version 5.00\r\n\r\n[" + Wide(key) + L"]\r\n"));
        WriteWholeFile(file + ".pid", std::to_string(GetCurrentProcessId()));
        Sleep(INFINITE);
    }
    else if (mode == "fail-first")
    {
        const std::string state = Environment(kFakeEditorState);
        // The state file marks the first run; a later run finds it and hands the export to the
        // real editor.
        if (GetFileAttributesA(state.c_str()) == INVALID_FILE_ATTRIBUTES)
            WriteWholeFile(state, "failed once");
        else
            ExitProcess(RunRealEditor(file, key));
    }
    // Every other path ends the process here, so the tests never run in an editor process; the
    // "nothing" mode and any unknown or empty mode write no file.
    ExitProcess(0);
}

// Initialising this namespace-scope constant runs the check during static initialisation, before
// the test runner starts.
const int kPlayed = PlayEditorWhenAsked();

} // namespace
