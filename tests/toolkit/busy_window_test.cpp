#include <gtest/gtest.h>

#include "toolkit/win32.h"

#include <initializer_list>
#include <set>
#include <stdexcept>
#include <utility>

#include "tests/support/foreign_window.h"
#include "tests/support/real_message_box.h"
#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/handles.h"
#include "toolkit/message_dialog.h"
#include "toolkit/modal_loop.h"

namespace
{

constexpr UINT kProbe = WM_APP + 9;

// A busy window, a child of it and another window of the thread, each noting the messages it handles.
class Busy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        main.SetBorderStyle(tk::BorderStyle::Single);
        main.SetBounds(0, 0, 200, 100);
        child.SetParent(&main);
        child.SetBounds(10, 10, 50, 30);
        other.SetBounds(300, 0, 200, 100);
        main.Show();
        other.Show();
        ASSERT_NE(child.Handle(), nullptr);
        for (tk::WinControl* window : std::initializer_list<tk::WinControl*>{&main, &child, &other})
        {
            window->OnMessage = [this, window](UINT message, WPARAM, LPARAM, LRESULT&) {
                handled.insert({window->Handle(), message});
                return message == kProbe;
            };
        }
    }

    bool Handled(HWND window, UINT message) const { return handled.count({window, message}) > 0; }

    // Declared before the windows, which note into it: the windows still get messages as they go (the
    // main form is activated as the other one is destroyed), so it must outlive them.
    std::set<std::pair<HWND, UINT>> handled;
    tk::Form main;
    tk::WinControl child{&main};
    tk::Form other;
};

TEST_F(Busy, ABusyWindowHandlesItsMessagesButNoInputEvenOnceABoxHasEnabledItAgain)
{
    const struct
    {
        const char* name;
        tk::WinControl* target;
        UINT message;
        bool taken;
    } cases[] = {
        {"click", &main, WM_LBUTTONDOWN, false},
        {"wheel", &main, WM_MOUSEWHEEL, false},
        {"key", &main, WM_KEYDOWN, false},
        {"system key (Alt+F4)", &main, WM_SYSKEYDOWN, false},
        {"character", &main, WM_CHAR, false},
        {"click on the frame", &main, WM_NCLBUTTONDOWN, false},
        {"click on a child", &child, WM_RBUTTONUP, false},
        {"a message of the program", &main, kProbe, true},
        {"a message of the program to a child", &child, kProbe, true},
        {"click on another window", &other, WM_LBUTTONDOWN, true},
    };
    const HWND window = main.Handle();
    {
        tk::BusyWindow busy(window);
        EXPECT_FALSE(IsWindowEnabled(window));
        for (const bool enabledByABox : {false, true})
        {
            // A modal box that the window owned enables it again as it closes.
            if (enabledByABox)
                EnableWindow(window, TRUE);
            for (const auto& c : cases)
            {
                SCOPED_TRACE(testing::Message() << c.name << (enabledByABox ? ", enabled again" : ""));
                handled.clear();
                PostMessageA(c.target->Handle(), c.message, 0, 0);
                tk::Application::Instance().PumpPending();
                EXPECT_EQ(Handled(c.target->Handle(), c.message), c.taken);
            }
        }
        // Its closing is refused.
        SendMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_TRUE(IsWindowVisible(window));
    }
    EXPECT_TRUE(IsWindowEnabled(window));
    EXPECT_EQ(tk::Application::Instance().BusyWindow(), nullptr);
    handled.clear();
    PostMessageA(window, WM_LBUTTONDOWN, 0, 0);
    tk::Application::Instance().PumpPending();
    EXPECT_TRUE(Handled(window, WM_LBUTTONDOWN));
}

TEST_F(Busy, AModalWindowThatTheBusyWindowOwnsGivesTheFrontBackToItAsItCloses)
{
    const ForeignWindow foreign;
    ASSERT_NE(foreign.Handle(), nullptr);
    // No other window of this program is there to take the front.
    other.Hide();
    // As in the programs, the forms shown modally belong to the main form.
    tk::Form::SetMainForm(&main);
    tk::Form modal;
    modal.SetBorderStyle(tk::BorderStyle::Dialog);
    modal.SetBounds(60, 60, 200, 120);
    modal.OnShow = [&modal](tk::Component&) { modal.SetModalResult(tk::mrOk); };
    const struct
    {
        const char* name;
        bool form;
        bool frontTaken; // another program's window came to the front before the modal window showed
    } cases[] = {
        {"message box", false, false},
        {"message box, the front taken meanwhile", false, true},
        {"modal form", true, false},
        {"modal form, the front taken meanwhile", true, true},
    };
    const HWND window = main.Handle();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        main.BringToFront();
        ASSERT_EQ(GetForegroundWindow(), window);
        {
            tk::BusyWindow busy(window);
            if (c.frontTaken)
            {
                ASSERT_TRUE(foreign.TakeFront());
            }
            if (c.form)
                EXPECT_EQ(modal.ShowModal(), tk::mrOk);
            else
                EXPECT_EQ(AnswerRealMessageBox({"In the middle of the work", "Busy", tk::DialogKind::Information,
                                                tk::DialogButtons::Ok}),
                          tk::mrOk);
            EXPECT_EQ(GetForegroundWindow(), window);
            // The work goes on: the window is still held.
            EXPECT_FALSE(IsWindowEnabled(window));
        }
        EXPECT_TRUE(IsWindowEnabled(window));
        EXPECT_EQ(GetForegroundWindow(), window);
    }
    tk::Form::SetMainForm(nullptr);
}

TEST_F(Busy, LeftByAnExceptionTheWindowTakesInputAgainAndADisabledOneStaysDisabled)
{
    const HWND window = main.Handle();
    const auto fail = [window] {
        tk::BusyWindow busy(window);
        throw std::runtime_error("work failed");
    };
    EXPECT_THROW(fail(), std::runtime_error);
    EXPECT_TRUE(IsWindowEnabled(window));
    EXPECT_EQ(tk::Application::Instance().BusyWindow(), nullptr);

    EnableWindow(window, FALSE);
    {
        tk::BusyWindow busy(window);
    }
    EXPECT_FALSE(IsWindowEnabled(window));
    EnableWindow(window, TRUE);
}

TEST_F(Busy, OnlyWhileAWindowIsBusyDoesLongWorkLetMessagesIn)
{
    tk::Application& app = tk::Application::Instance();
    app.SetPumpInterval(0);
    const tk::KernelHandle signal(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(signal.IsOpen());
    // The probe's handling is what ends the wait.
    main.OnMessage = [&](UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message != kProbe)
            return false;
        handled.insert({main.Handle(), message});
        SetEvent(signal.Get());
        return true;
    };

    PostMessageA(main.Handle(), kProbe, 0, 0);
    app.PumpWhileBusy();
    EXPECT_EQ(app.WaitWhileBusy(signal.Get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_FALSE(Handled(main.Handle(), kProbe));
    {
        tk::BusyWindow busy(main.Handle());
        EXPECT_EQ(app.WaitWhileBusy(signal.Get(), 5000), static_cast<DWORD>(WAIT_OBJECT_0));
        EXPECT_TRUE(Handled(main.Handle(), kProbe));

        handled.clear();
        PostMessageA(main.Handle(), kProbe, 0, 0);
        app.PumpWhileBusy();
        EXPECT_TRUE(Handled(main.Handle(), kProbe));
    }
    app.SetPumpInterval(10);
    // The event dies with the test, the form only with the fixture.
    main.OnMessage = nullptr;
}

} // namespace
