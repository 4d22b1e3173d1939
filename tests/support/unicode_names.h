#pragma once
#include <string>
#include <utility>
#include <vector>

#include "toolkit/win32.h"

// Names that the ANSI code page cannot hold, made through the wide calls as a user of another script
// would have them. The 8-bit calls see each such character as "?".

// The 8-bit text in wide form (code page conversion).
std::wstring Widen(const std::string& text);

// Creates a file named by a wide name in an existing folder (8-bit path, no trailing backslash); false
// when it could not be made.
bool MakeUnicodeFile(const std::string& folder, const std::wstring& name, const std::string& content = "x");
bool MakeUnicodeFolder(const std::string& folder, const std::wstring& name);
bool UnicodeFileExists(const std::string& folder, const std::wstring& name);

// Registry values and keys with wide names or texts; removed again when the object goes.
class UnicodeRegistrySeed
{
public:
    UnicodeRegistrySeed() = default;
    ~UnicodeRegistrySeed();
    UnicodeRegistrySeed(const UnicodeRegistrySeed&) = delete;
    UnicodeRegistrySeed& operator=(const UnicodeRegistrySeed&) = delete;

    // A REG_SZ value; the key (8-bit path, created when missing) must stay after this object goes.
    void Sz(HKEY root, const std::string& key, const std::wstring& value, const std::wstring& data);
    // A new subkey of an existing key, removed with everything below it; its default value is data.
    void Key(HKEY root, const std::string& parent, const std::wstring& name, const std::wstring& data);

    // The REG_SZ text of a value; false when it is missing or of another kind.
    static bool ReadSz(HKEY root, const std::wstring& key, const std::wstring& value, std::wstring& data);

private:
    std::vector<std::pair<HKEY, std::pair<std::wstring, std::wstring>>> _values;
    std::vector<std::pair<HKEY, std::wstring>> _keys;
};
