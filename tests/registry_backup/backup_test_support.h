#pragma once
#include <string>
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

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& content);
// The names of the files in a folder, sorted.
std::vector<std::string> FilesIn(const std::string& folder);
void SetLastWriteLocal(const std::string& path, const SYSTEMTIME& local);
// The UTF-16 file with a byte-order mark that the NT registry editor writes.
std::string Utf16File(const std::wstring& text);
// How many lines of the text are exactly this section line (without regard to case).
int SectionCount(const std::string& text, const std::string& keyPath);

std::string Sz(const std::string& text); // REG_SZ bytes: the text and its NUL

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
