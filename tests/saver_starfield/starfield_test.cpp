/*
 * Tests the starfield's projection, shading, star-count limits, drawing steps and random numbers
 * through a canvas that records each pixel set, in order. Prepare is given, among others, the
 * count, the speed, the block flag and the screen size. Several tests then overwrite the public
 * star arrays to place stars exactly. A step erases each star's remembered point in black, draws
 * it at its current depth if it falls on the screen, then moves it nearer by the speed.
 */
#include "saver/starfield.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace
{

struct Pixel
{
    int x;
    int y;
    COLORREF color;
    bool operator==(const Pixel&) const = default;
};

// Keeps pixels in call order so a test can compare the exact sequence of erases and draws.
class Recorder : public StarCanvas
{
public:
    void SetPixel(int x, int y, COLORREF color) override { pixels.push_back({x, y, color}); }
    std::vector<Pixel> pixels;
};

constexpr COLORREF kBlack = RGB(0, 0, 0);

TEST(Starfield, ProjectsOntoTheScreenCentreWithFocalLength128)
{
    Starfield stars;
    stars.Prepare(1, 2, false, 2400, 1000, 1);
    const struct
    {
        int x, y, z;
        int sx, sy;
    } cases[] = {
        {255, 0, 32, 1200 + 1020, 500},   // 1020 pixels right of the centre
        {-255, 0, 32, 1200 - 1020, 500},
        {0, 100, 255, 1200, 500 + 50},
        {-1, -1, 3, 1200 - 42, 500 - 42}, // -128 / 3 truncates towards zero
        {10, 10, -64, 1200 - 20, 500 - 20}, // behind the viewer: mirrored through the centre
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.z);
        int sx = 0;
        int sy = 0;
        // The screen offset is coordinate * 128 / depth, added to the centre (1200, 500), which is
        // half of 2400 by 1000; a negative depth flips the sign.
        ASSERT_TRUE(stars.Project(c.x, c.y, c.z, sx, sy));
        EXPECT_EQ(sx, c.sx);
        EXPECT_EQ(sy, c.sy);
    }
    int sx = 0;
    int sy = 0;
    EXPECT_FALSE(stars.Project(5, 5, 0, sx, sy));
}

TEST(Starfield, GreyByDepthAndWhiteWhenNearer)
{
    const struct
    {
        int z;
        int level;
    } cases[] = {{255, 32}, {200, 87}, {32, 255}, {31, 255}, {1, 255}, {-200, 255}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.z);
        // The level is 287 minus depth, capped at 255: 255 gives 32, 200 gives 87, and depth 32
        // and everything nearer, negatives included, give white.
        EXPECT_EQ(Starfield::StarColor(c.z), RGB(c.level, c.level, c.level));
    }
}

TEST(Starfield, TheCountIsKeptWithinOneTo5000)
{
    const struct
    {
        int32_t count;
        int kept;
    } cases[] = {{100, 100}, {5000, 5000}, {8000, 5000}, {INT32_MAX, 5000}, {1, 1}, {0, 1}, {-7, 1}, {INT32_MIN, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.count);
        Starfield stars;
        stars.Prepare(c.count, 2, false, 800, 600, 7);
        EXPECT_EQ(stars.StarCount(), c.kept);
        // The arrays hold four entries past the count, and the loop also checks index kept, one
        // past the last star, so Prepare fills that entry too.
        EXPECT_EQ(stars.StarZ.size(), static_cast<size_t>(c.kept) + 4);
        for (int i = 0; i <= c.kept; ++i)
        {
            EXPECT_GE(stars.StarX[i], -256);
            EXPECT_LE(stars.StarX[i], 255);
            EXPECT_GE(stars.StarZ[i], -256);
            EXPECT_LE(stars.StarZ[i], 255);
            EXPECT_EQ(stars.StarPrevX[i], stars.StarX[i]);
            EXPECT_EQ(stars.StarPrevY[i], stars.StarY[i]);
        }
    }
}

TEST(Starfield, AStepErasesTheOldBlockAndDrawsTheNewOne)
{
    Starfield stars;
    stars.Prepare(1, 2, true, 3000, 1000, 3);
    // Star 0 flies at (255, 0) from depth 32; star 1 is out of the picture far right.
    stars.StarX = {255, 255, 0, 0, 0};
    stars.StarY = {0, 0, 0, 0, 0};
    stars.StarZ = {32, 1, 0, 0, 0};
    stars.StarPrevX = {10, 20, 0, 0, 0};
    stars.StarPrevY = {11, 21, 0, 0, 0};

    Recorder first;
    // Star 0 is drawn from its depth before the move: 255 * 128 / 32 = 1020 right of centre 1500
    // gives 2520, and its depth then drops by the speed 2 to 30.
    stars.Step(first);
    const COLORREF white = RGB(255, 255, 255);
    const std::vector<Pixel> expected = {
        {10, 11, kBlack}, {11, 11, kBlack}, {10, 12, kBlack}, {11, 12, kBlack},             // star 0 erased
        {2520, 500, white}, {2521, 500, white}, {2520, 501, white}, {2521, 501, white},     // and drawn
        {20, 21, kBlack}, {21, 21, kBlack}, {20, 22, kBlack}, {21, 22, kBlack},             // star 1 erased
    };
    // Star 1 lands 32640 pixels right of the centre: not drawn, but remembered for the erase.
    EXPECT_EQ(first.pixels, expected);
    EXPECT_EQ(stars.StarZ[0], 30);
    EXPECT_EQ(stars.StarZ[1], -1);
    EXPECT_EQ(stars.StarPrevX[1], 1500 + 255 * 128);

    Recorder second;
    stars.Step(second);
    ASSERT_GE(second.pixels.size(), 8u);
    EXPECT_EQ(second.pixels[0], (Pixel{2520, 500, kBlack}));
    EXPECT_EQ(second.pixels[3], (Pixel{2521, 501, kBlack}));
    // (255 * 128) div 30 = 1088: the star moved outwards and is still white.
    EXPECT_EQ(second.pixels[4], (Pixel{1500 + 1088, 500, white}));
    // Star 1 fell below depth 1: it was erased at its old point and respawned in the cube.
    EXPECT_GE(stars.StarX[1], -256);
    EXPECT_LE(stars.StarX[1], 255);
    // The respawned depth lies in the cube and has already dropped by the speed 2 within the same
    // step.
    EXPECT_GE(stars.StarZ[1], -256 - 2);
    EXPECT_LE(stars.StarZ[1], 255 - 2);
}

TEST(Starfield, SinglePixelsWithoutBlocksAndNothingAfterFree)
{
    Starfield stars;
    stars.Prepare(1, 5, false, 800, 600, 9);
    stars.StarX = {0, 0, 0, 0, 0};
    stars.StarY = {64, 0, 0, 0, 0};
    stars.StarZ = {128, 128, 0, 0, 0};
    stars.StarPrevX = {1, 2, 0, 0, 0};
    stars.StarPrevY = {1, 2, 0, 0, 0};
    Recorder once;
    stars.Step(once);
    const std::vector<Pixel> expected = {
        {1, 1, kBlack}, {400, 364, RGB(159, 159, 159)}, {2, 2, kBlack}, {400, 300, RGB(159, 159, 159)}};
    // Without blocks, each star takes one pixel: (0, 64) at depth 128 lands 64 below the centre
    // (400, 300), shaded 287 - 128 = 159.
    EXPECT_EQ(once.pixels, expected);
    EXPECT_EQ(stars.StarZ[0], 123);

    stars.Free();
    // After Free, the arrays are empty and a step draws nothing, not even erases.
    EXPECT_FALSE(stars.Prepared());
    EXPECT_TRUE(stars.StarX.empty());
    Recorder none;
    stars.Step(none);
    EXPECT_TRUE(none.pixels.empty());
}

TEST(StarRandom, UniformBelowTheRange)
{
    StarRandom random;
    random.Seed(12345);
    int seen[8] = {};
    for (int i = 0; i < 8000; ++i)
    {
        const int n = random.Next(8);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 8);
        // Next returns values from 0 to n - 1; 8000 draws give about 1000 each, and each count
        // must pass 800.
        ++seen[n];
    }
    for (int count : seen)
        EXPECT_GT(count, 800);
    EXPECT_EQ(random.Next(0), 0);
}

} // namespace
