#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "cleaner/klarbo_program.h"
#include "cleaner/main_window.h"
#include "cleaner/result_windows.h"
#include "controls/zelmar_button.h"
#include "controls/zelmar_drives.h"
#include "engines/dll_search.h"
#include "foundation/program_scope.h"
#include "foundation/shared_state.h"
#include "foundation/strings.h"
#include "foundation/text_helpers.h"
#include "tests/klarbo_support/klarbo_windows_start.h"
#include "tests/support/mapped_drive.h"
#include "tests/support/registry_fixture.h"
#include "tests/support/scratch_folder.h"
#include "toolkit/application.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"
#include "toolkit/message_dialog.h"

// Klarbo's windows as the program makes them, with one mapped drive as the only drive to search, the
// Windows folder P:\WIN and the system folder P:\WIN\SYSTEM on it, and the message boxes answered from a
// script.
class DllWizard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(drive.Ok()) << drive.Failure();
        const char letter = drive.Root()[0];
        form = StartKlarboWindows(letter, program.Path(), application, messages, answers);
        WindowsDir = drive.Root() + "Win";
        SystemDir = drive.Root() + "Win\\System";
        CheckOnlyDrive(*form, letter);
        tk::Application::Instance().SetPumpInterval(0);
    }

    void TearDown() override
    {
        StopKlarboWindows(application);
        form = nullptr;
        UselessDllView = nullptr;
        ObsoleteDllView = nullptr;
        DllVersionReader = nullptr;
        DllStatusLabel = nullptr;
        DllFolderLabel = nullptr;
    }

    // A file below the drive root; returns its path as the search records it (upper case, on the drive).
    std::string Put(const std::string& relative, const std::string& content = "x")
    {
        scratch.File(relative, content);
        return UpperCase(drive.Root() + relative);
    }

    // The strings joined as the boxes join them.
    static std::string Lines(std::initializer_list<std::string> lines)
    {
        std::string text;
        for (const std::string& line : lines)
            text += (text.empty() ? "" : "\r") + line;
        return text;
    }

    static std::string S(int number) { return LoadLangString(number); }

    std::string VisibleButtons() const { return VisibleWizardButtons(*form); }

    ScratchFolder scratch;
    MappedDrive drive{scratch.Path()};
    ScratchFolder program;
    std::unique_ptr<tk::Component> application;
    TForm1* form = nullptr;
    std::vector<tk::MessageRequest> messages;
    std::deque<int> answers;
};
