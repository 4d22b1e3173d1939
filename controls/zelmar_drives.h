#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "foundation/drive_numbers.h"
#include "toolkit/check_list_box.h"

namespace tk
{
class ImageList;
}

enum TZelmarDrivesOption
{
    ShowDriveA,
    ShowImages,
    ShowName,
    ShowFixed,
    ShowCDROM,
    ShowRemovable,
    ShowRemote
};
using TZelmarDrivesOptions = std::set<TZelmarDrivesOption>;

// How the drive list asks the system about drives. Tests stand in for the machine's drives here;
// an empty member asks the system.
struct DriveProbe
{
    // Bit n set: drive n exists (GetLogicalDrives).
    std::function<DWORD()> logicalDrives;
    // The system's drive type of a root such as "C:\" (GetDriveType).
    std::function<UINT(const std::string& root)> driveType;
    // The volume label of a root; false when it cannot be read.
    std::function<bool(const std::string& root, std::string& label)> volumeLabel;
    // The host's folder that a root stands for, where the system runs on another one (Wine); empty
    // when there is none. Unset, the drive list asks DriveIsHostRoot.
    std::function<std::string(const std::string& root)> hostPath;
};
void SetDriveProbe(DriveProbe probe);

// The drive check list: one 40-pixel row per drive, with its type picture, its type name and letter
// and, for hard disks and network drives, its volume label. Row texts are drive numbers (0 = A).
class TZelmarDrives : public tk::CheckListBox
{
public:
    explicit TZelmarDrives(tk::Component* owner = nullptr);

    const TZelmarDrivesOptions& Options() const { return _options; }
    void SetOptions(const TZelmarDrivesOptions& options) { _options = options; }
    tk::ImageList* ImageList() const { return _imageList; }
    void SetImageList(tk::ImageList* list) { _imageList = list; }

    // The tables below hold more numbers than there are drive letters; those past Z are never used.
    static constexpr size_t kSlots = 30;
    // By drive number, 0 = A.
    std::array<char, kSlots> DriveLetters;
    std::array<uint16_t, kSlots> DriveTypes;
    std::array<std::string, kSlots> DriveNames;

    // Type names by picture index: -1 other, 0 removable, 1 fixed, 2 CD-ROM, 3 network.
    const std::string& DriveTypeNames(int pictureIndex) const;
    void SetDriveTypeNames(int pictureIndex, const std::string& text);

    // Probes the drives and adds their rows to those already listed.
    void FillDrives();

    uint16_t GetDriveTyp(int row) const;
    std::string GetDriveName(int row) const;
    char GetDriveChar(int row) const;
    // The row's drive is the host's root folder: the owner must not tick it unasked.
    bool IsHostRoot(int row) const;

    // Picture index of a system drive type, -1 for a type without a picture.
    static int PictureIndex(UINT driveType);
    // Draws one row beside its tick box.
    void DrawDriveItem(const tk::RowPaint& row);

private:
    int DriveNumber(int row) const;
    bool Has(TZelmarDrivesOption option) const { return _options.count(option) != 0; }

    TZelmarDrivesOptions _options;
    tk::ImageList* _imageList = nullptr;
    std::array<std::string, 5> _typeNames;
    // By drive number: the drive's root is the host's root folder (DriveIsHostRoot).
    std::array<bool, kSlots> _hostRoot;
};
