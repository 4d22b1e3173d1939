/*
 * Carries out one-step reads, writes and deletions on single registry keys and values, and each
 * change ends by reading the result back. Reads pass through Read, which opens the key with full
 * access, takes the raw kind and bytes through RegKey and decodes them with DecodeRegValue. Writes
 * keep the value's stored kind: SetDword writes four little-endian bytes and SetText a
 * NUL-terminated REG_SZ. Deletions remove a key's tree deepest first, and success is then judged
 * by whether the system reports the key or value as not found.
 */
#include "foundation/registry_helpers.h"

#include <cstring>

#include "foundation/registry_key.h"
#include "foundation/registry_value.h"
#include "foundation/text_helpers.h"

namespace
{

// Reads the value; its decoding views data.
RegValue Read(HKEY root, const std::string& key, const std::string& value, std::string& data)
{
    RegKey k;
    DWORD type = REG_NONE;
    if (k.Open(root, key, KEY_ALL_ACCESS) != ERROR_SUCCESS || !k.QueryValue(value, type, data))
        return RegValue();
    // The returned RegValue's text is a view into data, so each caller keeps data alive in its own
    // scope while it uses the result.
    return DecodeRegValue(type, data);
}

bool SetValue(const RegKey& k, const std::string& value, DWORD type, const void* data, size_t size)
{
    return RegSetValueExA(k.Get(), value.c_str(), 0, type, static_cast<const BYTE*>(data),
                          static_cast<DWORD>(size)) == ERROR_SUCCESS;
}

bool SetDword(const RegKey& k, const std::string& value, DWORD type, uint32_t number)
{
    // Least significant byte first: 0x01020304 is stored as 04 03 02 01, the order DecodeRegValue
    // reads back, and REG_BINARY values get the same layout.
    unsigned char bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(number >> (8 * i));
    return SetValue(k, value, type, bytes, 4);
}

bool SetText(const RegKey& k, const std::string& value, const std::string& text)
{
    // The size counts the terminating NUL, so "ab" is stored as three bytes.
    return SetValue(k, value, REG_SZ, text.c_str(), text.size() + 1);
}

// Deepest first, so it works also where the system deletes only empty keys.
void DeleteTree(HKEY parent, const std::string& name, int depth)
{
    // Nothing at or below a level past 512 is deleted, so a key that deep stays and
    // RegDeleteKeyChecked then reports failure.
    if (depth > 512)
        return;
    {
        // This key is closed at the end of the enclosing block, before RegDeleteKeyA is asked to
        // remove it.
        RegKey k;
        if (k.Open(parent, name, KEY_ALL_ACCESS) == ERROR_SUCCESS)
        {
            std::string child;
            std::string listed;
            // Always take the first subkey: the list shrinks as we delete. A subkey that will not go is
            // stepped over so the loop ends. It is told by the list itself: a name holding a letter the code
            // page lacks reads with "?", and no look for the key by that name finds it.
            DWORD index = 0;
            while (k.EnumKey(index, child))
            {
                DeleteTree(k.Get(), child, depth + 1);
                if (k.EnumKey(index, listed) && listed == child)
                    ++index;
            }
        }
    }
    // Runs even when the open failed; its result is ignored, and callers judge success by looking
    // for the key afterwards.
    RegDeleteKeyA(parent, name.c_str());
}

} // namespace

bool RegKeyGone(HKEY root, const std::string& key)
{
    RegKey k;
    // Only ERROR_FILE_NOT_FOUND counts as gone; an open refused for lack of access means the key
    // is there.
    return k.Open(root, key, KEY_READ) == ERROR_FILE_NOT_FOUND;
}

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
    bool found = false;
    std::string name;
    // The loop does not stop at a match; it ends only when EnumValueName fails, at the end of the
    // list or on an error.
    for (DWORD i = 0; k.EnumValueName(i, name); ++i)
    {
        if (StartsWithNoCase(name, prefix))
            found = true;
    }
    return found;
}

bool RegDeleteKeyChecked(HKEY root, const std::string& key)
{
    // An empty path would name the root itself, so it is refused.
    if (key.empty())
        return false;
    DeleteTree(root, key, 0);
    return RegKeyGone(root, key);
}

bool RegValueGone(HKEY root, const std::string& key, const std::string& value)
{
    RegKey k;
    const LONG opened = k.Open(root, key, KEY_QUERY_VALUE);
    if (opened != ERROR_SUCCESS)
        return opened == ERROR_FILE_NOT_FOUND;
    // Null type and data pointers make this a pure existence check.
    return RegQueryValueExA(k.Get(), value.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_FILE_NOT_FOUND;
}

bool RegDeleteValueChecked(HKEY root, const std::string& key, const std::string& value)
{
    {
        RegKey k;
        if (k.Open(root, key, KEY_SET_VALUE) == ERROR_SUCCESS)
            RegDeleteValueA(k.Get(), value.c_str());
    }
    return RegValueGone(root, key, value);
}

bool RegValueEqualsInt(HKEY root, const std::string& key, const std::string& value, int32_t number)
{
    std::string data;
    int32_t stored = 0;
    // Text values count too: a REG_SZ holding a decimal text that TryStrToInt accepts compares by
    // its number.
    return RegValueInt(Read(root, key, value, data), stored) && stored == number;
}

std::string RegReadStr(HKEY root, const std::string& key, const std::string& value)
{
    std::string data;
    return RegValueText(Read(root, key, value, data));
}

int32_t RegReadInt(HKEY root, const std::string& key, const std::string& value)
{
    std::string data;
    int32_t number = 0;
    // A missing or non-numeric value reads as 0, the same as a stored 0.
    return RegValueInt(Read(root, key, value, data), number) ? number : 0;
}

bool RegWriteStrKeepType(HKEY root, const std::string& key, const std::string& value, const std::string& text)
{
    {
        RegKey k;
        if (k.Open(root, key, KEY_ALL_ACCESS) == ERROR_SUCCESS)
        {
            DWORD type = 0;
            std::string data;
            // A value that is missing is not created; the read-back below then sees the empty
            // text, so only an empty text passes.
            if (k.QueryValue(value, type, data))
            {
                int32_t number = 0;
                switch (type)
                {
                case REG_DWORD:
                case REG_BINARY:
                    // A text that is not a number leaves the value as it was, so the read-back
                    // passes only if it already reads as the text.
                    if (TryStrToInt(text, number))
                        SetDword(k, value, type, static_cast<uint32_t>(number));
                    break;
                case REG_SZ:
                    SetText(k, value, text);
                    break;
                // REG_EXPAND_SZ, REG_MULTI_SZ and any other kind are not written.
                default:
                    break;
                }
            }
        }
    }
    // Read back with read access alone: a key that refuses changes must not pass for an empty one.
    RegKey k;
    const LONG opened = k.Open(root, key, KEY_QUERY_VALUE);
    if (opened != ERROR_SUCCESS)
        return opened == ERROR_FILE_NOT_FOUND && text.empty();
    std::string now;
    ReadRegValueText(k.Get(), value.c_str(), now);
    // Texts are compared, so the text must equal the value as RegValueText prints it; a number
    // comes back in signed decimal, so "-1" written to a REG_DWORD stores FFFFFFFF and reads back
    // as "-1".
    return now == text;
}

bool RegWriteIntKeepType(HKEY root, const std::string& key, const std::string& value, uint32_t number)
{
    {
        RegKey k;
        // Create opens the key or makes it, missing parent keys included.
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
    // The number is compared as signed, as a REG_DWORD decodes: 4294967295 is checked as -1.
    return RegValueEqualsInt(root, key, value, static_cast<int32_t>(number));
}
