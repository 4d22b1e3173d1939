#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/win32.h"

// Seeds the test prefix's registry. Keys are created with their parents; what a fixture made is removed
// again when it goes out of scope: the keys it created, and the values it set in keys that were there
// before (such as Wine's own Run or Fonts keys), which stay.
class RegistryFixture
{
public:
    RegistryFixture() = default;
    ~RegistryFixture();
    RegistryFixture(const RegistryFixture&) = delete;
    RegistryFixture& operator=(const RegistryFixture&) = delete;

    void Key(HKEY root, const std::string& key);
    void Sz(HKEY root, const std::string& key, const std::string& value, const std::string& data);
    void ExpandSz(HKEY root, const std::string& key, const std::string& value, const std::string& data);
    void Dword(HKEY root, const std::string& key, const std::string& value, uint32_t data);
    void Binary(HKEY root, const std::string& key, const std::string& value, const std::vector<uint8_t>& data);
    // Strings are joined with NULs and end with two.
    void MultiSz(HKEY root, const std::string& key, const std::string& value, const std::vector<std::string>& data);
    // Any kind, raw bytes.
    void Raw(HKEY root, const std::string& key, const std::string& value, DWORD type, const std::string& bytes);

    // Removes a key tree now (also one this fixture did not make); it is not restored.
    static void RemoveKey(HKEY root, const std::string& key);
    static bool KeyExists(HKEY root, const std::string& key);
    static bool ValueExists(HKEY root, const std::string& key, const std::string& value);
    // Kind and bytes of a value; false when it is missing.
    static bool ReadRaw(HKEY root, const std::string& key, const std::string& value, DWORD& type, std::string& bytes);

private:
    // Records what undoing the creation of the key (and of the value) takes.
    void Remember(HKEY root, const std::string& key, const std::string* value);

    struct Made
    {
        HKEY root;
        std::string key;
        bool wholeKey;
        std::string value;
    };
    std::vector<Made> _made;
};
