#include "foundation/registry_key.h"

RegKey& RegKey::operator=(RegKey&& other) noexcept
{
    if (this != &other)
    {
        Close();
        _key = other._key;
        other._key = nullptr;
    }
    return *this;
}

LONG RegKey::Open(HKEY root, const std::string& path, REGSAM access)
{
    Close();
    return RegOpenKeyExA(root, path.c_str(), 0, access, &_key);
}

LONG RegKey::Create(HKEY root, const std::string& path, REGSAM access)
{
    Close();
    return RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &_key,
                           nullptr);
}

LONG RegKey::Close()
{
    if (!_key)
        return ERROR_SUCCESS;
    const LONG result = RegCloseKey(_key);
    _key = nullptr;
    return result;
}

bool RegKey::EnumKey(DWORD index, std::string& name) const
{
    char buffer[1024];
    DWORD size = sizeof buffer;
    if (RegEnumKeyExA(_key, index, buffer, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    name.assign(buffer, size);
    return true;
}

bool RegKey::EnumValueName(DWORD index, std::string& name) const
{
    char buffer[16384];
    DWORD size = sizeof buffer;
    if (RegEnumValueA(_key, index, buffer, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    name.assign(buffer, size);
    return true;
}

bool RegKey::QueryValue(const std::string& name, DWORD& type, std::string& data) const
{
    DWORD size = 0;
    if (RegQueryValueExA(_key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return false;
    data.assign(size, '\0');
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        DWORD got = static_cast<DWORD>(data.size());
        const LONG result = RegQueryValueExA(_key, name.c_str(), nullptr, &type,
                                             reinterpret_cast<BYTE*>(data.data()), &got);
        if (result == ERROR_SUCCESS)
        {
            data.resize(got);
            return true;
        }
        if (result != ERROR_MORE_DATA)
            return false;
        data.assign(got, '\0');
    }
    return false;
}

std::string RegKey::ReadText(const std::string& name) const
{
    DWORD type = 0;
    std::string data;
    if (!QueryValue(name, type, data) || type != REG_SZ)
        return std::string();
    const size_t nul = data.find('\0');
    if (nul != std::string::npos)
        data.resize(nul);
    return data;
}

std::string RootKeyName(HKEY root)
{
    if (root == HKEY_CLASSES_ROOT)
        return "HKEY_CLASSES_ROOT";
    if (root == HKEY_CURRENT_USER)
        return "HKEY_CURRENT_USER";
    if (root == HKEY_LOCAL_MACHINE)
        return "HKEY_LOCAL_MACHINE";
    if (root == HKEY_USERS)
        return "HKEY_USERS";
    if (root == HKEY_CURRENT_CONFIG)
        return "HKEY_CURRENT_CONFIG";
    return std::string();
}
