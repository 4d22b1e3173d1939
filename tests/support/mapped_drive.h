#pragma once
// Header only, so that the benchmark programs can use it without the test library.
#include <cstring>
#include <string>
#include <vector>

#include "foundation/host_root_drive.h"
#include "toolkit/win32.h"

#include <winioctl.h>

// A free drive letter mapped to an existing folder for the life of the object, so that a search of
// whole drives can be pointed at a small tree. Windows maps it with DefineDosDevice; Wine accepts that
// call but does not resolve the name, so there the mapping goes through Wine's mount manager, as its
// configuration program does.
class MappedDrive
{
public:
    // folder: an existing folder without trailing backslash, for example "C:\\tree".
    explicit MappedDrive(const std::string& folder)
    {
        // Wine's drive list keeps a letter that its mount manager has given up, so a letter counts as
        // free when its root is not there.
        for (char letter = 'P'; letter <= 'Y'; ++letter)
        {
            const std::string root = std::string(1, letter) + ":\\";
            if (GetFileAttributesA(root.c_str()) != INVALID_FILE_ATTRIBUTES)
                continue;
            _letter = letter;
            break;
        }
        if (_letter == 0)
            return;
        // Under Wine a DefineDosDevice name outlives the process in the server and then shadows the
        // mount manager's drive of the same letter, so Wine never gets one.
        if (RunningUnderWine())
        {
            if (WineDefine(folder))
            {
                if (RootExists())
                    _how = kWineMount;
                else
                    _failure = "mapped, but " + Root() + " is not there, error " + std::to_string(GetLastError());
            }
            return;
        }
        if (DefineDosDeviceA(0, Device().c_str(), folder.c_str()) && RootExists())
            _how = kDosDevice;
        else
            _failure = "DefineDosDevice failed, error " + std::to_string(GetLastError());
    }

    ~MappedDrive()
    {
        if (_how == kDosDevice)
            DefineDosDeviceA(DDD_REMOVE_DEFINITION, Device().c_str(), nullptr);
        else if (_how == kWineMount)
            WineRemove();
    }

    MappedDrive(const MappedDrive&) = delete;
    MappedDrive& operator=(const MappedDrive&) = delete;

    bool Ok() const { return _how != kNone; }
    // Why the mapping failed, for a test's message.
    std::string Failure() const
    {
        return _letter ? _failure : "no free drive letter";
    }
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
        ULONG type;
        ULONG fsType;
        DWORD serial;
        ULONGLONG unixDevice;
        WCHAR letter;
        USHORT mountPointOffset;
        USHORT deviceOffset;
        USHORT labelOffset;
    };
    static constexpr DWORD kDefineUnixDrive = CTL_CODE(0x6D, 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);
    static constexpr ULONG kHardDiskVolume = 2;

    std::string Device() const { return std::string(1, _letter) + ":"; }

    bool RootExists() const
    {
        const DWORD a = GetFileAttributesA(Root().c_str());
        return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }

    bool SendToMountManager(std::vector<char>& request) const
    {
        HANDLE manager = CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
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
        return ok != 0;
    }

    bool WineDefine(const std::string& folder) const
    {
        const std::string unixPath = WineHostPath(folder);
        if (unixPath.empty())
            return false;
        const size_t length = unixPath.size();
        std::vector<char> request(sizeof(UnixDriveRequest) + length + 1, 0);
        UnixDriveRequest header{};
        header.size = static_cast<ULONG>(request.size());
        header.type = kHardDiskVolume;
        header.letter = static_cast<WCHAR>(_letter - 'A' + 'a');
        header.mountPointOffset = sizeof(UnixDriveRequest);
        std::memcpy(request.data(), &header, sizeof header);
        std::memcpy(request.data() + sizeof header, unixPath.data(), length);
        return SendToMountManager(request);
    }

    void WineRemove() const
    {
        std::vector<char> request(sizeof(UnixDriveRequest), 0);
        UnixDriveRequest header{};
        header.size = sizeof header;
        header.letter = static_cast<WCHAR>(_letter - 'A' + 'a');
        std::memcpy(request.data(), &header, sizeof header);
        SendToMountManager(request);
    }

    char _letter = 0;
    How _how = kNone;
    mutable std::string _failure;
};
