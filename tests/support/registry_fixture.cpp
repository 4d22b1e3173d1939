/*
 * Records each registry change a test makes as a Change in _changes, before making it, and the
 * destructor undoes them last first. Remember decides what undoing takes: the top-most key that
 * was missing goes whole, a value that existed gets its kind and bytes back, and a value that did
 * not exist is removed. Wide helpers use the W calls so that names the ANSI code page cannot hold
 * can be set and removed. ReadOnly swaps a key's DACL and keeps the old one so it can be restored.
 */
#include "tests/support/registry_fixture.h"

#include <gtest/gtest.h>
#include <sddl.h>

#include "foundation/registry_key.h"
#include "tests/support/unicode_names.h"

namespace
{

// Wide, so that it also reaches subkeys whose names the code page cannot hold, which an 8-bit walk
// could neither open nor get past.
void RemoveWideKey(HKEY root, const std::wstring& key)
{
    // A key that cannot be opened, such as a missing one, is left as it is.
    HKEY k = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_ALL_ACCESS, &k) != ERROR_SUCCESS)
        return;
    std::wstring previous;
    // Index 0 each time: removing a child shifts the others down, so the first one is always the
    // next to go.
    for (;;)
    {
        // Registry key names hold at most 255 characters, so 256 fits any name and its NUL.
        wchar_t child[256];
        DWORD size = 256;
        // A subkey that stays after its removal ends the walk.
        if (RegEnumKeyExW(k, 0, child, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS ||
            previous == child)
            break;
        previous = child;
        RemoveWideKey(k, child);
    }
    // RegDeleteKeyW removes only a key without subkeys, so the children go first; the handle is
    // closed before the key itself is deleted through its parent.
    RegCloseKey(k);
    RegDeleteKeyW(root, key.c_str());
}

void SetWideSz(HKEY root, const std::wstring& key, const std::wstring& value, const std::wstring& data)
{
    HKEY k = nullptr;
    // A failed ASSERT returns only from this helper, and the caller goes on.
    ASSERT_EQ(RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr), ERROR_SUCCESS);
    // The size is in bytes and counts the closing NUL: L"ab" gives 3 * 2 = 6.
    const LONG set = RegSetValueExW(k, value.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                                    static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(k);
    // The key is closed before the check so a failure still releases the handle.
    ASSERT_EQ(set, ERROR_SUCCESS);
}

} // namespace

RegistryFixture::~RegistryFixture()
{
    // Last first matters: when a value was set in a key that was later made read-only, the
    // security comes back before the value's undo opens the key with KEY_ALL_ACCESS, which the
    // read-only DACL would refuse.
    for (auto it = _changes.rbegin(); it != _changes.rend(); ++it)
    {
        if (it->undo == Undo::RemoveKey)
        {
            RemoveKey(it->root, it->key);
            continue;
        }
        if (it->undo == Undo::RemoveWideKey)
        {
            RemoveWideKey(it->root, it->wideKey);
            continue;
        }
        if (it->undo == Undo::RestoreSecurity)
        {
            RegKey k;
            // bytes hold the self-relative descriptor that RegGetKeySecurity returned, and only
            // its DACL is written back.
            if (k.Open(it->root, it->key, WRITE_DAC) == ERROR_SUCCESS)
                RegSetKeySecurity(k.Get(), DACL_SECURITY_INFORMATION, it->bytes.data());
            continue;
        }
        if (it->undo == Undo::RemoveWideValue)
        {
            HKEY k = nullptr;
            if (RegOpenKeyExW(it->root, it->wideKey.c_str(), 0, KEY_SET_VALUE, &k) == ERROR_SUCCESS)
            {
                RegDeleteValueW(k, it->wideValue.c_str());
                RegCloseKey(k);
            }
            continue;
        }
        // What is left is RemoveValue or RestoreValue through the 8-bit key; when the key is
        // already gone, there is nothing to undo.
        RegKey k;
        if (k.Open(it->root, it->key, KEY_ALL_ACCESS) != ERROR_SUCCESS)
            continue;
        if (it->undo == Undo::RemoveValue)
            RegDeleteValueA(k.Get(), it->value.c_str());
        else
            RegSetValueExA(k.Get(), it->value.c_str(), 0, it->type, reinterpret_cast<const BYTE*>(it->bytes.data()),
                           static_cast<DWORD>(it->bytes.size()));
    }
}

// Setting the same value twice records two entries. Undone last first, the later entry restores
// the first write and the earlier one restores the original bytes.
void RegistryFixture::Remember(HKEY root, const std::string& key, const std::string* value)
{
    // The top-most missing ancestor is what creating the key adds to the registry.
    std::string missing;
    std::string path = key;
    // Example: for "A\B\C" where only "A" exists, missing becomes "A\B\C" and then "A\B", and the
    // walk stops at "A". RemoveKey "A\B" is recorded, and the value needs no entry of its own.
    while (!path.empty() && !KeyExists(root, path))
    {
        missing = path;
        const size_t slash = path.rfind('\\');
        // A path without a backslash becomes empty, which ends the walk with the root-level key as
        // the missing one.
        path = slash == std::string::npos ? std::string() : path.substr(0, slash);
    }
    if (!missing.empty())
    {
        _changes.push_back({Undo::RemoveKey, root, missing, std::string(), 0, std::string(), {}, {}});
        return;
    }
    // Key-only callers pass null, and an existing key then needs no undo.
    if (!value)
        return;
    DWORD type = 0;
    std::string bytes;
    if (ReadRaw(root, key, *value, type, bytes))
        _changes.push_back({Undo::RestoreValue, root, key, *value, type, bytes, {}, {}});
    else
        _changes.push_back({Undo::RemoveValue, root, key, *value, 0, std::string(), {}, {}});
}

void RegistryFixture::ReadOnly(HKEY root, const std::string& key)
{
    RegKey k;
    ASSERT_EQ(k.Open(root, key, READ_CONTROL | WRITE_DAC), ERROR_SUCCESS) << key;
    DWORD size = 0;
    // The first call, with no buffer, only reports the size the descriptor needs.
    ASSERT_EQ(RegGetKeySecurity(k.Get(), DACL_SECURITY_INFORMATION, nullptr, &size), ERROR_INSUFFICIENT_BUFFER);
    std::string own(size, '\0');
    ASSERT_EQ(RegGetKeySecurity(k.Get(), DACL_SECURITY_INFORMATION, own.data(), &size), ERROR_SUCCESS);
    PSECURITY_DESCRIPTOR readOnly = nullptr;
    // A protected DACL does not inherit from the parent and allows only key read (KR) to Everyone
    // (WD).
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA("D:P(A;;KR;;;WD)", SDDL_REVISION_1, &readOnly,
                                                                     nullptr));
    const LONG set = RegSetKeySecurity(k.Get(), DACL_SECURITY_INFORMATION, readOnly);
    // The descriptor is freed before the check so a failure does not keep it.
    LocalFree(readOnly);
    ASSERT_EQ(set, ERROR_SUCCESS) << key;
    // The entry is recorded only after the DACL is set; an earlier failed ASSERT records nothing.
    _changes.push_back({Undo::RestoreSecurity, root, key, std::string(), 0, own, {}, {}});
}

void RegistryFixture::Claim(HKEY root, const std::string& key)
{
    // Only the missing part of the path is recorded, so whatever later creates keys below it is
    // removed with it.
    Remember(root, key, nullptr);
}

void RegistryFixture::RemoveValue(HKEY root, const std::string& key, const std::string& value)
{
    // An absent value needs neither removal nor restoring, so nothing is recorded.
    if (!ValueExists(root, key, value))
        return;
    Remember(root, key, &value);
    RegKey k;
    ASSERT_EQ(k.Open(root, key, KEY_ALL_ACCESS), ERROR_SUCCESS) << key;
    ASSERT_EQ(RegDeleteValueA(k.Get(), value.c_str()), ERROR_SUCCESS) << key << " " << value;
}

void RegistryFixture::WideSz(HKEY root, const std::string& key, const std::wstring& value, const std::wstring& data)
{
    Remember(root, key, nullptr);
    // When the key was new, two entries result; the value is removed first and then the key.
    _changes.push_back({Undo::RemoveWideValue, root, key, std::string(), 0, std::string(), Widen(key), value});
    SetWideSz(root, Widen(key), value, data);
}

void RegistryFixture::WideKey(HKEY root, const std::string& parent, const std::wstring& name, const std::wstring& data)
{
    Remember(root, parent, nullptr);
    // With an empty parent, the new subkey sits right below the root.
    const std::wstring key = parent.empty() ? name : Widen(parent) + L"\\" + name;
    // The wide path is what gets removed, so children whose names are outside the code page go as
    // well.
    _changes.push_back({Undo::RemoveWideKey, root, parent, std::string(), 0, std::string(), key, std::wstring()});
    SetWideSz(root, key, L"", data);
}

bool RegistryFixture::ReadWideSz(HKEY root, const std::wstring& key, const std::wstring& value, std::wstring& data)
{
    HKEY k = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_QUERY_VALUE, &k) != ERROR_SUCCESS)
        return false;
    wchar_t buffer[1024] = {};
    // One wchar_t is held back so the zeroed last element ends the text even when the stored data
    // lacks its NUL; data that is larger makes the query fail, and the result is false.
    DWORD size = sizeof buffer - sizeof(wchar_t);
    DWORD type = REG_NONE;
    const LONG result = RegQueryValueExW(k, value.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(k);
    if (result != ERROR_SUCCESS || type != REG_SZ)
        return false;
    // assign stops at the first NUL.
    data.assign(buffer);
    return true;
}

void RegistryFixture::Key(HKEY root, const std::string& key)
{
    Remember(root, key, nullptr);
    RegKey k;
    ASSERT_EQ(k.Create(root, key, KEY_ALL_ACCESS), ERROR_SUCCESS) << key;
}

void RegistryFixture::Raw(HKEY root, const std::string& key, const std::string& value, DWORD type,
                          const std::string& bytes)
{
    // Remember runs before anything is created so it sees the registry as it stood.
    Remember(root, key, &value);
    RegKey k;
    ASSERT_EQ(k.Create(root, key, KEY_ALL_ACCESS), ERROR_SUCCESS) << key;
    ASSERT_EQ(RegSetValueExA(k.Get(), value.c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                             static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS)
        << key << " " << value;
}

void RegistryFixture::Sz(HKEY root, const std::string& key, const std::string& value, const std::string& data)
{
    // The stored bytes include the closing NUL: "ab" is written as 3 bytes.
    Raw(root, key, value, REG_SZ, data + std::string(1, '\0'));
}

void RegistryFixture::ExpandSz(HKEY root, const std::string& key, const std::string& value, const std::string& data)
{
    Raw(root, key, value, REG_EXPAND_SZ, data + std::string(1, '\0'));
}

void RegistryFixture::Dword(HKEY root, const std::string& key, const std::string& value, uint32_t data)
{
    std::string bytes(4, '\0');
    // Little-endian: 0x01020304 becomes the bytes 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(data >> (8 * i));
    Raw(root, key, value, REG_DWORD, bytes);
}

void RegistryFixture::Binary(HKEY root, const std::string& key, const std::string& value,
                             const std::vector<uint8_t>& data)
{
    Raw(root, key, value, REG_BINARY, std::string(data.begin(), data.end()));
}

void RegistryFixture::MultiSz(HKEY root, const std::string& key, const std::string& value,
                              const std::vector<std::string>& data)
{
    std::string bytes;
    for (const std::string& s : data)
        bytes += s + std::string(1, '\0');
    // {"a", "bc"} gives "a\0bc\0\0", and an empty list gives a single "\0".
    bytes += std::string(1, '\0');
    Raw(root, key, value, REG_MULTI_SZ, bytes);
}

void RegistryFixture::RemoveKey(HKEY root, const std::string& key)
{
    // Widening lets the walk reach subkeys that an 8-bit walk could not open.
    RemoveWideKey(root, Widen(key));
}

bool RegistryFixture::KeyExists(HKEY root, const std::string& key)
{
    RegKey k;
    // Any failure to open, access refused included, counts as missing.
    return k.Open(root, key, KEY_READ) == ERROR_SUCCESS;
}

bool RegistryFixture::ValueExists(HKEY root, const std::string& key, const std::string& value)
{
    DWORD type = 0;
    std::string bytes;
    return ReadRaw(root, key, value, type, bytes);
}

bool RegistryFixture::ReadRaw(HKEY root, const std::string& key, const std::string& value, DWORD& type,
                              std::string& bytes)
{
    RegKey k;
    if (k.Open(root, key, KEY_READ) != ERROR_SUCCESS)
        return false;
    return k.QueryValue(value, type, bytes);
}
