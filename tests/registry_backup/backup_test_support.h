#pragma once
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "toolkit/message_dialog.h"
#include "toolkit/win32.h"

class ScratchFolder;

// The test program stands in for the registry editor when this variable names a mode (fake_editor.cpp):
//   nothing        writes no file
//   other-section  writes a REGEDIT5 export of another key
//   hang           writes half an export and its process id (file + ".pid"), then never ends
//   fail-first     writes nothing the first time (state in KLARBO_FAKE_REGEDIT_STATE), then runs the real one
constexpr const char* kFakeEditorMode = "KLARBO_FAKE_REGEDIT";
constexpr const char* kFakeEditorState = "KLARBO_FAKE_REGEDIT_STATE";

// Sets an environment variable for this process and its children until the end of the scope.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const std::string& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* _name;
};

// A copy of this test program in the scratch folder, to be started as the registry editor.
std::string StandInEditor(const ScratchFolder& folder);
std::string SystemRegistryEditorPath();

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& content);
// The names of the files in a folder, sorted.
std::vector<std::string> FilesIn(const std::string& folder);
void SetLastWriteLocal(const std::string& path, const SYSTEMTIME& local);
// The UTF-16 file with a byte-order mark that the NT registry editor writes.
std::string Utf16File(const std::wstring& text);
// How many lines of the text are exactly this section line (without regard to case).
int SectionCount(const std::string& text, const std::string& keyPath);

// Imports a .reg file with the system registry editor, silently.
void ImportRegFile(const std::string& path);

// A key tree as it stands: "subkey path" -> value name -> (kind, bytes). A missing key gives nothing.
using RegValues = std::map<std::string, std::pair<DWORD, std::string>>;
using RegTree = std::map<std::string, RegValues>;
RegTree SnapshotKey(HKEY root, const std::string& key);

std::string Sz(const std::string& text); // REG_SZ bytes: the text and its NUL

// Values in keys that other tests share: at the end it removes the values it wrote, and any part of a
// key path that did not exist before the test, so the next test program finds the prefix as it was.
class SeededValues
{
public:
    SeededValues() = default;
    ~SeededValues();
    SeededValues(const SeededValues&) = delete;
    SeededValues& operator=(const SeededValues&) = delete;
    void Set(HKEY root, const std::string& key, const std::string& value, DWORD type, const std::string& bytes);
    // Call before the test creates anything below this key path.
    void Tidy(HKEY root, const std::string& key);

private:
    std::vector<std::tuple<HKEY, std::string, std::string>> _values;
    std::vector<std::pair<HKEY, std::string>> _newKeys;
};

// Answers every message box with OK and keeps what it showed.
class DialogRecorder
{
public:
    DialogRecorder();
    ~DialogRecorder();
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;
    std::vector<tk::MessageRequest> shown;
};
