#pragma once
#include <cstdint>
#include <vector>

#include "toolkit/win32.h"

// The random generator of the star positions: a 32-bit linear congruence, Random(n) uniform in 0 to n - 1.
class StarRandom
{
public:
    void Seed(uint32_t seed) { _seed = seed; }
    int Next(int range);

private:
    uint32_t _seed = 0;
};

// Where a step puts its pixels: the window's own surface in the program, a recorder in the tests.
class StarCanvas
{
public:
    virtual ~StarCanvas() = default;
    virtual void SetPixel(int x, int y, COLORREF color) = 0;
};

// Stars flying towards the viewer. x and y lie in -256 to 255 and stay fixed for a star's life; the
// depth z falls by the speed every step; the screen point is the central projection with focal length
// 128 onto the screen centre. Stars 0 to StarCount() are animated, so there is one more than the count.
class Starfield
{
public:
    static constexpr int kMaxStarCount = 5000;

    // The count is kept within 1 to kMaxStarCount, whatever the settings hold.
    static int LimitStarCount(int32_t count);

    // Sizes the arrays (count + 4 entries) and places every star at random.
    void Prepare(int32_t starCount, int speed, bool block, int screenWidth, int screenHeight, uint32_t seed);
    // Frees the arrays; a later Step does nothing.
    void Free();

    // One animation step: every star's old point is erased and its new one drawn.
    void Step(StarCanvas& canvas);

    int StarCount() const { return _starCount; }
    int Speed() const { return _speed; }
    bool Block() const { return _block; }
    int CenterX() const { return _centerX; }
    int CenterY() const { return _centerY; }
    bool Prepared() const { return !StarZ.empty(); }

    // The point of a star at (x, y, z) on the screen; false for depth 0, which has none.
    bool Project(int x, int y, int z, int& sx, int& sy) const;
    // Grey by depth: white at depth 32 and nearer, grey 32 at depth 255.
    static COLORREF StarColor(int z);

    std::vector<int32_t> StarX;
    std::vector<int32_t> StarY;
    std::vector<int32_t> StarZ;
    std::vector<int32_t> StarPrevX;
    std::vector<int32_t> StarPrevY;

    StarRandom& Random() { return _random; }

private:
    void Plot(StarCanvas& canvas, int x, int y, COLORREF color) const;

    int _starCount = 0;
    int _speed = 0;
    bool _block = false;
    int _width = 0;
    int _height = 0;
    int _centerX = 0;
    int _centerY = 0;
    StarRandom _random;
};
