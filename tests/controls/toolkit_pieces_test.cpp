/*
 * Tests several toolkit pieces, each by what it draws or reports. A TZelmarNotebook shows one page
 * at a time and leaves WM_ERASEBKGND to its caller. A label draws aligned, coloured text and
 * auto-sizes to its caption. An image draws its picture keyed or whole. The captioned controls
 * keep an English caption beside the visible one without redrawing anything or changing their
 * window text. Pixels come from a HostWindow or an off-screen surface.
 */
#include <gtest/gtest.h>

#include "controls/zelmar_notebook.h"
#include "host_window.h"
#include "toolkit/canvas.h"
#include "toolkit/image.h"
#include "toolkit/label.h"

namespace
{

TEST(Notebook, ShowsOnePageAtATime)
{
    tk::Form form;
    form.SetBounds(0, 0, 300, 200);
    auto* notebook = new TZelmarNotebook(&form);
    notebook->SetParent(&form);
    notebook->SetBounds(12, 12, 200, 150);
    tk::NotebookPage& first = notebook->AddPage("Titelbild");
    tk::NotebookPage& second = notebook->AddPage("Custom_Express");
    EXPECT_EQ(0, notebook->PageIndex());
    EXPECT_TRUE(first.Visible());
    EXPECT_FALSE(second.Visible());
    // A page takes the notebook's width of 200.
    EXPECT_EQ(200, second.Width());
    EXPECT_EQ(&second, notebook->FindPage("Custom_Express"));

    form.HandleNeeded();
    ASSERT_NE(nullptr, second.Handle());
    int changes = 0;
    // Set after the pages exist, so only the switches below are counted.
    notebook->OnPageChanged = [&](tk::Component&) { ++changes; };
    notebook->SetPageIndex(1);
    EXPECT_FALSE(first.Visible());
    EXPECT_TRUE(second.Visible());
    EXPECT_TRUE(GetWindowLongA(second.Handle(), GWL_STYLE) & WS_VISIBLE);
    EXPECT_FALSE(GetWindowLongA(first.Handle(), GWL_STYLE) & WS_VISIBLE);
    // Index 5 is out of range: PageIndex stays 1 and no second change is raised.
    notebook->SetPageIndex(5);
    EXPECT_EQ(1, notebook->PageIndex());
    EXPECT_EQ(1, changes);
}

// Sends WM_ERASEBKGND with a white picture; returns the result and the picture's colour afterwards.
std::pair<LRESULT, COLORREF> Erase(tk::Notebook& notebook)
{
    tk::Surface surface(20, 20);
    RECT all{0, 0, 20, 20};
    // The white fill shows afterwards whether the notebook painted over it.
    FillRect(surface.Dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const LRESULT result =
        SendMessageA(notebook.Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.Dc()), 0);
    return {result, surface.Pixel(5, 5)};
}

TEST(Notebook, TheZelmarNotebookNeverErasesItsBackground)
{
    tk::Form form;
    form.SetBounds(0, 0, 300, 200);
    tk::Notebook plain(&form);
    plain.SetParent(&form);
    plain.SetBounds(0, 0, 100, 100);
    plain.SetColor(RGB(0, 128, 0));
    TZelmarNotebook zelmar(&form);
    zelmar.SetParent(&form);
    zelmar.SetBounds(100, 0, 100, 100);
    zelmar.SetColor(RGB(0, 128, 0));
    form.HandleNeeded();

    const auto erasedPlain = Erase(plain);
    // The plain notebook erases with its green and returns 1.
    EXPECT_EQ(1, erasedPlain.first);
    EXPECT_EQ(RGB(0, 128, 0), erasedPlain.second);
    const auto erasedZelmar = Erase(zelmar);
    // The Zelmar notebook returns 0 and leaves the white untouched.
    EXPECT_EQ(0, erasedZelmar.first);
    EXPECT_EQ(RGB(255, 255, 255), erasedZelmar.second);
}

// Columns of a row range that hold the text colour.
std::pair<int, int> InkColumns(HostWindow& host, int left, int top, int width, int height, COLORREF text)
{
    // -1 in both means no column held the text colour.
    int first = -1;
    int last = -1;
    for (int x = left; x < left + width; ++x)
    {
        for (int y = top; y < top + height; ++y)
        {
            if (host.Pixel(x, y) == text)
            {
                if (first < 0)
                    first = x;
                last = x;
                // One matching row marks the column; the scan moves to the next column.
                break;
            }
        }
    }
    return {first, last};
}

TEST(Label, DrawsAlignedColouredTextOverItsOwnOrTheParentsBackground)
{
    HostWindow host(200, 60, RGB(0, 0, 255));
    tk::Label label(&host.Form());
    label.SetParent(&host.Form());
    label.SetBounds(10, 10, 150, 30);
    tk::Font font;
    font.Color = RGB(255, 255, 0);
    font.Bold = true;
    label.SetFont(font);
    label.SetCaption("Label");
    label.SetColor(RGB(0, 100, 0));
    // (158, 38) is inside the bounds 10..159 by 10..39, clear of the text, so it shows the label's
    // own colour.
    EXPECT_EQ(RGB(0, 100, 0), host.Pixel(158, 38));
    const auto left = InkColumns(host, 10, 10, 150, 30, font.Color);
    EXPECT_GE(left.first, 10);
    EXPECT_LT(left.first, 14);

    label.SetAlignment(tk::Alignment::Right);
    const auto right = InkColumns(host, 10, 10, 150, 30, font.Color);
    EXPECT_GT(right.second, 150);
    // The right-aligned ink ends within the bounds' last columns, at most x = 10 + 150 - 1.
    EXPECT_LE(right.second, 159);
    // The same ink width means alignment only moved the text.
    EXPECT_EQ(left.second - left.first, right.second - right.first);

    label.SetTransparent(true);
    // Once transparent, the form's blue shows through.
    EXPECT_EQ(RGB(0, 0, 255), host.Pixel(158, 38));
    label.SetCaption("");
    // An empty caption leaves no ink at all.
    EXPECT_EQ(-1, InkColumns(host, 10, 10, 150, 30, font.Color).first);
}

TEST(Label, AutoSizeFitsTheText)
{
    HostWindow host;
    tk::Label label(&host.Form());
    label.SetParent(&host.Form());
    label.SetBounds(5, 5, 10, 10);
    label.SetAutoSize(true);
    label.SetCaption("A longer text");
    const int width = label.Width();
    // From a width of 10, auto-size grows the label to fit its caption.
    EXPECT_GT(width, 40);
    label.SetCaption("A longer text, and more");
    EXPECT_GT(label.Width(), width);
}

TEST(Image, DrawsItsPictureKeyedOrWhole)
{
    HostWindow host(100, 60, RGB(0, 0, 255));
    tk::Image image(&host.Form());
    image.SetParent(&host.Form());
    image.SetBounds(10, 10, 20, 20);
    // A 20×20 dark face whose corner is magenta, drawn at (10, 10).
    SolidFace(image.Picture(), 20, 20, RGB(9, 9, 9), RGB(255, 0, 255));
    EXPECT_EQ(RGB(255, 0, 255), host.Pixel(10, 10));
    EXPECT_EQ(RGB(9, 9, 9), host.Pixel(11, 10));
    image.SetTransparent(true);
    // With transparency on, the key pixel shows the form's blue.
    EXPECT_EQ(RGB(0, 0, 255), host.Pixel(10, 10));
    // The test also expects drawing to leave the picture's handle unallocated.
    EXPECT_FALSE(image.Picture().HandleAllocated());
}

} // namespace

#include "controls/captioned_controls.h"

namespace
{

TEST(CaptionedControls, TheEnglishCaptionChangesNothingVisible)
{
    HostWindow host(300, 80, RGB(0, 0, 255));
    TZelmarLabel label(&host.Form());
    label.SetParent(&host.Form());
    label.SetBounds(5, 5, 100, 20);
    label.SetCaption("Sichtbar");
    TZButton button(&host.Form());
    button.SetParent(&host.Form());
    button.SetBounds(110, 5, 80, 25);
    button.SetCaption("Knopf");
    TZCheckBox check(&host.Form());
    check.SetParent(&host.Form());
    check.SetBounds(200, 5, 90, 20);
    check.SetCaption("Kasten");

    // Samples row 12 across the label's columns 5..104, before and after the English captions are
    // set.
    std::vector<COLORREF> before;
    for (int x = 5; x < 105; ++x)
        before.push_back(host.Pixel(x, 12));
    label.SetCaptionENG("Visible");
    button.SetCaptionENG("Button");
    check.SetCaptionENG("Box");
    std::vector<COLORREF> after;
    for (int x = 5; x < 105; ++x)
        after.push_back(host.Pixel(x, 12));
    // Identical pixels show that the English caption drew nothing.
    EXPECT_EQ(before, after);
    EXPECT_EQ("Visible", label.CaptionENG());
    // Caption still returns the caption set first.
    EXPECT_EQ("Sichtbar", label.Caption());
    char text[32] = {};
    // The button's and the check box's window text keep their first captions too.
    GetWindowTextA(button.Handle(), text, sizeof(text));
    EXPECT_STREQ("Knopf", text);
    GetWindowTextA(check.Handle(), text, sizeof(text));
    EXPECT_STREQ("Kasten", text);
    EXPECT_EQ("Box", check.CaptionENG());
}

} // namespace
