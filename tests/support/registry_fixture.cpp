#include "tests/support/registry_fixture.h"

#include <gtest/gtest.h>

#include "foundation/registry_key.h"

RegistryFixture::~RegistryFixture()
{
    for (auto it = _changes.rbegin(); it != _changes.rend(); ++it)
    {
        if (it->undo == Undo::RemoveKey)
        {
            RemoveKey(it->root, it->key);
            continue;
        }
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

void RegistryFixture::Remember(HKEY root, const std::string& key, const std::string* value)
{
    // The top-most missing ancestor is what creating the key adds to the registry.
    std::string missing;
    std::string path = key;
    while (!path.empty() && !KeyExists(root, path))
    {
        missing = path;
        const size_t slash = path.rfind('\\');
        path = slash == std::string::npos ? std::string() : path.substr(0, slash);
    }
    if (!missing.empty())
    {
        _changes.push_back({Undo::RemoveKey, root, missing, std::string(), 0, std::string()});
        return;
    }
    if (!value)
        return;
    DWORD type = 0;
    std::string bytes;
    if (ReadRaw(root, key, *value, type, bytes))
        _changes.push_back({Undo::RestoreValue, root, key, *value, type, bytes});
    else
        _changes.push_back({Undo::RemoveValue, root, key, *value, 0, std::string()});
}

void RegistryFixture::Claim(HKEY root, const std::string& key)
{
    Remember(root, key, nullptr);
}

void RegistryFixture::RemoveValue(HKEY root, const std::string& key, const std::string& value)
{
    if (!ValueExists(root, key, value))
        return;
    Remember(root, key, &value);
    RegKey k;
    ASSERT_EQ(k.Open(root, key, KEY_ALL_ACCESS), ERROR_SUCCESS) << key;
    ASSERT_EQ(RegDeleteValueA(k.Get(), value.c_str()), ERROR_SUCCESS) << key << " " << value;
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
    Raw(root, key, value, REG_SZ, data + std::string(1, '\0'));
}

void RegistryFixture::ExpandSz(HKEY root, const std::string& key, const std::string& value, const std::string& data)
{
    Raw(root, key, value, REG_EXPAND_SZ, data + std::string(1, '\0'));
}

void RegistryFixture::Dword(HKEY root, const std::string& key, const std::string& value, uint32_t data)
{
    std::string bytes(4, '\0');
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
    bytes += std::string(1, '\0');
    Raw(root, key, value, REG_MULTI_SZ, bytes);
}

void RegistryFixture::RemoveKey(HKEY root, const std::string& key)
{
    RegKey k;
    if (k.Open(root, key, KEY_ALL_ACCESS) != ERROR_SUCCESS)
        return;
    std::string child;
    while (k.EnumKey(0, child))
    {
        RemoveKey(k.Get(), child);
        RegKey check;
        if (check.Open(k.Get(), child, KEY_READ) == ERROR_SUCCESS)
            break;
    }
    k.Close();
    RegDeleteKeyA(root, key.c_str());
}

bool RegistryFixture::KeyExists(HKEY root, const std::string& key)
{
    RegKey k;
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
