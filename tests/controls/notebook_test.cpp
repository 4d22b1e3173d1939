/*
 * Tests TZelmarNotebook. It shows one page at a time, ignores a page index out of range, and
 * raises OnPageChanged only for a real switch. Unlike a plain tk::Notebook, it leaves
 * WM_ERASEBKGND unhandled and paints nothing. Erase sends that message with a white off-screen
 * surface and reports what came back.
 */
#include <gtest/gtest.h>

#include <utility>

#include "controls/zelmar_notebook.h"
#include "toolkit/canvas.h"
#include "toolkit/form.h"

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
    // The handler is set after the pages are added, so it counts only the switches below.
    notebook->OnPageChanged = [&](tk::Component&) { ++changes; };
    notebook->SetPageIndex(1);
    EXPECT_FALSE(first.Visible());
    EXPECT_TRUE(second.Visible());
    EXPECT_TRUE(GetWindowLongA(second.Handle(), GWL_STYLE) & WS_VISIBLE);
    EXPECT_FALSE(GetWindowLongA(first.Handle(), GWL_STYLE) & WS_VISIBLE);
    // Index 5 is past the two pages: it leaves PageIndex at 1 and raises no change, so changes
    // stays 1.
    notebook->SetPageIndex(5);
    EXPECT_EQ(1, notebook->PageIndex());
    EXPECT_EQ(1, changes);
}

// Sends WM_ERASEBKGND with a white picture; returns the result and the picture's colour afterwards.
std::pair<LRESULT, COLORREF> Erase(tk::Notebook& notebook)
{
    // The white fill lets a later pixel read tell whether the control painted anything.
    tk::Surface surface(20, 20);
    RECT all{0, 0, 20, 20};
    FillRect(surface.Dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The surface's DC goes in as wParam, as with a real erase.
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
    // The plain notebook reports 1 and paints its green.
    EXPECT_EQ(1, erasedPlain.first);
    EXPECT_EQ(RGB(0, 128, 0), erasedPlain.second);
    const auto erasedZelmar = Erase(zelmar);
    // The Zelmar notebook reports 0 and the surface stays white.
    EXPECT_EQ(0, erasedZelmar.first);
    EXPECT_EQ(RGB(255, 255, 255), erasedZelmar.second);
}

} // namespace
