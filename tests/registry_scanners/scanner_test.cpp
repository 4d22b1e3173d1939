#include "tests/registry_scanners/scanner_test.h"

#include <algorithm>
#include <cstring>

#include "engines/registry_scan_frame.h"
#include "foundation/host_root_drive.h"
#include "foundation/registry_key.h"
#include "foundation/shared_state.h"
#include "tests/support/registry_fixture.h"
#include "toolkit/application.h"

#include <winioctl.h>

SeededRegistry::~SeededRegistry()
{
    for (const auto& [root, key, value] : _values)
    {
        RegKey k;
        if (k.Open(root, key, KEY_ALL_ACCESS) == ERROR_SUCCESS)
            RegDeleteValueA(k.Get(), value.c_str());
    }
    for (auto it = _keys.rbegin(); it != _keys.rend(); ++it)
        RegistryFixture::RemoveKey(it->first, it->second);
}

void SeededRegistry::Key(HKEY root, const std::string& key)
{
    for (size_t i = 0; i <= key.size(); ++i)
    {
        if (i != key.size() && key[i] != '\\')
            continue;
        const std::string part = key.substr(0, i);
        if (RegistryFixture::KeyExists(root, part))
            continue;
        RegKey k;
        ASSERT_EQ(k.Create(root, part, KEY_ALL_ACCESS), ERROR_SUCCESS) << part;
        _keys.emplace_back(root, part);
    }
}

void SeededRegistry::Raw(HKEY root, const std::string& key, const std::string& value, DWORD type,
                         const std::string& bytes)
{
    const bool keyWasThere = RegistryFixture::KeyExists(root, key);
    Key(root, key);
    ASSERT_FALSE(RegistryFixture::ValueExists(root, key, value)) << "would overwrite " << key << " " << value;
    RegKey k;
    ASSERT_EQ(k.Open(root, key, KEY_ALL_ACCESS), ERROR_SUCCESS) << key;
    ASSERT_EQ(RegSetValueExA(k.Get(), value.c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                             static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS)
        << key << " " << value;
    if (keyWasThere)
        _values.emplace_back(root, key, value);
}

void SeededRegistry::Sz(HKEY root, const std::string& key, const std::string& value, const std::string& data)
{
    Raw(root, key, value, REG_SZ, data + std::string(1, '\0'));
}

namespace
{

// The mount manager's request to define or drop a drive letter (a drive type of DRIVE_NO_ROOT_DIR drops it).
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

const DWORD kDefineUnixDrive = CTL_CODE(0x6d, 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);

bool SendToMountManager(const std::vector<char>& request)
{
    HANDLE manager = CreateFileA("\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (manager == INVALID_HANDLE_VALUE)
        return false;
    DWORD returned = 0;
    const BOOL ok = DeviceIoControl(manager, kDefineUnixDrive, const_cast<char*>(request.data()),
                                    static_cast<DWORD>(request.size()), nullptr, 0, &returned, nullptr);
    CloseHandle(manager);
    return ok != FALSE;
}

} // namespace

MountedTestDrive::MountedTestDrive(char letter, const std::string& folder) : _letter(letter)
{
    const std::string unixPath = WineHostPath(folder);
    if (unixPath.empty() || !Define(unixPath))
        return;
    _mapped = true;
    // Only a drive that shows the folder's contents will do (an older definition could shadow it).
    const std::string marker = "\\klarbo_drive_marker";
    CloseHandle(CreateFileA((folder + marker).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    _shows = GetFileAttributesA((std::string(1, letter) + ":" + marker).c_str()) != INVALID_FILE_ATTRIBUTES;
    DeleteFileA((folder + marker).c_str());
}

MountedTestDrive::~MountedTestDrive()
{
    if (_mapped)
        Define(std::string());
}

bool MountedTestDrive::Define(const std::string& unixPath)
{
    std::vector<char> request(sizeof(UnixDriveRequest) + unixPath.size() + 1, '\0');
    UnixDriveRequest header{};
    header.size = static_cast<ULONG>(request.size());
    header.type = unixPath.empty() ? DRIVE_NO_ROOT_DIR : DRIVE_FIXED;
    header.letter = static_cast<WCHAR>(_letter - 'A' + 'a');
    header.mountPointOffset = unixPath.empty() ? 0 : static_cast<USHORT>(sizeof header);
    std::memcpy(request.data(), &header, sizeof header);
    std::memcpy(request.data() + sizeof header, unixPath.c_str(), unixPath.size());
    return SendToMountManager(request);
}

ScannerTest::ScannerTest() : scratch("C:"), drive('D', scratch.Path()) {}

void ScannerTest::SetUp()
{
    ASSERT_TRUE(drive.Shows()) << "drive D: could not be mapped to " << scratch.Path();
    StopRequested = 0;
    IsWinNT = 0;
    RegPhaseLabel = &phase;
    RegItemLabel = &item;
    RegCategoryView = &view;
    std::fill(std::begin(LinkCheckDrives), std::end(LinkCheckDrives), 0);
    LinkCheckDrives['D' - 'A'] = 1;
    ExcludedFiles.Clear();
    FontsDir = "D:\\Fonts";
    tk::Application::Instance().SetPumpInterval(0);
}

void ScannerTest::TearDown()
{
    StopRequested = 0;
    RegPhaseLabel = nullptr;
    RegItemLabel = nullptr;
    RegCategoryView = nullptr;
    std::fill(std::begin(LinkCheckDrives), std::end(LinkCheckDrives), 0);
    ExcludedFiles.Clear();
    FontsDir.clear();
    tk::Application::Instance().SetPumpHook(nullptr);
    tk::Application::Instance().SetPumpInterval(10);
}

std::string ScannerTest::DFile(const std::string& relative)
{
    scratch.File(relative);
    return "D:\\" + relative;
}

std::string ScannerTest::DFolder(const std::string& relative)
{
    scratch.Folder(relative);
    return "D:\\" + relative;
}

std::vector<std::vector<std::string>> RowsWhere(const ScanResultSet& set, int list, const std::string& prefix)
{
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < set.RowCount(); ++r)
    {
        const std::string& text = set.Text(list, r);
        if (text.size() < prefix.size() || _strnicmp(text.c_str(), prefix.c_str(), prefix.size()) != 0)
            continue;
        std::vector<std::string> row;
        for (int l = 0; l < set.ListCount(); ++l)
            row.push_back(set.Text(l, r));
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> Row(std::initializer_list<std::string> texts)
{
    return std::vector<std::string>(texts);
}

std::vector<int> ImageIndexes(const tk::ListView& view)
{
    std::vector<int> indexes;
    for (int i = 0; i < view.ItemCount(); ++i)
        indexes.push_back(view.Item(i).ImageIndex());
    return indexes;
}

std::string CountLine(const ScanResultSet& set)
{
    return set.RowCount() == 1 ? "1 Item" : std::to_string(set.RowCount()) + " Items";
}
