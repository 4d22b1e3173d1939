#pragma once
// Whether the counts and megabyte figures of Klarbo's result windows and summary pages show whole: each
// of the widest figures, measured with the label's own font, must lie within the label, the label within
// its parent, and no other control of the parent may reach into the label.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "foundation/size_text.h"
#include "tests/support/screenshot_pause.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/label.h"

enum class Figure
{
    Count,
    Megabytes
};

// The widest texts of a kind: seven digits; the megabyte text with four digits before the separator, and
// in exponent form up to the largest byte count there is (8.796E12).
inline std::vector<std::string> WidestFigures(Figure kind)
{
    if (kind == Figure::Count)
        return {"9999999", "8888888"};
    constexpr int64_t kMegabyte = 1048576;
    return {FormatMegabytes(9999 * kMegabyte), FormatMegabytes(5120 * kMegabyte),
            FormatMegabytes(12345 * kMegabyte), FormatMegabytes(int64_t{999900000000} * kMegabyte),
            FormatMegabytes(std::numeric_limits<int64_t>::max())};
}

// The size of the label's text as drawn in the label's font.
inline SIZE DrawnTextSize(const tk::Label& label)
{
    HDC dc = GetDC(nullptr);
    HFONT font = tk::CreateFontHandle(label.GetFont());
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, label.Caption().c_str(), static_cast<int>(label.Caption().size()), &size);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    return size;
}

// What keeps the label's text from showing whole where it stands now; empty when nothing does. The
// background pictures under everything do not count as neighbours.
inline std::string FigureTrouble(const tk::Label& label)
{
    std::string trouble;
    const SIZE text = DrawnTextSize(label);
    const RECT area = label.BoundsRect();
    if (text.cx > label.Width() || text.cy > label.Height())
    {
        trouble += " needs " + std::to_string(text.cx) + "x" + std::to_string(text.cy) + ", has " +
                   std::to_string(label.Width()) + "x" + std::to_string(label.Height()) + ";";
    }
    const tk::Control* parent = label.Parent();
    if (!parent)
        return trouble + " no parent;";
    RECT client{0, 0, parent->Width(), parent->Height()};
    if (parent->Handle())
        GetClientRect(parent->Handle(), &client);
    if (area.left < client.left || area.top < client.top || area.right > client.right || area.bottom > client.bottom)
        trouble += " beyond its parent;";
    for (const tk::Control* other : parent->Controls())
    {
        if (other == &label || !other->Visible() || dynamic_cast<const tk::Image*>(other))
            continue;
        const RECT bounds = other->BoundsRect();
        RECT overlap{};
        if (IntersectRect(&overlap, &area, &bounds))
            trouble += " overlaps " + other->Name + ";";
    }
    return trouble;
}

// Shows each of the widest figures of the kind in the label and tells, per figure, what keeps it from
// showing whole; empty when every one shows whole. The label keeps the last figure.
inline std::string WidestFigureTrouble(tk::Label& label, Figure kind)
{
    std::string troubles;
    for (const std::string& figure : WidestFigures(kind))
    {
        label.SetCaption(figure);
        const std::string trouble = FigureTrouble(label);
        if (!trouble.empty())
            troubles += figure + ":" + trouble + " ";
    }
    return troubles;
}

struct FigureLabel
{
    tk::Label* label;
    Figure kind;
};

// Each label of the table that owner owns shows every one of its widest figures whole.
inline void ExpectFiguresWhole(std::span<const FigureLabel> labels, const tk::Component& owner)
{
    for (const FigureLabel& figure : labels)
    {
        if (figure.label->Owner() != &owner)
            continue;
        SCOPED_TRACE(figure.label->Name);
        EXPECT_EQ(WidestFigureTrouble(*figure.label, figure.kind), "");
    }
}

// The table's labels of window as laid out at first, then as laid out for the screen when show has opened
// it modally; OK closes it. With a shot name, the window with the widest figures goes to KLARBO_SHOTS.
inline void ExpectFiguresWholeInWindow(std::span<const FigureLabel> labels, tk::Form& window,
                                       const std::function<void()>& show, const std::string& shot = "")
{
    SCOPED_TRACE(window.Name);
    ExpectFiguresWhole(labels, window);
    bool shown = false;
    window.OnShow = [&](tk::Component&) {
        shown = true;
        ExpectFiguresWhole(labels, window);
        if (!shot.empty())
            ShootScreen(shot);
        window.SetModalResult(tk::mrOk);
    };
    show();
    window.OnShow = nullptr;
    EXPECT_TRUE(shown);
}
