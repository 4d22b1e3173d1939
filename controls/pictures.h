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
// The marks of the registry and file result lists (image indexes 4 and 5 there).
inline constexpr const char* kCategoryMarks[2] = {"MARK_GREEN", "MARK_GREEN_CHECKED"};
// The 32 x 32 category pictures of the registry and file result windows, by image index.
inline constexpr const char* kRegistryCategories[12] = {
    "REG_FILE_TYPES", "REG_COM", "REG_ACTIVEX", "REG_SHARED_DLLS", "REG_UNINSTALL", "REG_AUTOSTART",
    "REG_FONTS",      "REG_SOUNDS", "REG_HELP", "REG_APP_PATHS",   "REG_ICONS",     "REG_OTHERS"};
inline constexpr const char* kFileCategories[10] = {
    "FILE_SHORTCUTS", "FILE_DOS_SHORTCUTS", "FILE_GID",   "FILE_CHK",          "FILE_TEMP_INSTALL",
    "FILE_TILDE",     "FILE_TEMP",          "FILE_BAK",   "FILE_TEMP_FOLDERS", "FILE_CACHE"};
// The splash page's waiting picture.
inline constexpr const char* kWait = "WAIT";
inline constexpr const char* kPageBackground = "PAGE_BACKGROUND";
inline constexpr const char* kWindowBackground = "WINDOW_BACKGROUND";
} // namespace pictures

// Loads one of the program's pictures; false (and an empty bitmap) when the program does not carry it.
bool LoadPicture(tk::Bitmap& bitmap, const char* name);
