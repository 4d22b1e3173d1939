#include <gtest/gtest.h>

#include "toolkit/win32.h"

#include <cstdlib>

#include "toolkit/application.h"
#include "toolkit/canvas.h"
#include "toolkit/combo_box.h"
#include "toolkit/form.h"
#include "toolkit/group_box.h"
#include "toolkit/label.h"
#include "toolkit/layout.h"
#include "toolkit/progress_bar.h"

namespace
{

const tk::LayoutEntry kLook[] = {
    {.kind = "TGroupBox", .name = "GroupBox1", .left = 10, .top = 8, .width = 300, .height = 110,
     .caption = "Doppelte Dateien"},
    {.kind = "TComboBox", .name = "ComboBox1", .left = 22, .top = 32, .width = 240, .height = 21,
     .items = "Identical filename and file size\nIdentical filename only\n", .itemIndex = 0},
    {.kind = "TProgressBar", .name = "ProgressBar_Delete", .left = 22, .top = 70, .width = 276, .height = 16,
     .min = 0, .max = 100, .position = 40, .increment = 1},
    {.kind = "TLabel", .name = "Label_Hint", .left = 16, .top = 128, .width = 265, .height = 16,
     .transparent = true},
};

// The new controls together on one window, with a hint line that the application's hint fills. With
// KLARBO_SHOWCASE_SECONDS set, the window stays up that long (for a screenshot).
TEST(Look, ProgressComboGroupAndHintLine)
{
    tk::Form form;
    form.SetBorderStyle(tk::BorderStyle::Dialog);
    form.SetCaption("Klarbo");
    form.SetBounds(40, 40, 0, 0);
    form.SetClientSize(320, 150);
    ASSERT_TRUE(tk::BuildLayout(form, kLook));
    auto& combo = tk::Find<tk::ComboBox>(form, "ComboBox1");
    auto& hintLine = tk::Find<tk::Label>(form, "Label_Hint");
    combo.SetHint("Identical filename and file size");
    tk::Application& app = tk::Application::Instance();
    app.OnHint = [&] { hintLine.SetCaption(app.Hint()); };
    form.Show();
    app.PumpPending();

    POINT at{5, 5};
    ClientToScreen(combo.Handle(), &at);
    tk::SetCursorPosHook([at] { return at; });
    PostMessageA(combo.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    app.PumpPending();
    EXPECT_EQ("Identical filename and file size", hintLine.Caption());

    // The group box's frame is drawn beneath the controls, its top edge broken by the caption.
    form.Update();
    tk::Surface& frame = form.Frame();
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    EXPECT_EQ(shadow, frame.Pixel(10, 110));     // left edge
    EXPECT_EQ(shadow, frame.Pixel(200, 116));    // bottom edge
    EXPECT_NE(shadow, frame.Pixel(40, 20));      // inside

    if (const char* wait = std::getenv("KLARBO_SHOWCASE_SECONDS"))
    {
        const DWORD until = GetTickCount() + static_cast<DWORD>(std::atoi(wait)) * 1000;
        while (GetTickCount() < until)
        {
            app.PumpPending();
            Sleep(20);
        }
    }
    app.OnHint = nullptr;
    app.SetHint("");
    tk::SetCursorPosHook(nullptr);
    form.Hide();
}

} // namespace
