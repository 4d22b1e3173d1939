#pragma once

namespace tk
{
class Bitmap;
}

// Resource names of Klarbo's pictures (drawn by scripts/make_pictures.py).
namespace pictures
{
inline constexpr const char* kFaceWideIdle = "FACE_WIDE_IDLE";
inline constexpr const char* kFaceWideHot = "FACE_WIDE_HOT";
inline constexpr const char* kFaceWidePressed = "FACE_WIDE_PRESSED";
inline constexpr const char* kFaceNarrowIdle = "FACE_NARROW_IDLE";
inline constexpr const char* kFaceNarrowHot = "FACE_NARROW_HOT";
inline constexpr const char* kFaceNarrowPressed = "FACE_NARROW_PRESSED";
inline constexpr const char* kCheckIdle = "CHECK_IDLE";
inline constexpr const char* kCheckHot = "CHECK_HOT";
inline constexpr const char* kCheckCheckedIdle = "CHECK_CHECKED_IDLE";
inline constexpr const char* kCheckCheckedHot = "CHECK_CHECKED_HOT";
// By picture index of the drive list: 0 removable, 1 fixed, 2 CD-ROM, 3 network.
inline constexpr const char* kDrives[4] = {"DRIVE_REMOVABLE", "DRIVE_FIXED", "DRIVE_CDROM", "DRIVE_REMOTE"};
// The marks of the result lists, by image index: 0 yellow, 1 yellow checked, 2 red, 3 red checked.
inline constexpr const char* kMarks[4] = {"MARK_YELLOW", "MARK_YELLOW_CHECKED", "MARK_RED", "MARK_RED_CHECKED"};
inline constexpr const char* kPageBackground = "PAGE_BACKGROUND";
inline constexpr const char* kWindowBackground = "WINDOW_BACKGROUND";
} // namespace pictures

// Loads one of the program's pictures; false (and an empty bitmap) when the program does not carry it.
bool LoadPicture(tk::Bitmap& bitmap, const char* name);
