/*
 * Owns one HKEY, closed exactly once by Close, by move-assignment or by destruction, and reads
 * subkey names, value names and values through the wide registry calls, converting texts to 8-bit
 * with tk::WideToAnsi. Open and Create close any key held before they open another, so one RegKey
 * can be reused across several opens. ReadText goes through QueryRegValue and DecodeRegValue, the
 * same decoding the registry helpers use.
 */
#include "foundation/registry_key.h"

#include <utility>

#include "foundation/registry_value.h"
#include "toolkit/ansi_text.h"

RegKey& RegKey::operator=(RegKey&& other) noexcept
{
    // Without this check a self-move would close the very key it is meant to keep.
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
    // Closing first means no earlier key stays open under this object, whatever the open returns.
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
    // Cleared even when RegCloseKey fails, so the handle is never closed twice.
    _key = nullptr;
    return result;
}

HKEY RegKey::Release() noexcept
{
    // The destructor then has nothing to close.
    return std::exchange(_key, nullptr);
}

bool RegKey::EnumKey(DWORD index, std::string& name) const
{
    wchar_t buffer[1024];
    // The size is in characters and comes back as the name's length without its NUL; key names are
    // at most 255 characters.
    DWORD size = 1024;
    if (RegEnumKeyExW(_key, index, buffer, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    tk::WideToAnsi(std::wstring_view(buffer, size), name);
    return true;
}

bool RegKey::EnumValueName(DWORD index, std::string& name) const
{
    std::wstring buffer(16384, L'\0');
    // Value names are at most 16383 characters, so 16384 leaves room for the NUL.
    DWORD size = 16384;
    if (RegEnumValueW(_key, index, buffer.data(), &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    tk::WideToAnsi(std::wstring_view(buffer.data(), size), name);
    return true;
}

bool RegKey::QueryValue(const std::string& name, DWORD& type, std::string& data) const
{
    return QueryRegValue(_key, name.c_str(), type, data);
}

std::string RegKey::ReadText(const std::string& name) const
{
    DWORD type = REG_NONE;
    std::string data;
    if (!QueryValue(name, type, data))
        return std::string();
    const RegValue value = DecodeRegValue(type, data);
    // value.text views data, so it is copied before data leaves scope; a REG_EXPAND_SZ reads as
    // empty here.
    return value.kind == RegValueKind::Text ? std::string(value.text) : std::string();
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
    // Any other handle gives the empty text.
    return std::string();
}
