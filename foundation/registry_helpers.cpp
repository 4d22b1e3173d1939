#include "foundation/registry_helpers.h"

#include <cstring>

#include "foundation/registry_key.h"
#include "foundation/text_helpers.h"

namespace
{

// A value read in the form the helpers understand.
struct ReadValue
{
    bool exists = false;
    DWORD type = REG_NONE;
    std::string data;
};

ReadValue Read(HKEY root, const std::string& key, const std::string& value)
{
    ReadValue result;
    RegKey k;
    if (k.Open(root, key, KEY_ALL_ACCESS) != ERROR_SUCCESS)
        return result;
    result.exists = k.QueryValue(value, result.type, result.data);
    return result;
}

int32_t LittleEndian(const std::string& bytes)
{
    uint32_t n = 0;
    for (size_t i = 0; i < bytes.size() && i < 4; ++i)
        n |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return static_cast<int32_t>(n);
}

// The number a value holds, when it holds one that the helpers convert.
bool AsInt(const ReadValue& v, int32_t& number)
{
    if (!v.exists)
        return false;
    switch (v.type)
    {
    case REG_DWORD:
        number = LittleEndian(v.data);
        return true;
    case REG_SZ:
    {
        std::string text = v.data;
        const size_t nul = text.find('\0');
        if (nul != std::string::npos)
            text.resize(nul);
        return TryStrToInt(text, number);
    }
    case REG_BINARY:
        if (v.data.size() > 4)
            return false;
        number = LittleEndian(v.data);
        return true;
    default:
        return false;
    }
}

bool SetValue(const RegKey& k, const std::string& value, DWORD type, const void* data, size_t size)
{
    return RegSetValueExA(k.Get(), value.c_str(), 0, type, static_cast<const BYTE*>(data),
                          static_cast<DWORD>(size)) == ERROR_SUCCESS;
}

bool SetDword(const RegKey& k, const std::string& value, DWORD type, uint32_t number)
{
    unsigned char bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(number >> (8 * i));
    return SetValue(k, value, type, bytes, 4);
}

bool SetText(const RegKey& k, const std::string& value, const std::string& text)
{
    return SetValue(k, value, REG_SZ, text.c_str(), text.size() + 1);
}

// Deepest first, so it works also where the system deletes only empty keys.
void DeleteTree(HKEY parent, const std::string& name, int depth)
{
    if (depth > 512)
        return;
    {
        RegKey k;
        if (k.Open(parent, name, KEY_ALL_ACCESS) == ERROR_SUCCESS)
        {
            std::string child;
            // Always take the first subkey: the list shrinks as we delete. A subkey that will not go is
            // stepped over so the loop ends.
            DWORD index = 0;
            while (k.EnumKey(index, child))
            {
                DeleteTree(k.Get(), child, depth + 1);
                RegKey check;
                if (check.Open(k.Get(), child, KEY_READ) != ERROR_FILE_NOT_FOUND)
                    ++index;
            }
        }
    }
    RegDeleteKeyA(parent, name.c_str());
}

// Present in any form, also one that full access cannot open.
bool KeyPresent(HKEY root, const std::string& key)
{
    RegKey k;
    return k.Open(root, key, KEY_READ) != ERROR_FILE_NOT_FOUND;
}

} // namespace

bool RegKeyExists(HKEY root, const std::string& key)
{
    RegKey k;
    return k.Open(root, key, KEY_ALL_ACCESS) == ERROR_SUCCESS;
}

bool RegValuePrefixExists(HKEY root, const std::string& key, const std::string& prefix)
{
    RegKey k;
    if (k.Open(root, key, KEY_ALL_ACCESS) != ERROR_SUCCESS)
        return false;
    const std::string upperPrefix = UpperCase(prefix);
    bool found = false;
    std::string name;
    for (DWORD i = 0; k.EnumValueName(i, name); ++i)
    {
        if (name.size() >= prefix.size() && UpperCase(name.substr(0, prefix.size())) == upperPrefix)
            found = true;
    }
    return found;
}

bool RegDeleteKeyChecked(HKEY root, const std::string& key)
{
    if (key.empty())
        return false;
    DeleteTree(root, key, 0);
    return !KeyPresent(root, key);
}

bool RegDeleteValueChecked(HKEY root, const std::string& key, const std::string& value)
{
    RegKey k;
    if (k.Open(root, key, KEY_ALL_ACCESS) != ERROR_SUCCESS)
        return true;
    RegDeleteValueA(k.Get(), value.c_str());
    DWORD type = 0;
    std::string data;
    return !k.QueryValue(value, type, data);
}

bool RegValueEqualsInt(HKEY root, const std::string& key, const std::string& value, int32_t number)
{
    int32_t stored = 0;
    return AsInt(Read(root, key, value), stored) && stored == number;
}

std::string RegReadStr(HKEY root, const std::string& key, const std::string& value)
{
    const ReadValue v = Read(root, key, value);
    if (!v.exists)
        return std::string();
    if (v.type == REG_SZ)
    {
        const size_t nul = v.data.find('\0');
        return nul == std::string::npos ? v.data : v.data.substr(0, nul);
    }
    if (v.type == REG_DWORD || (v.type == REG_BINARY && v.data.size() <= 4))
        return IntToStr(LittleEndian(v.data));
    return std::string();
}

int32_t RegReadInt(HKEY root, const std::string& key, const std::string& value)
{
    int32_t number = 0;
    return AsInt(Read(root, key, value), number) ? number : 0;
}

bool RegWriteStrKeepType(HKEY root, const std::string& key, const std::string& value, const std::string& text)
{
    {
        RegKey k;
        if (k.Open(root, key, KEY_ALL_ACCESS) == ERROR_SUCCESS)
        {
            DWORD type = 0;
            std::string data;
            if (k.QueryValue(value, type, data))
            {
                int32_t number = 0;
                switch (type)
                {
                case REG_DWORD:
                case REG_BINARY:
                    if (TryStrToInt(text, number))
                        SetDword(k, value, type, static_cast<uint32_t>(number));
                    break;
                case REG_SZ:
                    SetText(k, value, text);
                    break;
                default:
                    break;
                }
            }
        }
    }
    return RegReadStr(root, key, value) == text;
}

bool RegWriteIntKeepType(HKEY root, const std::string& key, const std::string& value, uint32_t number)
{
    {
        RegKey k;
        if (k.Create(root, key, KEY_ALL_ACCESS) != ERROR_SUCCESS)
            return false;
        DWORD type = 0;
        std::string data;
        if (!k.QueryValue(value, type, data))
            SetDword(k, value, REG_DWORD, number);
        else if (type == REG_DWORD || type == REG_BINARY)
            SetDword(k, value, type, number);
        else if (type == REG_SZ)
            SetText(k, value, std::to_string(number));
    }
    return RegValueEqualsInt(root, key, value, static_cast<int32_t>(number));
}
