/*
 * A check list of drives, with one 40-pixel row per listed drive whose text is its drive number.
 * `FillDrives` probes the letters through the `DriveProbe` hooks or the system calls. It stores
 * the letter, type, label and host-root flag in tables indexed by drive number, then adds the
 * rows. The getters and `DrawDriveItem` map a row back to those tables through `DriveNumber`.
 * `SetDriveProbe` replaces the file-wide hooks used by every list.
 */
#include "controls/zelmar_drives.h"

#include "foundation/host_root_drive.h"
#include "toolkit/image_list.h"

namespace
{

// Empty members fall back to the system calls below.
DriveProbe gProbe;

DWORD LogicalDrives()
{
    return gProbe.logicalDrives ? gProbe.logicalDrives() : GetLogicalDrives();
}

UINT DriveType(const std::string& root)
{
    return gProbe.driveType ? gProbe.driveType(root) : GetDriveTypeA(root.c_str());
}

bool VolumeLabel(const std::string& root, std::string& label)
{
    if (gProbe.volumeLabel)
        return gProbe.volumeLabel(root, label);
    // Passing 255 as the size leaves the last zero byte of the buffer in place.
    char buffer[256] = {};
    // No "insert a disk" box for a drive without a medium.
    const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
    const BOOL ok = GetVolumeInformationA(root.c_str(), buffer, 255, nullptr, nullptr, nullptr, nullptr, 0);
    // The previous mode is restored whatever the call returned.
    SetErrorMode(oldMode);
    if (!ok)
        return false;
    label = buffer;
    return true;
}

} // namespace

void SetDriveProbe(DriveProbe probe)
{
    gProbe = std::move(probe);
}

TZelmarDrives::TZelmarDrives(tk::Component* owner) : tk::CheckListBox(owner)
{
    SetItemHeight(40);
    SetIntegralHeight(true);
    _options = {ShowDriveA, ShowImages, ShowName, ShowFixed, ShowCDROM, ShowRemovable, ShowRemote};
    // The slots of drives that are never probed read as 'Z' with type 0.
    DriveLetters.fill('Z');
    DriveTypes.fill(0);
    _hostRoot.fill(false);
    OnDrawItem = [this](tk::CheckListBox&, const tk::RowPaint& row) { DrawDriveItem(row); };
}

const std::string& TZelmarDrives::DriveTypeNames(int pictureIndex) const
{
    static const std::string none;
    // Picture indices -1..3 map to slots 0..4; any other index yields an empty name.
    if (pictureIndex < -1 || pictureIndex > 3)
        return none;
    return _typeNames[static_cast<size_t>(pictureIndex + 1)];
}

void TZelmarDrives::SetDriveTypeNames(int pictureIndex, const std::string& text)
{
    if (pictureIndex < -1 || pictureIndex > 3)
        return;
    _typeNames[static_cast<size_t>(pictureIndex + 1)] = text;
}

void TZelmarDrives::FillDrives()
{
    if (Has(ShowDriveA))
    {
        // Never asked about: that would spin the floppy drive.
        DriveLetters[0] = 'A';
        DriveNames[0].clear();
        DriveTypes[0] = DRIVE_REMOVABLE;
        Add("0");
    }
    const DWORD present = LogicalDrives();
    for (int number = 1; number < kDriveLetterCount; ++number)
    {
        const char letter = static_cast<char>('A' + number);
        const std::string root = std::string(1, letter) + ":\\";
        // A letter that is not there has no root folder; no need to ask.
        const UINT type = (present & (1u << number)) ? DriveType(root) : DRIVE_NO_ROOT_DIR;
        // Unknown types get no table entry; absent letters do, but no listed type matches them, so
        // they get no row.
        if (type == DRIVE_UNKNOWN)
            continue;
        DriveLetters[static_cast<size_t>(number)] = letter;
        DriveTypes[static_cast<size_t>(number)] = static_cast<uint16_t>(type);
        const bool listed = (type == DRIVE_REMOVABLE && Has(ShowRemovable)) || (type == DRIVE_FIXED && Has(ShowFixed)) ||
                            (type == DRIVE_CDROM && Has(ShowCDROM)) || (type == DRIVE_REMOTE && Has(ShowRemote));
        if (!listed)
            continue;
        // Labels are read only for hard disks and network drives; an unreadable or empty label
        // becomes "Unknown".
        if ((type == DRIVE_FIXED || type == DRIVE_REMOTE) && Has(ShowName))
        {
            std::string label;
            if (!VolumeLabel(root, label) || label.empty())
                label = "Unknown";
            DriveNames[static_cast<size_t>(number)] = label;
        }
        // A test's stand-in machine names the host paths of its drives.
        _hostRoot[static_cast<size_t>(number)] =
            gProbe.hostPath ? IsHostRootFolder(gProbe.hostPath(root)) : DriveIsHostRoot(letter);
        // The row text is the decimal drive number, e.g. "2" for C.
        Add(std::to_string(number));
    }
}

int TZelmarDrives::DriveNumber(int row) const
{
    if (row < 0 || row >= Count())
        return -1;
    const std::string& text = Item(row);
    // Only one or two digits are accepted: "12" gives 12 (M), while 30 or more is rejected by the
    // slot count.
    if (text.empty() || text.size() > 2)
        return -1;
    int number = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + (c - '0');
    }
    return number < static_cast<int>(kSlots) ? number : -1;
}

uint16_t TZelmarDrives::GetDriveTyp(int row) const
{
    const int number = DriveNumber(row);
    // A row that does not parse yields 0 here, and an empty name, 'Z' or false in the getters
    // below.
    return number < 0 ? 0 : DriveTypes[static_cast<size_t>(number)];
}

std::string TZelmarDrives::GetDriveName(int row) const
{
    const int number = DriveNumber(row);
    return number < 0 ? std::string() : DriveNames[static_cast<size_t>(number)];
}

char TZelmarDrives::GetDriveChar(int row) const
{
    const int number = DriveNumber(row);
    return number < 0 ? 'Z' : DriveLetters[static_cast<size_t>(number)];
}

bool TZelmarDrives::IsHostRoot(int row) const
{
    const int number = DriveNumber(row);
    return number >= 0 && _hostRoot[static_cast<size_t>(number)];
}

int TZelmarDrives::PictureIndex(UINT driveType)
{
    switch (driveType)
    {
    case DRIVE_REMOVABLE:
        return 0;
    case DRIVE_FIXED:
        return 1;
    case DRIVE_CDROM:
        return 2;
    case DRIVE_REMOTE:
        return 3;
    default:
        return -1;
    }
}

void TZelmarDrives::DrawDriveItem(const tk::RowPaint& row)
{
    HDC dc = row.dc;
    const RECT& rect = row.rect;
    // The row is cleared with the DC's current brush before the text is drawn transparently over
    // it.
    FillRect(dc, &rect, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
    // The text moves to x 48 to leave room for the picture drawn at x 8.
    const int x = Has(ShowImages) ? 48 : 4;
    const int number = DriveNumber(row.index);
    if (number < 0)
        return;
    const int picture = PictureIndex(DriveTypes[static_cast<size_t>(number)]);
    const std::string line = DriveTypeNames(picture) + " " + DriveLetters[static_cast<size_t>(number)] + ":\\";
    const std::string& name = DriveNames[static_cast<size_t>(number)];
    SetBkMode(dc, TRANSPARENT);
    // Without a name, the single line sits at top 12 of the 40-pixel row; with one, two lines sit
    // at 4 and 20.
    if (!Has(ShowName) || name.empty())
    {
        TextOutA(dc, rect.left + x, rect.top + 12, line.c_str(), static_cast<int>(line.size()));
    }
    else
    {
        const std::string nameLine = "Name: " + name;
        TextOutA(dc, rect.left + x, rect.top + 4, line.c_str(), static_cast<int>(line.size()));
        TextOutA(dc, rect.left + x, rect.top + 20, nameLine.c_str(), static_cast<int>(nameLine.size()));
    }
    // The picture is drawn only when its index exists in the image list.
    if (Has(ShowImages) && _imageList && picture >= 0 && picture < _imageList->Count())
        _imageList->Draw(dc, rect.left + 8, rect.top + 2, picture);
}
