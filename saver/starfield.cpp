/*
 * Animates stars flying towards the viewer. Prepare seeds the generator, sizes five parallel
 * per-star arrays and places every star, so it must run before Step draws anything. Each Step
 * erases a star's previous pixel, gives a star whose depth fell below 1 a new position, projects
 * and plots it, and records the drawn point for the next erase. Free empties the arrays, which
 * makes Prepared() false and turns later Steps into no-ops.
 */
#include "saver/starfield.h"

#include <algorithm>
#include <climits>

namespace
{

// Marks a star that left no point to erase (it had depth 0 at its last step).
constexpr int32_t kNoPoint = INT32_MIN;

} // namespace

int StarRandom::Next(int range)
{
    // The seed advances before the range check, so even Next(0) uses up one value of the sequence.
    _seed = _seed * 0x08088405u + 1u;
    if (range <= 0)
        return 0;
    // Takes the high 32 bits of seed times range, which always falls in 0 to range - 1; seed
    // 0x80000000 with range 512 gives 256.
    return static_cast<int>((static_cast<uint64_t>(_seed) * static_cast<uint32_t>(range)) >> 32);
}

int Starfield::LimitStarCount(int32_t count)
{
    // For example, 0 or a negative count becomes 1, and 9000 becomes 5000.
    return std::clamp<int32_t>(count, 1, kMaxStarCount);
}

void Starfield::Prepare(int32_t starCount, int speed, bool block, int screenWidth, int screenHeight, uint32_t seed)
{
    _starCount = LimitStarCount(starCount);
    _speed = speed;
    _block = block;
    _width = screenWidth;
    _height = screenHeight;
    _centerX = screenWidth / 2;
    _centerY = screenHeight / 2;
    _random.Seed(seed);
    const size_t size = static_cast<size_t>(_starCount) + 4;
    for (auto* array : {&StarX, &StarY, &StarZ, &StarPrevX, &StarPrevY})
        array->assign(size, 0);
    // Runs to the count inclusive, so a count of 100 animates 101 stars.
    for (int i = 0; i <= _starCount; ++i)
    {
        const int x = _random.Next(512) - 256;
        const int y = _random.Next(512) - 256;
        // Depth is drawn from -256 to 255 as well, so a star can start behind the viewer and be
        // respawned on the first Step.
        const int z = _random.Next(512) - 256;
        StarX[i] = x;
        StarY[i] = y;
        StarZ[i] = z;
        // The previous point starts as the raw x and y rather than a screen point, so the first
        // Step blacks the pixel at those coordinates.
        StarPrevX[i] = x;
        StarPrevY[i] = y;
    }
}

void Starfield::Free()
{
    for (auto* array : {&StarX, &StarY, &StarZ, &StarPrevX, &StarPrevY})
    {
        array->clear();
        // clear alone would keep the capacity; shrink_to_fit gives the memory back.
        array->shrink_to_fit();
    }
}

bool Starfield::Project(int x, int y, int z, int& sx, int& sy) const
{
    if (z == 0)
        return false;
    // Integer division truncates towards zero, on both sides of the centre alike.
    sx = (x * 128) / z + _centerX;
    // With centre 640, x = 100 and z = 64 gives 100 * 128 / 64 + 640 = 840; a negative depth flips
    // the point through the centre.
    sy = (y * 128) / z + _centerY;
    return true;
}

COLORREF Starfield::StarColor(int z)
{
    // 287 - z runs past 255 for stars nearer than depth 32 (and for freshly respawned ones behind the
    // viewer); those stay white instead of carrying into the next colour channel.
    const int level = std::clamp(287 - z, 0, 255);
    // For example, depth 100 gives grey 187.
    return RGB(level, level, level);
}

void Starfield::Plot(StarCanvas& canvas, int x, int y, COLORREF color) const
{
    canvas.SetPixel(x, y, color);
    if (_block)
    {
        canvas.SetPixel(x + 1, y, color);
        canvas.SetPixel(x, y + 1, color);
        canvas.SetPixel(x + 1, y + 1, color);
    }
}

void Starfield::Step(StarCanvas& canvas)
{
    if (!Prepared())
        return;
    for (int i = 0; i <= _starCount; ++i)
    {
        int x = StarX[i];
        int y = StarY[i];
        int z = StarZ[i];
        if (StarPrevX[i] != kNoPoint)
            Plot(canvas, StarPrevX[i], StarPrevY[i], RGB(0, 0, 0));
        // A respawned depth can again be below 1, so such a star is drawn once and respawned on
        // the next Step; StarZ is written below from this z.
        if (z < 1)
        {
            x = _random.Next(512) - 256;
            y = _random.Next(512) - 256;
            z = _random.Next(512) - 256;
            StarX[i] = x;
            StarY[i] = y;
        }
        int sx = kNoPoint;
        int sy = kNoPoint;
        // Only the right and bottom edges are tested, leaving room for the extra column and row
        // that block mode plots.
        if (Project(x, y, z, sx, sy) && sx < _width - 1 && sy < _height - 1)
            Plot(canvas, sx, sy, StarColor(z));
        // kNoPoint is stored when nothing was projected, so the next Step skips the erase.
        StarPrevX[i] = sx;
        StarPrevY[i] = sy;
        // For example, speed 2 takes depth 10 to 8.
        StarZ[i] = z - _speed;
    }
}
