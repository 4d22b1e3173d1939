#include "tests/support/message_box_room.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/support/real_message_box.h"
#include "tests/support/screenshot_pause.h"
#include "toolkit/handles.h"
#include "toolkit/win32.h"

namespace
{

// Room around the text control in the picture of its text, for ink beyond its edges to land in.
constexpr int kAround = 40;

BOOL CALLBACK FindText(HWND hwnd, LPARAM found)
{
    char name[16] = {};
    GetClassNameA(hwnd, name, sizeof name);
    // The icon is a static control too, one without text.
    if (lstrcmpiA(name, "Static") != 0 || GetWindowTextLengthA(hwnd) == 0)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = hwnd;
    return FALSE;
}

// The flags with which a static control of this style draws its text.
UINT DrawFlagsOf(LONG_PTR style)
{
    UINT flags = DT_WORDBREAK | DT_EXPANDTABS;
    if (style & SS_NOPREFIX)
        flags |= DT_NOPREFIX;
    if (style & SS_EDITCONTROL)
        flags |= DT_EDITCONTROL;
    return flags;
}

std::string Size(LONG width, LONG height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

// The rectangle that the ink of the text covers when it is drawn as the control draws it, in its rectangle
// area, but not cut off at its edges; empty when nothing could be drawn.
RECT InkOf(const std::string& text, HFONT font, UINT flags, const RECT& area)
{
    RECT ink{0, 0, 0, 0};
    const int width = area.right + 2 * kAround;
    const int height = area.bottom + 2 * kAround;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const tk::GdiObject<HBITMAP> picture(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const tk::MemoryDc dc(CreateCompatibleDC(nullptr));
    if (!picture.IsOpen() || !dc.IsOpen() || !bits)
        return ink;
    const tk::SelectedObject selected(dc.Get(), picture.Get());
    const tk::SelectedObject selectedFont(dc.Get(), font);
    RECT all{0, 0, width, height};
    FillRect(dc.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc.Get(), RGB(0, 0, 0));
    SetBkMode(dc.Get(), TRANSPARENT);
    RECT at{kAround, kAround, kAround + area.right, kAround + area.bottom};
    DrawTextA(dc.Get(), text.c_str(), static_cast<int>(text.size()), &at, flags | DT_NOCLIP);
    GdiFlush();
    const auto* pixels = static_cast<const uint32_t*>(bits);
    bool any = false;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            if ((pixels[y * width + x] & 0xFFFFFF) == 0xFFFFFF)
                continue;
            if (!any)
                ink = RECT{x, y, x + 1, y + 1};
            any = true;
            ink.left = std::min<LONG>(ink.left, x);
            ink.top = std::min<LONG>(ink.top, y);
            ink.right = std::max<LONG>(ink.right, x + 1);
            ink.bottom = std::max<LONG>(ink.bottom, y + 1);
        }
    }
    OffsetRect(&ink, -kAround, -kAround);
    return ink;
}

std::string TroubleOf(HWND box)
{
    HWND label = nullptr;
    EnumChildWindows(box, &FindText, reinterpret_cast<LPARAM>(&label));
    if (!label)
        return "no text control;";
    std::vector<char> buffer(static_cast<size_t>(GetWindowTextLengthA(label)) + 1);
    const int length = GetWindowTextA(label, buffer.data(), static_cast<int>(buffer.size()));
    const std::string text(buffer.data(), static_cast<size_t>(length > 0 ? length : 0));
    const auto font = reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0));
    const UINT flags = DrawFlagsOf(GetWindowLongPtrA(label, GWL_STYLE));
    RECT client{};
    GetClientRect(label, &client);

    std::string trouble;
    RECT needed{0, 0, client.right, 0};
    const tk::MemoryDc dc(CreateCompatibleDC(nullptr));
    {
        const tk::SelectedObject selectedFont(dc.Get(), font);
        DrawTextA(dc.Get(), text.c_str(), static_cast<int>(text.size()), &needed, DT_CALCRECT | flags);
    }
    if (needed.right > client.right || needed.bottom > client.bottom)
        trouble += " the lines need " + Size(needed.right, needed.bottom) + ", have " +
                   Size(client.right, client.bottom) + ";";
    // A glyph may reach past its advance, so the lines can fit while their ink does not. A line's first
    // glyph may reach a pixel left of the control, as in every static control: that loses no character.
    const RECT ink = InkOf(text, font, flags, client);
    if (ink.top < 0 || ink.right > client.right || ink.bottom > client.bottom)
        trouble += " the ink covers " + std::to_string(ink.left) + "," + std::to_string(ink.top) + " to " +
                   std::to_string(ink.right) + "," + std::to_string(ink.bottom) + " of " +
                   Size(client.right, client.bottom) + ";";

    RECT area{};
    GetWindowRect(label, &area);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&area), 2);
    RECT boxClient{};
    GetClientRect(box, &boxClient);
    if (area.left < 0 || area.top < 0 || area.right > boxClient.right || area.bottom > boxClient.bottom)
        trouble += " the text control reaches beyond the box;";
    RECT frame{};
    GetWindowRect(box, &frame);
    if (frame.left < 0 || frame.top < 0 || frame.right > GetSystemMetrics(SM_CXSCREEN) ||
        frame.bottom > GetSystemMetrics(SM_CYSCREEN))
        trouble += " the box reaches beyond the screen;";
    return trouble;
}

} // namespace

std::string MessageTextTrouble(const tk::MessageRequest& request, const std::string& shot)
{
    std::string trouble = "no box;";
    AnswerRealMessageBox(request, [&](HWND box) {
        trouble = TroubleOf(box);
        if (!shot.empty())
            ShootScreen(shot);
    });
    return trouble;
}
