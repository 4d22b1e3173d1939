#include "tests/registry_backup/backup_test_support.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <tuple>

#include <gtest/gtest.h>

#include "foundation/registry_key.h"
#include "tests/support/registry_fixture.h"
#include "tests/support/scratch_folder.h"
#include "toolkit/form.h"

ScopedEnvironment::ScopedEnvironment(const char* name, const std::string& value) : _name(name)
{
    SetEnvironmentVariableA(name, value.c_str());
}

ScopedEnvironment::~ScopedEnvironment()
{
    SetEnvironmentVariableA(_name, nullptr);
}

std::string StandInEditor(const ScratchFolder& folder)
{
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string self(path, n);
    // Wine names a program started from outside its drives "unix\..."
    if (self.rfind("unix\\", 0) == 0)
        self = "\\\\?\\" + self;
    const std::string editor = folder.Folder("editor") + "\\regedit.exe";
    if (GetFileAttributesA(editor.c_str()) == INVALID_FILE_ATTRIBUTES)
    {
        EXPECT_TRUE(CopyFileA(self.c_str(), editor.c_str(), TRUE)) << self;
    }
    return editor;
}

std::string SystemRegistryEditorPath()
{
    char windows[MAX_PATH];
    const UINT n = GetWindowsDirectoryA(windows, MAX_PATH);
    return std::string(windows, n) + "\\regedit.exe";
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary);
    out << content;
}

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do
    {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    std::sort(names.begin(), names.end());
    return names;
}

void SetLastWriteLocal(const std::string& path, const SYSTEMTIME& local)
{
    FILETIME localTime;
    FILETIME utc;
    ASSERT_TRUE(SystemTimeToFileTime(&local, &localTime));
    ASSERT_TRUE(LocalFileTimeToFileTime(&localTime, &utc));
    HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
    EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, &utc));
    CloseHandle(h);
}

std::string Utf16File(const std::wstring& text)
{
    std::string bytes = "\xFF\xFE";
    for (const wchar_t c : text)
    {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    return bytes;
}

int SectionCount(const std::string& text, const std::string& keyPath)
{
    std::string wanted = "[" + keyPath + "]";
    std::transform(wanted.begin(), wanted.end(), wanted.begin(), ::toupper);
    int count = 0;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        std::transform(line.begin(), line.end(), line.begin(), ::toupper);
        if (line == wanted)
            ++count;
        start = end + 1;
    }
    return count;
}

void ImportRegFile(const std::string& path)
{
    const std::string editor = SystemRegistryEditorPath();
    std::string commandLine = "\"" + editor + "\" /s \"" + path + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(CreateProcessA(editor.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &info));
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 60000), WAIT_OBJECT_0);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
}

namespace
{

void SnapshotInto(HKEY root, const std::string& key, const std::string& relative, RegTree& tree, int depth)
{
    RegKey k;
    if (depth > 32 || k.Open(root, key, KEY_READ) != ERROR_SUCCESS)
        return;
    RegValues& values = tree[relative];
    std::string name;
    for (DWORD i = 0; k.EnumValueName(i, name); ++i)
    {
        DWORD type = 0;
        std::string bytes;
        if (k.QueryValue(name, type, bytes))
            values[name] = {type, bytes};
    }
    std::vector<std::string> children;
    for (DWORD i = 0; k.EnumKey(i, name); ++i)
        children.push_back(name);
    for (const std::string& child : children)
        SnapshotInto(root, key + "\\" + child, relative.empty() ? child : relative + "\\" + child, tree, depth + 1);
}

} // namespace

RegTree SnapshotKey(HKEY root, const std::string& key)
{
    RegTree tree;
    SnapshotInto(root, key, "", tree, 0);
    return tree;
}

std::string Sz(const std::string& text)
{
    return text + std::string(1, '\0');
}

SeededValues::~SeededValues()
{
    for (const auto& [root, key, value] : _values)
    {
        RegKey k;
        if (k.Open(root, key, KEY_ALL_ACCESS) == ERROR_SUCCESS)
            RegDeleteValueA(k.Get(), value.c_str());
    }
    for (auto it = _newKeys.rbegin(); it != _newKeys.rend(); ++it)
        RegistryFixture::RemoveKey(it->first, it->second);
}

void SeededValues::Tidy(HKEY root, const std::string& key)
{
    for (size_t end = key.find('\\');; end = key.find('\\', end + 1))
    {
        const std::string part = key.substr(0, end);
        if (!RegistryFixture::KeyExists(root, part))
        {
            _newKeys.emplace_back(root, part);
            return;
        }
        if (end == std::string::npos)
            return;
    }
}

void SeededValues::Set(HKEY root, const std::string& key, const std::string& value, DWORD type,
                       const std::string& bytes)
{
    if (!key.empty())
        Tidy(root, key);
    RegKey k;
    ASSERT_EQ(k.Create(root, key, KEY_ALL_ACCESS), ERROR_SUCCESS) << key;
    ASSERT_EQ(RegSetValueExA(k.Get(), value.c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                             static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS);
    _values.emplace_back(root, key, value);
}

DialogRecorder::DialogRecorder()
{
    tk::SetMessageDialogHook([this](const tk::MessageRequest& request) {
        shown.push_back(request);
        return static_cast<int>(tk::mrOk);
    });
}

DialogRecorder::~DialogRecorder()
{
    tk::SetMessageDialogHook(nullptr);
}
