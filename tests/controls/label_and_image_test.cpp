/*
 * Checks what a label and an image draw by reading pixels of a HostWindow's frame. For the label:
 * its caption in the font colour, left or right aligned, over its own colour or, when transparent,
 * over the form's. With auto-size on, the width follows the caption, and the label keeps whichever
 * edge its text is aligned to. For the image: its picture drawn whole, or with the key colour let
 * through. InkColumns turns the label's pixels into the horizontal extent of its text.
 */
#include <gtest/gtest.h>

#include <utility>

#include "host_window.h"
#include "toolkit/image.h"
#include "toolkit/label.h"

namespace
{

// Columns of a row range that hold the text colour.
std::pair<int, int> InkColumns(HostWindow& host, int left, int top, int width, int height, COLORREF text)
{
    // Both stay -1 when no column holds the colour. An empty caption relies on this.
    int first = -1;
    int last = -1;
    for (int x = left; x < left + width; ++x)
    {
        for (int y = top; y < top + height; ++y)
        {
            if (host.Pixel(x, y) == text)
            {
                // first is set only by the leftmost column with ink; last moves on with each later
                // one.
                if (first < 0)
                    first = x;
                last = x;
                // One hit is enough to mark a column, so the rest of its rows are skipped.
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
    // (158, 38) lies inside the label's bounds, 10..159 by 10..39, near the bottom-right corner
    // and away from the text, so it shows the label's own green.
    EXPECT_EQ(RGB(0, 100, 0), host.Pixel(158, 38));
    const auto left = InkColumns(host, 10, 10, 150, 30, font.Color);
    EXPECT_GE(left.first, 10);
    // Left-aligned text starts within a few pixels of the label's left edge, x = 10.
    EXPECT_LT(left.first, 14);

    label.SetAlignment(tk::Alignment::Right);
    const auto right = InkColumns(host, 10, 10, 150, 30, font.Color);
    EXPECT_GT(right.second, 150);
    // Right-aligned ink ends past column 150 and no later than 159, the last column of the bounds
    // (10 + 150 - 1).
    EXPECT_LE(right.second, 159);
    // An equal ink width shows the text only moved; it was not clipped or resized.
    EXPECT_EQ(left.second - left.first, right.second - right.first);

    label.SetTransparent(true);
    // Once transparent, the corner pixel shows the form's blue instead of the label's green.
    EXPECT_EQ(RGB(0, 0, 255), host.Pixel(158, 38));
    label.SetCaption("");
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
    // The label started 10 pixels wide, so a width above 40 means auto-size fitted it to the text.
    EXPECT_GT(width, 40);
    label.SetCaption("A longer text, and more");
    EXPECT_GT(label.Width(), width);
}

// A figure in front of its text grows to the left, so that it neither runs into the text nor is cut.
TEST(Label, AutoSizeKeepsTheEdgeTheTextIsAlignedTo)
{
    struct Case
    {
        tk::Alignment alignment;
        bool keepsRight;
    };
    // Only right alignment keeps the right edge; left and centred text keep the left edge.
    const Case cases[] = {
        {tk::Alignment::Left, false},
        {tk::Alignment::Right, true},
        {tk::Alignment::Center, false},
    };
    HostWindow host(200, 60, RGB(0, 0, 255));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        tk::Label label(&host.Form());
        label.SetParent(&host.Form());
        label.SetAlignment(c.alignment);
        label.SetBounds(60, 10, 35, 14);
        label.SetAutoSize(true);
        for (const char* text : {"5120.00", "8.796E12", "1", "9999999"})
        {
            SCOPED_TRACE(text);
            label.SetCaption(text);
            EXPECT_GT(label.Width(), 0);
            // 95 is the right edge of the first bounds, 60 + 35. Each caption, long or short, must
            // leave the kept edge where it was.
            EXPECT_EQ(c.keepsRight ? label.Left() + label.Width() : label.Left(), c.keepsRight ? 95 : 60);
        }
        // Placing the label again places the edge it keeps.
        label.SetBounds(20, 30, 60, 14);
        // New bounds move the kept edge: the right edge to 20 + 60 = 80, the left edge to 20.
        EXPECT_EQ(c.keepsRight ? label.Left() + label.Width() : label.Left(), c.keepsRight ? 80 : 20);
    }
}

TEST(Image, DrawsItsPictureKeyedOrWhole)
{
    HostWindow host(100, 60, RGB(0, 0, 255));
    tk::Image image(&host.Form());
    image.SetParent(&host.Form());
    image.SetBounds(10, 10, 20, 20);
    // A 20×20 dark face whose pixel (0, 0) is magenta, drawn at the image's top-left (10, 10).
    SolidFace(image.Picture(), 20, 20, RGB(9, 9, 9), RGB(255, 0, 255));
    // Not transparent: the key pixel is drawn like any other.
    EXPECT_EQ(RGB(255, 0, 255), host.Pixel(10, 10));
    EXPECT_EQ(RGB(9, 9, 9), host.Pixel(11, 10));
    image.SetTransparent(true);
    // Transparent: the key pixel lets the form's blue through.
    EXPECT_EQ(RGB(0, 0, 255), host.Pixel(10, 10));
    // The test also expects drawing to leave the picture's handle unallocated.
    EXPECT_FALSE(image.Picture().HandleAllocated());
}

} // namespace
