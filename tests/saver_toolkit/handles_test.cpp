/*
 * Tests the toolkit's owning wrappers for Win32 handles: kernel handles, find handles, GDI
 * objects, an object selected into a device context, and three kinds of device context. Each
 * wrapper is checked by asking Windows whether the raw handle is still alive after scope exit,
 * Close or Release. GetHandleInformation answers for kernel handles, and GetObjectType answers for
 * GDI ones by returning 0 once the object is deleted. A handle given away by Release is freed by
 * hand in the test. The last test registers a window class whose procedure paints through PaintDc
 * and records what it saw in a global.
 */
#include "toolkit/handles.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{

// GetHandleInformation fails on a closed handle, so its success tells whether the handle is still
// open.
bool KernelHandleOpen(HANDLE h)
{
    DWORD flags = 0;
    return GetHandleInformation(h, &flags) != FALSE;
}

HANDLE NewEvent()
{
    // Creates a manual-reset, unsignalled, unnamed event. It serves as a kernel object that needs
    // no file or name.
    return CreateEventA(nullptr, TRUE, FALSE, nullptr);
}

TEST(KernelHandle, ClosesOnScopeExitAndMovesOwnership)
{
    HANDLE raw = nullptr;
    {
        tk::KernelHandle first(NewEvent());
        raw = first.Get();
        ASSERT_TRUE(first.IsOpen());
        // After the move only second owns the event. first reports no handle, and the event stays
        // open until second leaves the block.
        tk::KernelHandle second(std::move(first));
        EXPECT_FALSE(first.IsOpen());
        EXPECT_EQ(second.Get(), raw);
        EXPECT_TRUE(KernelHandleOpen(raw));
    }
    EXPECT_FALSE(KernelHandleOpen(raw));
}

TEST(KernelHandle, CloseReportsAndReleaseGivesTheHandleAway)
{
    tk::KernelHandle closed(NewEvent());
    EXPECT_TRUE(closed.Close());
    EXPECT_FALSE(closed.IsOpen());
    EXPECT_TRUE(closed.Close()); // nothing held any more

    HANDLE given = nullptr;
    {
        tk::KernelHandle owner(NewEvent());
        // Release empties the wrapper without closing the handle, so the event outlives the
        // owner's scope and must be closed here.
        given = owner.Release();
        EXPECT_FALSE(owner.IsOpen());
    }
    EXPECT_TRUE(KernelHandleOpen(given));
    EXPECT_TRUE(CloseHandle(given));
}

TEST(KernelHandle, BothFailureValuesMeanNone)
{
    // A null handle and INVALID_HANDLE_VALUE are both Win32 failure results: CreateEvent returns
    // null and CreateFile returns the other. The wrapper must treat both as no handle, and Close
    // on either must succeed without doing anything.
    for (const HANDLE none : {static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE})
    {
        tk::KernelHandle owner(none);
        EXPECT_FALSE(owner.IsOpen());
        EXPECT_TRUE(owner.Close());
    }
    const tk::KernelHandle missing(CreateFileA("C:\\no such folder\\no such file", GENERIC_READ, 0, nullptr,
                                               OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(missing.IsOpen());
}

TEST(FindHandle, ClosesAndGivesTheSearchAway)
{
    WIN32_FIND_DATAA data;
    // C:\windows\* matches at least the . and .. entries, so FindNextFile has something to return.
    tk::FindHandle search(FindFirstFileA("C:\\windows\\*", &data));
    ASSERT_TRUE(search.IsOpen());
    EXPECT_TRUE(FindNextFileA(search.Get(), &data));
    EXPECT_TRUE(search.Close());
    EXPECT_FALSE(search.IsOpen());

    tk::FindHandle kept(FindFirstFileA("C:\\windows\\*", &data));
    const HANDLE given = kept.Release();
    EXPECT_FALSE(kept.IsOpen());
    EXPECT_TRUE(FindNextFileA(given, &data));
    // A released search is ended with FindClose, as find handles require, not with CloseHandle.
    EXPECT_TRUE(FindClose(given));

    // A pattern that matches nothing makes FindFirstFile return INVALID_HANDLE_VALUE, which the
    // wrapper must report as not open.
    const tk::FindHandle nothing(FindFirstFileA("C:\\windows\\no such name *", &data));
    EXPECT_FALSE(nothing.IsOpen());
}

TEST(GdiObject, DeletesWhatItOwnsAndNeverAStockObject)
{
    HBRUSH raw = nullptr;
    {
        const tk::GdiObject<HBRUSH> brush(CreateSolidBrush(RGB(1, 2, 3)));
        raw = brush.Get();
        EXPECT_TRUE(brush.Owned());
        EXPECT_EQ(GetObjectType(raw), static_cast<DWORD>(OBJ_BRUSH));
    }
    EXPECT_EQ(GetObjectType(raw), 0u);

    // Stock wraps a shared system font without owning it, so Close only forgets the handle and
    // never deletes the font.
    tk::GdiObject<HFONT> stock = tk::GdiObject<HFONT>::Stock(DEFAULT_GUI_FONT);
    EXPECT_TRUE(stock.IsOpen());
    EXPECT_FALSE(stock.Owned());
    EXPECT_EQ(stock.Get(), static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    EXPECT_TRUE(stock.Close());
    EXPECT_FALSE(stock.IsOpen());

    // An owner that a stock object is moved into does not own it either.
    tk::GdiObject<HFONT> font(CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
    ASSERT_TRUE(font.Owned());
    // The assignment takes over the source's ownership flag along with the handle.
    font = tk::GdiObject<HFONT>::Stock(DEFAULT_GUI_FONT);
    EXPECT_FALSE(font.Owned());
}

TEST(GdiObject, ReleaseGivesTheObjectAway)
{
    HPEN given = nullptr;
    {
        tk::GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
        given = pen.Release();
        EXPECT_FALSE(pen.IsOpen());
        // A released object is neither held nor owned, so the destructor at the end of this block
        // leaves the pen alive.
        EXPECT_FALSE(pen.Owned());
    }
    EXPECT_EQ(GetObjectType(given), static_cast<DWORD>(OBJ_PEN));
    EXPECT_TRUE(DeleteObject(given));
}

TEST(SelectedObject, RestoresThePreviousObject)
{
    const tk::MemoryDc dc(CreateCompatibleDC(nullptr));
    ASSERT_TRUE(dc.IsOpen());
    const tk::GdiObject<HBRUSH> brush(CreateSolidBrush(RGB(9, 8, 7)));
    // before is whatever brush a new memory DC starts with. The test only needs it to come back.
    const HGDIOBJ before = GetCurrentObject(dc.Get(), OBJ_BRUSH);
    {
        // While selected is alive, brush is the DC's current brush. Its destructor is expected to
        // select before again.
        const tk::SelectedObject selected(dc.Get(), brush.Get());
        EXPECT_TRUE(selected.IsSelected());
        EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BRUSH), brush.Get());
    }
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BRUSH), before);

    // Nothing to select: nothing is changed, and nothing restored.
    tk::SelectedObject none(dc.Get(), nullptr);
    EXPECT_FALSE(none.IsSelected());
    // Close returns false when nothing was selected.
    EXPECT_FALSE(none.Close());
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BRUSH), before);
}

TEST(MemoryDc, DeletesTheContext)
{
    HDC raw = nullptr;
    {
        const tk::MemoryDc dc(CreateCompatibleDC(nullptr));
        raw = dc.Get();
        EXPECT_EQ(GetObjectType(raw), static_cast<DWORD>(OBJ_MEMDC));
    }
    EXPECT_EQ(GetObjectType(raw), 0u);
}

TEST(WindowDc, ReleasesTheScreenContext)
{
    // A null window gives the screen's context, as the OBJ_DC type shows. Close is expected to
    // return 1 both when it releases the context and when nothing is held.
    tk::WindowDc screen(nullptr);
    ASSERT_TRUE(screen.IsOpen());
    EXPECT_EQ(GetObjectType(screen.Get()), static_cast<DWORD>(OBJ_DC));
    EXPECT_EQ(screen.Close(), 1);
    EXPECT_FALSE(screen.IsOpen());
    EXPECT_EQ(screen.Close(), 1);
}

// What the test window saw in its last WM_PAINT.
struct PaintSeen
{
    bool painted = false;
    bool hadDc = false;
    RECT area{};
};
// The window procedure has no other way to hand its findings back to the test, hence this global.
PaintSeen gPaintSeen;

LRESULT CALLBACK PaintingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProcA(window, message, wParam, lParam);
    // The wrapper lives for the whole handler. Its Area is the rectangle to repaint, and once it
    // ends no update region may remain.
    const tk::PaintDc dc(window);
    gPaintSeen.painted = true;
    gPaintSeen.hadDc = dc.IsOpen();
    gPaintSeen.area = dc.Area();
    return 0;
}

TEST(PaintDc, PaintsTheInvalidAreaAndValidatesIt)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = PaintingWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "KlarboPaintDcTest";
    RegisterClassA(&windowClass);
    const HWND window = CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 80,
                                        nullptr, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    // This flushes the paint that comes with creation, so the reset record below sees only the
    // paint for part.
    UpdateWindow(window);
    gPaintSeen = PaintSeen{};

    const RECT part{10, 20, 30, 40};
    // FALSE leaves the background unerased. The area reported must equal part exactly: (10, 20) to
    // (30, 40).
    InvalidateRect(window, &part, FALSE);
    UpdateWindow(window);
    EXPECT_TRUE(gPaintSeen.painted);
    EXPECT_TRUE(gPaintSeen.hadDc);
    EXPECT_EQ(gPaintSeen.area.left, 10);
    EXPECT_EQ(gPaintSeen.area.top, 20);
    EXPECT_EQ(gPaintSeen.area.right, 30);
    EXPECT_EQ(gPaintSeen.area.bottom, 40);
    // GetUpdateRect returning FALSE means nothing is left invalid after the paint.
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
    DestroyWindow(window);
}

} // namespace
