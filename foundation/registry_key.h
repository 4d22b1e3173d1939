#pragma once
#include <string>

#include "toolkit/win32.h"

// An open registry key that closes itself.
class RegKey
{
public:
    RegKey() = default;
    ~RegKey() { Close(); }
    RegKey(RegKey&& other) noexcept : _key(other._key) { other._key = nullptr; }
    RegKey& operator=(RegKey&& other) noexcept;
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;

    [[nodiscard]] LONG Open(HKEY root, const std::string& path, REGSAM access);
    [[nodiscard]] LONG Create(HKEY root, const std::string& path, REGSAM access);
    LONG Close();
    HKEY Get() const { return _key; }
    bool IsOpen() const { return _key != nullptr; }
    // The caller closes the key from now on.
    [[nodiscard]] HKEY Release() noexcept;

    // Name of subkey or value number index; false at the end of the list or on an error.
    bool EnumKey(DWORD index, std::string& name) const;
    bool EnumValueName(DWORD index, std::string& name) const;
    // The stored kind and bytes of a value; false when the value is missing or unreadable.
    bool QueryValue(const std::string& name, DWORD& type, std::string& data) const;
    // A REG_SZ value up to its first NUL; empty when missing or of another kind.
    std::string ReadText(const std::string& name) const;

private:
    HKEY _key = nullptr;
};

// The root's name as the registry editor writes it ("HKEY_LOCAL_MACHINE").
std::string RootKeyName(HKEY root);
