/*
 * Tests the toolkit form: modal showing and its result, refusable closing, silence during
 * destruction, showing and hiding, child window creation with reflected notifications, and
 * painting of windowless children. Messages posted from OnShow reach the form inside its modal
 * loop.
 */
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/form.h"
#include "toolkit/canvas.h"
#include "toolkit/graphic_control.h"

namespace
{

TEST(Form, ModalShowEndsWithTheResultSetWhileShown)
{
    tk::Form form;
    form.SetBorderStyle(tk::BorderStyle::Dialog);
    form.SetClientSize(200, 100);
    int shown = 0;
    form.OnShow = [&](tk::Component&) {
        ++shown;
        EXPECT_TRUE(form.Modal());
        // Posted, so it arrives inside the modal loop.
        PostMessageA(form.Handle(), WM_USER + 1, 0, 0);
    };
    // Returning false lets the form handle the message as usual after the result is set.
    form.OnMessage = [&](UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == WM_USER + 1)
            form.SetModalResult(tk::mrOk);
        return false;
    };
    EXPECT_EQ(tk::mrOk, form.ShowModal());
    EXPECT_EQ(1, shown);
    EXPECT_FALSE(form.Modal());
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(IsWindowVisible(form.Handle()));
    EXPECT_EQ(200, form.ClientWidth());
    EXPECT_EQ(100, form.ClientHeight());
}

TEST(Form, ClosingAModalFormGivesCancelUnlessRefused)
{
    tk::Form form;
    int queries = 0;
    // The first close is refused (one query is not more than 1) and the second accepted, so
    // exactly two queries occur.
    form.OnCloseQuery = [&](tk::Form&) { return ++queries > 1; };
    form.OnShow = [&](tk::Component&) {
        PostMessageA(form.Handle(), WM_CLOSE, 0, 0);
        PostMessageA(form.Handle(), WM_CLOSE, 0, 0);
    };
    EXPECT_EQ(tk::mrCancel, form.ShowModal());
    EXPECT_EQ(2, queries);
}

TEST(Form, AFormBeingDestroyedCallsNoneOfItsHandlersWhileItsChildWindowsGo)
{
    std::vector<UINT> late;
    bool destroying = false;
    {
        tk::Form form;
        form.SetBounds(0, 0, 200, 100);
        auto* child = new tk::WinControl(&form);
        child->SetParent(&form);
        child->SetBounds(10, 10, 50, 30);
        form.Show();
        ASSERT_NE(child->Handle(), nullptr);
        // Installed after the form is shown; destroying is set just before the form leaves scope,
        // so only messages sent during destruction are collected.
        form.OnMessage = [&](UINT message, WPARAM, LPARAM, LRESULT&) {
            if (destroying)
                late.push_back(message);
            return false;
        };
        destroying = true;
    }
    EXPECT_EQ(late, std::vector<UINT>{});
}

TEST(Form, ShowAndHideMirrorTheWindow)
{
    tk::Form form;
    form.SetBorderStyle(tk::BorderStyle::None);
    form.SetBounds(10, 20, 150, 90);
    EXPECT_EQ(nullptr, form.Handle());
    form.Show();
    ASSERT_NE(nullptr, form.Handle());
    EXPECT_TRUE(IsWindowVisible(form.Handle()));
    EXPECT_EQ(tk::GetParentForm(&form), &form);
    EXPECT_EQ(&form, tk::Control::FromHandle(form.Handle()));
    RECT r{};
    GetClientRect(form.Handle(), &r);
    EXPECT_EQ(150, r.right);
    EXPECT_EQ(90, r.bottom);
    form.Hide();
    EXPECT_FALSE(IsWindowVisible(form.Handle()));
    form.Close();
    EXPECT_FALSE(form.Visible());
}

} // namespace

namespace
{

// Paints its whole area red, so pixels show where it lies.
class Spot : public tk::GraphicControl
{
public:
    using tk::GraphicControl::GraphicControl;
    void Paint(tk::Canvas& canvas) override { canvas.FillRect(RECT{0, 0, Width(), Height()}, RGB(200, 0, 0)); }
};

// Creates a hidden STATIC child window and counts the WM_COMMAND messages reflected back to it.
class Probe : public tk::Control
{
public:
    using tk::Control::Control;
    void CreateHandle() override
    {
        AttachHandle(CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, Parent()->Handle(), nullptr,
                                     GetModuleHandleA(nullptr), nullptr));
    }
    bool Reflect(UINT message, WPARAM, LPARAM, LRESULT& result) override
    {
        if (message != WM_COMMAND)
            return false;
        ++commands;
        result = 0;
        return true;
    }
    int commands = 0;
};

TEST(Form, ChildrenGetTheirWindowsAndNotificationsWithTheForm)
{
    tk::Form form;
    tk::WinControl page(&form);
    page.SetBounds(5, 5, 100, 50);
    page.SetParent(&form);
    auto* probe = new Probe(&form);
    probe->SetParent(&page);
    EXPECT_EQ(nullptr, probe->Handle());
    ASSERT_EQ(1u, page.Controls().size());
    EXPECT_EQ(probe, page.Controls()[0]);

    form.HandleNeeded();
    ASSERT_NE(nullptr, page.Handle());
    ASSERT_NE(nullptr, probe->Handle());
    EXPECT_EQ(page.Handle(), GetParent(probe->Handle()));
    // Sent to the parent page; the probe's handle in lParam lets the notification be reflected to
    // the probe.
    SendMessageA(page.Handle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(probe->Handle()));
    EXPECT_EQ(1, probe->commands);

    // A control placed on a parent whose window exists gets its own at once.
    Probe late(&form);
    late.SetParent(&form);
    EXPECT_NE(nullptr, late.Handle());

    // Deleting the child also removes it from its parent's list.
    delete probe;
    EXPECT_TRUE(page.Controls().empty());
}

TEST(Form, WindowlessChildrenPaintInZOrderOverTheBackground)
{
    tk::Form form;
    form.SetBorderStyle(tk::BorderStyle::None);
    form.SetBounds(0, 0, 40, 30);
    form.SetColor(RGB(0, 0, 255));
    Spot bottom(&form);
    bottom.SetBounds(0, 0, 20, 20);
    bottom.SetParent(&form);
    tk::Surface& frame = form.Frame();
    // The 20 by 20 spot covers columns 0 to 19, so column 20 already shows the form's blue.
    EXPECT_EQ(RGB(200, 0, 0), frame.Pixel(19, 19));
    EXPECT_EQ(RGB(0, 0, 255), frame.Pixel(20, 19));

    // After hiding and updating, the spot's area shows the background again.
    bottom.SetVisible(false);
    form.Update();
    EXPECT_EQ(RGB(0, 0, 255), form.Frame().Pixel(5, 5));
}

} // namespace
