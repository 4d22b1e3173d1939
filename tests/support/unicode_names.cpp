#include "tests/support/unicode_names.h"

#include <gtest/gtest.h>

std::wstring Widen(const std::string& text)
{
    if (text.empty())
        return std::wstring();
    const int length = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), size);
    return wide;
}

bool MakeUnicodeFile(const std::string& folder, const std::wstring& name, const std::string& content)
{
    const std::wstring path = Widen(folder) + L"\\" + name;
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == content.size();
}

bool MakeUnicodeFolder(const std::string& folder, const std::wstring& name)
{
    return CreateDirectoryW((Widen(folder) + L"\\" + name).c_str(), nullptr) != FALSE;
}

bool UnicodeFileExists(const std::string& folder, const std::wstring& name)
{
    const DWORD attributes = GetFileAttributesW((Widen(folder) + L"\\" + name).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

namespace
{

void SetSz(HKEY root, const std::wstring& key, const std::wstring& value, const std::wstring& data)
{
    HKEY k = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr), ERROR_SUCCESS);
    const LONG set = RegSetValueExW(k, value.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                                    static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(k);
    ASSERT_EQ(set, ERROR_SUCCESS);
}

// RegDeleteTreeW is missing on the oldest systems the programs run on, but not on those the tests run on.
void DeleteTree(HKEY root, const std::wstring& key)
{
    HKEY k = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_ALL_ACCESS, &k) != ERROR_SUCCESS)
        return;
    wchar_t name[256];
    for (;;)
    {
        DWORD size = 256;
        if (RegEnumKeyExW(k, 0, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        DeleteTree(k, name);
    }
    RegCloseKey(k);
    RegDeleteKeyW(root, key.c_str());
}

} // namespace

UnicodeRegistrySeed::~UnicodeRegistrySeed()
{
    for (const auto& [root, names] : _values)
    {
        HKEY k = nullptr;
        if (RegOpenKeyExW(root, names.first.c_str(), 0, KEY_SET_VALUE, &k) == ERROR_SUCCESS)
        {
            RegDeleteValueW(k, names.second.c_str());
            RegCloseKey(k);
        }
    }
    for (const auto& [root, key] : _keys)
        DeleteTree(root, key);
}

void UnicodeRegistrySeed::Sz(HKEY root, const std::string& key, const std::wstring& value, const std::wstring& data)
{
    SetSz(root, Widen(key), value, data);
    _values.push_back({root, {Widen(key), value}});
}

void UnicodeRegistrySeed::Key(HKEY root, const std::string& parent, const std::wstring& name,
                              const std::wstring& data)
{
    const std::wstring key = Widen(parent) + L"\\" + name;
    _keys.push_back({root, key});
    SetSz(root, key, L"", data);
}

bool UnicodeRegistrySeed::ReadSz(HKEY root, const std::wstring& key, const std::wstring& value, std::wstring& data)
{
    HKEY k = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_QUERY_VALUE, &k) != ERROR_SUCCESS)
        return false;
    wchar_t buffer[1024] = {};
    DWORD size = sizeof buffer - sizeof(wchar_t);
    DWORD type = REG_NONE;
    const LONG result = RegQueryValueExW(k, value.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(k);
    if (result != ERROR_SUCCESS || type != REG_SZ)
        return false;
    data.assign(buffer);
    return true;
}
