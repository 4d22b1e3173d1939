#pragma once
// Header only, so that the benchmark programs can use it without the test library.
#include <cstring>
#include <string>
#include <vector>

#include "foundation/host_root_drive.h"
#include "toolkit/win32.h"

#include <winioctl.h>

// The first letter from `first` to `last` whose root is not there, or 0. Wine's drive list keeps a letter
// that its mount manager has given up, so a letter counts as free when its root is not there.
inline char FreeDriveLetter(char first = 'P', char last = 'Y')
{
    for (char letter = first; letter <= last; ++letter)
    {
        const std::string root = std::string(1, letter) + ":\\";
        if (GetFileAttributesA(root.c_str()) == INVALID_FILE_ATTRIBUTES)
            return letter;
    }
    return 0;
}

// A drive letter mapped to an existing folder for the life of the object, so that a search of whole
// drives can be pointed at a small tree: MappedDrive drive('D', "C:\\tree"). Windows maps it with
// DefineDosDevice; Wine accepts that call but gives the drive no file access, so there the mapping goes
// through Wine's mount manager, as its configuration program does: a fixed drive that every process of
// the prefix sees.
class MappedDrive
{
public:
    // letter: a letter whose root is not there (a drive in use is never replaced). folder: an existing
    // folder without trailing backslash, for example "C:\\tree"; under Wine "\\\\?\\unix\\" is the host's root.
    MappedDrive(char letter, const std::string& folder) : _letter(letter)
    {
        if (_letter < 'A' || _letter > 'Z')
        {
            _failure = "no free drive letter";
            return;
        }
        if (GetFileAttributesA(Root().c_str()) != INVALID_FILE_ATTRIBUTES)
        {
            _failure = Root() + " is in use";
            return;
        }
        // Under Wine a DefineDosDevice name outlives the process in the server and then shadows the
        // mount manager's drive of the same letter, so Wine never gets one.
        if (RunningUnderWine())
        {
            if (WineDefine(folder))
                _how = kWineMount;
        }
        else if (DefineDosDeviceA(0, Device().c_str(), folder.c_str()))
            _how = kDosDevice;
        else
            _failure = "DefineDosDevice failed, error " + std::to_string(GetLastError());
        if (_how != kNone && !ShowsFolder(folder))
        {
            _failure = Root() + " was mapped but does not show " + folder;
            Unmap();
        }
    }

    // The first free letter from P to Y.
    explicit MappedDrive(const std::string& folder) : MappedDrive(FreeDriveLetter(), folder) {}

    ~MappedDrive() { Unmap(); }

    MappedDrive(const MappedDrive&) = delete;
    MappedDrive& operator=(const MappedDrive&) = delete;

    bool Ok() const { return _how != kNone; }
    // Why the mapping failed, for a test's message.
    std::string Failure() const { return _failure; }
    char Letter() const { return _letter; }
    int DriveNumber() const { return _letter - 'A'; }
    // "P:\"
    std::string Root() const { return std::string(1, _letter) + ":\\"; }

private:
    enum How
    {
        kNone,
        kDosDevice,
        kWineMount
    };

    // The request of Wine's mount manager that defines or (without a mount point) removes a drive letter.
    struct UnixDriveRequest
    {
        ULONG size;
        ULONG type; // what GetDriveType is to report
        ULONG fsType;
        DWORD serial;
        ULONGLONG unixDevice;
        WCHAR letter;
        USHORT mountPointOffset;
        USHORT deviceOffset;
        USHORT labelOffset;
    };
    static constexpr DWORD kDefineUnixDrive = CTL_CODE(0x6D, 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);

    std::string Device() const { return std::string(1, _letter) + ":"; }

    // The same folder by identity: a definition left from elsewhere could shadow this one.
    bool ShowsFolder(const std::string& folder) const
    {
        BY_HANDLE_FILE_INFORMATION root{};
        BY_HANDLE_FILE_INFORMATION target{};
        return IdentityOf(Root(), root) && IdentityOf(folder, target) &&
               root.dwVolumeSerialNumber == target.dwVolumeSerialNumber && root.nFileIndexHigh == target.nFileIndexHigh &&
               root.nFileIndexLow == target.nFileIndexLow;
    }

    static bool IdentityOf(const std::string& path, BY_HANDLE_FILE_INFORMATION& info)
    {
        const HANDLE handle = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            return false;
        const BOOL ok = GetFileInformationByHandle(handle, &info);
        CloseHandle(handle);
        return ok != FALSE;
    }

    // mountPoint: the Unix folder, or empty to remove the letter.
    bool SendToMountManager(const std::string& mountPoint)
    {
        std::vector<char> request(sizeof(UnixDriveRequest) + mountPoint.size() + 1, 0);
        UnixDriveRequest header{};
        header.size = static_cast<ULONG>(request.size());
        header.type = mountPoint.empty() ? DRIVE_NO_ROOT_DIR : DRIVE_FIXED;
        header.letter = static_cast<WCHAR>(_letter - 'A' + 'a');
        header.mountPointOffset = mountPoint.empty() ? 0 : static_cast<USHORT>(sizeof header);
        std::memcpy(request.data(), &header, sizeof header);
        std::memcpy(request.data() + sizeof header, mountPoint.data(), mountPoint.size());
        const HANDLE manager = CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (manager == INVALID_HANDLE_VALUE)
        {
            _failure = "mount manager not reached, error " + std::to_string(GetLastError());
            return false;
        }
        DWORD returned = 0;
        const BOOL ok = DeviceIoControl(manager, kDefineUnixDrive, request.data(), static_cast<DWORD>(request.size()),
                                        nullptr, 0, &returned, nullptr);
        if (!ok)
            _failure = "mount manager refused, error " + std::to_string(GetLastError());
        CloseHandle(manager);
        return ok != FALSE;
    }

    bool WineDefine(const std::string& folder)
    {
        const std::string unixPath = WineHostPath(folder);
        if (unixPath.empty())
        {
            _failure = "no Unix path for " + folder;
            return false;
        }
        return SendToMountManager(unixPath);
    }

    void Unmap()
    {
        if (_how == kDosDevice)
            DefineDosDeviceA(DDD_REMOVE_DEFINITION, Device().c_str(), nullptr);
        else if (_how == kWineMount)
            SendToMountManager(std::string());
        _how = kNone;
    }

    char _letter = 0;
    How _how = kNone;
    std::string _failure;
};
