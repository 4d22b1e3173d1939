/*
 * Loads each named built-in picture with LoadPicture and checks its size and the key-colour rule:
 * pixel (0, 0) holds the key. Backgrounds use that corner colour nowhere else. The other pictures
 * repeat the key in the opposite corner but not at the centre. An unknown name makes LoadPicture
 * return false and leaves the bitmap empty.
 */
#include <gtest/gtest.h>

#include "controls/pictures.h"
#include "toolkit/bitmap.h"

namespace
{

TEST(Pictures, EveryPictureIsBuiltInWithItsSizeAndKey)
{
    struct Case
    {
        const char* name;
        int width;
        int height;
    } cases[] = {
        {pictures::kFaceWideIdle, 89, 33},      {pictures::kFaceWideHot, 89, 33},
        {pictures::kFaceWidePressed, 89, 33},   {pictures::kFaceNarrowIdle, 43, 41},
        {pictures::kFaceNarrowHot, 43, 41},     {pictures::kFaceNarrowPressed, 43, 41},
        {pictures::kCheckIdle, 37, 19},         {pictures::kCheckHot, 37, 19},
        {pictures::kCheckCheckedIdle, 37, 19},  {pictures::kCheckCheckedHot, 37, 19},
        {pictures::kDrives[0], 32, 32},         {pictures::kDrives[1], 32, 32},
        {pictures::kDrives[2], 32, 32},         {pictures::kDrives[3], 32, 32},
        {pictures::kMarks[0], 16, 16},          {pictures::kMarks[1], 16, 16},
        {pictures::kMarks[2], 16, 16},          {pictures::kMarks[3], 16, 16},
        {pictures::kCategoryMarks[0], 16, 16},  {pictures::kCategoryMarks[1], 16, 16},
        {pictures::kRegistryCategories[0], 32, 32}, {pictures::kRegistryCategories[4], 32, 32},
        {pictures::kRegistryCategories[11], 32, 32}, {pictures::kFileCategories[0], 32, 32},
        {pictures::kFileCategories[8], 32, 32}, {pictures::kFileCategories[9], 32, 32},
        {pictures::kPageBackground, 596, 360},  {pictures::kWindowBackground, 620, 420},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        tk::Bitmap picture;
        // ASSERT ends the test at the first picture that cannot be loaded.
        ASSERT_TRUE(LoadPicture(picture, c.name));
        EXPECT_EQ(c.width, picture.Width());
        EXPECT_EQ(c.height, picture.Height());
        const COLORREF key = picture.Pixel(0, 0);
        int keyed = 0;
        // Counts every pixel that equals the corner colour.
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                keyed += picture.Pixel(x, y) == key ? 1 : 0;
        const std::string name = c.name;
        // The kind of check depends on whether the picture's name contains BACKGROUND.
        if (name.find("BACKGROUND") != std::string::npos)
        {
            EXPECT_EQ(1, keyed);  // the corner's shade is used nowhere else
        }
        else
        {
            // Faces and drive pictures: transparent corners, an opaque middle.
            EXPECT_EQ(key, picture.Pixel(picture.Width() - 1, picture.Height() - 1));
            // The centre is (Width / 2, Height / 2); for an 89×33 face that is (44, 16).
            EXPECT_NE(key, picture.Pixel(picture.Width() / 2, picture.Height() / 2));
        }
    }
    tk::Bitmap missing;
    EXPECT_FALSE(LoadPicture(missing, "NO_SUCH_PICTURE"));
    // A failed load must not leave a partial picture behind.
    EXPECT_TRUE(missing.Empty());
}

} // namespace
