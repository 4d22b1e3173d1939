/*
 * Checks how Klarbo starts. Each program file must carry one manifest with its execution level. A
 * second instance ends at once while the named mutex is held, and a colour depth below 16 bits
 * ends the start with one warning and nothing saved. A toolkit window belonging to another process
 * must not be taken for a control of this one. The ProgramStart fixture points the program folder
 * at a scratch folder, lets each test set the colour depth the probe reports, and records message
 * boxes instead of showing them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cleaner/klarbo_program.h"
#include "cleaner/main_window.h"
#include "foundation/program_scope.h"
#include "foundation/strings.h"
#include "tests/support/registry_fixture.h"
#include "tests/support/scratch_folder.h"
#include "toolkit/application.h"
#include "toolkit/control.h"
#include "toolkit/handles.h"
#include "toolkit/message_dialog.h"

namespace
{

// Counts each manifest name that EnumResourceNamesA reports; returning TRUE keeps the enumeration
// going.
BOOL CALLBACK CountName(HMODULE, LPCSTR, LPSTR, LONG_PTR count)
{
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// The manifest that Windows reads from a program file (resource 1 of its kind), and how many it has.
std::string ReadManifest(const std::string& program, int& count)
{
    // Loaded as a data file, so none of the program's code runs; type 24 is RT_MANIFEST. A file
    // that fails to load gives count 0 and empty text.
    count = 0;
    HMODULE module = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return "";
    EnumResourceNamesA(module, MAKEINTRESOURCEA(24), &CountName, reinterpret_cast<LONG_PTR>(&count));
    std::string text;
    if (HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24)))
    {
        HGLOBAL data = LoadResource(module, found);
        const char* bytes = data ? static_cast<const char*>(LockResource(data)) : nullptr;
        // The text is copied by the resource's size rather than up to a terminator.
        if (bytes)
            text.assign(bytes, SizeofResource(module, found));
    }
    // The copy is made before the module is freed, since the locked bytes belong to the loaded
    // module.
    FreeLibrary(module);
    return text;
}

TEST(ProgramFiles, EachCarriesOneManifestWithItsRightsAndTheSupportedWindows)
{
    const struct
    {
        const char* program;
        const char* level;
    } cases[] = {
        {"Klarbo.exe", "level=\"requireAdministrator\""},
        {"Orvan-Saver.scr", "level=\"asInvoker\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.program);
        int count = 0;
        const std::string manifest = ReadManifest(c.program, count);
        EXPECT_EQ(1, count);
        EXPECT_NE(std::string::npos, manifest.find(c.level));
        EXPECT_NE(std::string::npos, manifest.find("uiAccess=\"false\""));
        // Windows Vista is the oldest listed, Windows 10 and 11 the newest.
        EXPECT_NE(std::string::npos, manifest.find("{e2011457-1546-43c5-a5fe-008deee3d3f0}"));
        EXPECT_NE(std::string::npos, manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"));
    }
}

class ProgramStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The options key is removed before and after each test so a test can tell whether the
        // start wrote it.
        RegistryFixture::RemoveKey(HKEY_LOCAL_MACHINE, kOptionsKey);
        const std::string dir = folder.Path();
        StartupProbe probe;
        probe.programDir = [dir] { return dir; };
        // The probe reads depth when the start asks for it, so a test sets depth before calling
        // RunKlarbo.
        probe.colorDepth = [this] { return depth; };
        SetStartupProbe(probe);
        tk::SetMessageDialogHook([this](const tk::MessageRequest& request) {
            messages.push_back(request);
            return static_cast<int>(tk::mrOk);
        });
    }

    void TearDown() override
    {
        tk::SetMessageDialogHook(nullptr);
        SetStartupProbe(StartupProbe{});
        RegistryFixture::RemoveKey(HKEY_LOCAL_MACHINE, kOptionsKey);
    }

    ScratchFolder folder;
    int depth = 32;
    std::vector<tk::MessageRequest> messages;
};

TEST_F(ProgramStart, ASecondInstanceEndsAtOnceWithoutAWindow)
{
    // Holding a mutex under the program's name makes RunKlarbo find another instance. It must
    // return 0 without creating Form1, showing a message, writing options or terminating the
    // application.
    HANDLE first = CreateMutexA(nullptr, TRUE, kKlarboMutexName);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(0, RunKlarbo());
    CloseHandle(first);
    EXPECT_EQ(nullptr, Form1);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(RegistryFixture::KeyExists(HKEY_LOCAL_MACHINE, kOptionsKey));
    EXPECT_FALSE(tk::Application::Instance().Terminated());
}

// Ends the application for this process: it runs last.
TEST_F(ProgramStart, FewerThan16ColourBitsWarnOnceAndEndWithoutSaving)
{
    depth = 8;
    EXPECT_EQ(0, RunKlarbo());
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(tk::DialogKind::Warning, messages[0].kind);
    EXPECT_EQ(tk::DialogButtons::Ok, messages[0].buttons);
    std::string expected;
    // The expected warning joins language strings 30020 to 30024 with '\r' between them.
    for (int number = 30020; number <= 30024; ++number)
    {
        if (number != 30020)
            expected += '\r';
        expected += LoadLangString(number);
    }
    EXPECT_EQ(expected, messages[0].text);
    EXPECT_EQ(nullptr, Form1);
    EXPECT_FALSE(RegistryFixture::KeyExists(HKEY_LOCAL_MACHINE, kOptionsKey));
    EXPECT_FALSE(FileExists(folder.Path() + "\\FILESEXP_USER.INI"));
    // The mutex went with the program.
    SetLastError(0);
    // ERROR_ALREADY_EXISTS would be set if the mutex still existed; 0 means a new one was created.
    HANDLE again = CreateMutexA(nullptr, TRUE, kKlarboMutexName);
    EXPECT_EQ(0u, GetLastError());
    CloseHandle(again);
}

} // namespace

namespace
{

struct ForeignWindow
{
    DWORD process = 0;
    HWND found = nullptr;
};

// Stops the enumeration at the first top-level window of the child process that carries the
// toolkit's tk.Control property.
BOOL CALLBACK FindToolkitWindow(HWND hwnd, LPARAM data)
{
    auto* search = reinterpret_cast<ForeignWindow*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process != search->process || !GetPropA(hwnd, "tk.Control"))
        return TRUE;
    search->found = hwnd;
    return FALSE;
}

// The screen saver's settings dialog is a window of this toolkit in another process: its marker must
// not be taken for one of this program's controls (the hint line asks whatever lies under the pointer).
TEST(ToolkitWindows, AnotherProgramsWindowIsNoControlOfOurs)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION child{};
    char command[] = "Orvan-Saver.scr /C";
    ASSERT_TRUE(CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child));
    const tk::KernelHandle process(child.hProcess);
    const tk::KernelHandle thread(child.hThread);
    ForeignWindow search{child.dwProcessId, nullptr};
    // Polls up to 100 times, 50 ms apart, about five seconds in all, while the child creates its
    // window.
    for (int tries = 0; tries < 100 && !search.found; ++tries)
    {
        Sleep(50);
        EnumWindows(&FindToolkitWindow, reinterpret_cast<LPARAM>(&search));
    }
    EXPECT_NE(nullptr, search.found);
    if (search.found)
    {
        // FromHandle must return null for the foreign window even though it carries the property,
        // because another process set that property.
        EXPECT_EQ(nullptr, tk::Control::FromHandle(search.found));
    }
    // The child is ended and waited for before the handles close, so it does not outlive the test.
    TerminateProcess(process.Get(), 0);
    WaitForSingleObject(process.Get(), 5000);
}

} // namespace
