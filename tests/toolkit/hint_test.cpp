#include <gtest/gtest.h>

#include "toolkit/win32.h"

#include <new>
#include <string>
#include <vector>

#include "toolkit/application.h"
#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/graphic_control.h"
#include "toolkit/label.h"

namespace
{

// A shown window with a windowless label and a native button, each with a hint, and a label without
// one. The pointer's moves are posted and pass through the application's pump, as the system's do.
class HintWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The real pointer stays out of the way, so that only the posted moves count.
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
        form.SetBorderStyle(tk::BorderStyle::None);
        form.SetBounds(0, 0, 300, 120);
        label = Add<tk::Label>(10, 10, 100, 20, "Quit program");
        button = Add<tk::Button>(10, 40, 100, 25, "Start search");
        plain = Add<tk::Label>(10, 80, 100, 20, "");
        form.Show();
        app.PumpPending();
        app.SetHint("");
        app.OnHint = [this] { seen.push_back(app.Hint()); };
    }

    void TearDown() override
    {
        app.OnHint = nullptr;
        app.SetHint("");
        tk::SetCursorPosHook(nullptr);
    }

    template <class T>
    T* Add(int x, int y, int width, int height, const char* hint)
    {
        auto* control = new T(&form);
        control->SetBounds(x, y, width, height);
        control->SetHint(hint);
        control->SetParent(&form);
        return control;
    }

    // Posts a move to the window at a point of its client area, the pointer being there.
    void MoveTo(HWND hwnd, int x, int y)
    {
        POINT screen{x, y};
        ClientToScreen(hwnd, &screen);
        tk::SetCursorPosHook([screen] { return screen; });
        PostMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        app.PumpPending();
    }

    tk::Application& app = tk::Application::Instance();
    tk::Form form;
    tk::Label* label = nullptr;
    tk::Button* button = nullptr;
    tk::Label* plain = nullptr;
    std::vector<std::string> seen;
};

TEST_F(HintWindow, TheControlUnderThePointerGivesTheHint)
{
    const struct
    {
        const char* name;
        bool onButton;  // the move goes to the button's window, else to the form's
        int x, y;
        const char* hint;
    } cases[] = {
        {"windowless label", false, 20, 15, "Quit program"},
        {"native button", true, 5, 5, "Start search"},
        {"control without a hint", false, 20, 85, ""},
        {"back on the label", false, 50, 12, "Quit program"},
        {"the window itself", false, 250, 60, ""},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MoveTo(c.onButton ? button->Handle() : form.Handle(), c.x, c.y);
        EXPECT_EQ(c.hint, app.Hint());
        if (expected.empty() ? *c.hint != 0 : expected.back() != c.hint)
            expected.push_back(c.hint);
        EXPECT_EQ(expected, seen) << "the handler hears each change once";
    }
}

TEST_F(HintWindow, AWindowClearsTheHintUntilThePointerMovesToAnotherControl)
{
    MoveTo(button->Handle(), 5, 5);
    ASSERT_EQ("Start search", app.Hint());
    app.SetHint("");
    EXPECT_EQ("", app.Hint());
    EXPECT_EQ((std::vector<std::string>{"Start search", ""}), seen);
    // Moving on over the same control keeps the line empty.
    MoveTo(button->Handle(), 8, 6);
    EXPECT_EQ("", app.Hint());
    MoveTo(form.Handle(), 20, 15);
    EXPECT_EQ("Quit program", app.Hint());
}

TEST_F(HintWindow, LeavingForAWindowOfAnotherKindEmptiesTheHint)
{
    MoveTo(form.Handle(), 20, 15);
    ASSERT_EQ("Quit program", app.Hint());
    // The pointer is now below the window, where no control of ours is.
    const POINT outside{150, 300};
    tk::SetCursorPosHook([outside] { return outside; });
    PostMessageA(form.Handle(), WM_MOUSELEAVE, 0, 0);
    app.PumpPending();
    EXPECT_EQ("", app.Hint());
}

TEST_F(HintWindow, AControlMadeWhereADestroyedOneLivedGivesItsOwnHint)
{
    alignas(tk::Button) unsigned char place[sizeof(tk::Button)];
    const auto make = [&](const char* hint) {
        auto* b = new (place) tk::Button();
        b->SetBounds(150, 40, 100, 25);
        b->SetHint(hint);
        b->SetParent(&form);
        return b;
    };
    tk::Button* first = make("Start search");
    MoveTo(first->Handle(), 5, 5);
    ASSERT_EQ("Start search", app.Hint());
    first->~Button();
    tk::Button* second = make("Next page");
    MoveTo(second->Handle(), 5, 5);
    EXPECT_EQ("Next page", app.Hint());
    second->~Button();
}

} // namespace
