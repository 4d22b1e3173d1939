/*
 * Checks that the modal machinery disables the form behind a modal window while it runs and
 * enables it again on every way out. The ways out covered are a set result, the close box, an
 * exception from OnShow or from the loop's predicate, a quit message, and a system message box.
 * Each case notes inside the modal run that the main form was disabled and checks afterwards that
 * it is enabled.
 */
#include <gtest/gtest.h>

#include "toolkit/win32.h"

#include <stdexcept>

#include "toolkit/form.h"
#include "toolkit/message_dialog.h"
#include "toolkit/modal_loop.h"

namespace
{

constexpr UINT kSetResult = WM_USER + 7;

// The window behind the modal one: shown, enabled, and to be enabled again whatever happens.
class Behind : public ::testing::Test
{
protected:
    void SetUp() override
    {
        main.SetBorderStyle(tk::BorderStyle::Single);
        main.SetBounds(0, 0, 200, 100);
        main.Show();
        ASSERT_TRUE(IsWindowEnabled(main.Handle()));
    }

    bool MainEnabled() const { return IsWindowEnabled(main.Handle()) != FALSE; }

    tk::Form main;
};

TEST_F(Behind, EveryWayOutOfAModalFormEnablesTheOtherWindows)
{
    const struct
    {
        const char* name;
        UINT message;   // posted when the form shows; 0: none
        bool throwOnShow;
        int result;     // expected; -1: the exception comes through
    } cases[] = {
        {"result set", kSetResult, false, tk::mrOk},
        {"closed by its close box", WM_CLOSE, false, tk::mrCancel},
        {"exception while showing", 0, true, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        tk::Form modal;
        modal.SetBounds(20, 20, 150, 80);
        bool disabledMeanwhile = false;
        // OnShow notes whether the main form is already disabled when the modal form shows, then
        // either throws or posts the case's message to end the run.
        modal.OnShow = [&](tk::Component&) {
            disabledMeanwhile = !MainEnabled();
            if (c.throwOnShow)
                throw std::runtime_error("show failed");
            PostMessageA(modal.Handle(), c.message, 0, 0);
        };
        // It returns false for every message, leaving WM_CLOSE to the form's own handling, while
        // kSetResult sets mrOk as the modal result.
        modal.OnMessage = [&](UINT message, WPARAM, LPARAM, LRESULT&) {
            if (message == kSetResult)
                modal.SetModalResult(tk::mrOk);
            return false;
        };
        if (c.result < 0)
            EXPECT_THROW(modal.ShowModal(), std::runtime_error);
        else
            EXPECT_EQ(c.result, modal.ShowModal());
        EXPECT_TRUE(disabledMeanwhile);
        EXPECT_TRUE(MainEnabled());
        EXPECT_FALSE(modal.Modal());
        EXPECT_FALSE(IsWindowVisible(modal.Handle()));
        // The form can be shown modally again.
        modal.OnShow = [&](tk::Component&) { PostMessageA(modal.Handle(), kSetResult, 0, 0); };
        EXPECT_EQ(tk::mrOk, modal.ShowModal());
        EXPECT_TRUE(MainEnabled());
    }
}

TEST_F(Behind, TheLoopLeftByAnExceptionOrAQuitLeavesTheWindowsEnabled)
{
    tk::Form modal;
    modal.SetBounds(20, 20, 150, 80);
    modal.Show();
    {
        SCOPED_TRACE("exception inside the loop");
        // A queued message gives the loop something to handle, and the predicate throws on its
        // second call, so the exception leaves RunModalLoop while DisabledWindows is still in
        // scope.
        PostMessageA(modal.Handle(), WM_NULL, 0, 0);
        int checks = 0;
        const auto run = [&] {
            tk::DisabledWindows disabled(modal.Handle());
            EXPECT_FALSE(MainEnabled());
            EXPECT_TRUE(IsWindowEnabled(modal.Handle()));
            tk::RunModalLoop(modal.Handle(), [&]() -> bool {
                if (++checks > 1)
                    throw std::runtime_error("handler failed");
                return false;
            });
        };
        EXPECT_THROW(run(), std::runtime_error);
        EXPECT_TRUE(MainEnabled());
    }
    {
        SCOPED_TRACE("quit");
        // A pending quit with code 3 must end the loop with ModalEnd::Quit, since the predicate
        // never returns true.
        PostQuitMessage(3);
        tk::ModalEnd end = tk::ModalEnd::Done;
        {
            tk::DisabledWindows disabled(modal.Handle());
            end = tk::RunModalLoop(modal.Handle(), [] { return false; });
        }
        EXPECT_EQ(tk::ModalEnd::Quit, end);
        EXPECT_TRUE(MainEnabled());
        // The quit is left for the main loop.
        MSG msg{};
        // PM_REMOVE takes the quit out of the queue, so it does not end the rest of the test run.
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        EXPECT_EQ(3u, msg.wParam);
    }
}

// The message box answers itself: a thread timer finds it as the active window and presses OK.
bool gMainDisabledDuringBox = false;
HWND gMain = nullptr;

// While the main form is still active the tick does nothing; once the box is active, the timer
// stops, notes whether the main form is disabled at that moment, and posts OK to the box.
void CALLBACK PressOk(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND box = GetActiveWindow();
    if (!box || box == gMain)
        return;
    KillTimer(nullptr, timer);
    gMainDisabledDuringBox = !IsWindowEnabled(gMain);
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

TEST_F(Behind, TheMessageDialogRunsTheSameLoop)
{
    // With no hook set, ShowMessageDialog shows the real system box, which the timer then answers.
    tk::SetMessageDialogHook(nullptr);
    gMain = main.Handle();
    gMainDisabledDuringBox = false;
    ASSERT_NE(0u, SetTimer(nullptr, 0, 50, &PressOk));
    tk::MessageRequest request;
    request.text = "Abort this process?";
    request.kind = tk::DialogKind::Information;
    EXPECT_EQ(tk::mrOk, tk::ShowMessageDialog(request));
    EXPECT_TRUE(gMainDisabledDuringBox);
    EXPECT_TRUE(MainEnabled());
}

} // namespace
