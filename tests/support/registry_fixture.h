#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/win32.h"

// Seeds the test prefix's registry, for every test. Keys are created with their parents. When the fixture
// goes out of scope it undoes what it did, last first: the keys it created go with everything below them,
// the values it set in keys that were there before (such as Wine's own Run or Fonts keys) go, and a value
// it overwrote or removed gets its kind and bytes back.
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
    // Removes a value now; it comes back at the end.
    void RemoveValue(HKEY root, const std::string& key, const std::string& value);
    // The part of a key path that is missing now goes at the end, whoever creates it (the code under test,
    // an import). Call before anything is created below it.
    void Claim(HKEY root, const std::string& key);

    // Removes a key tree now (also one this fixture did not make); it is not restored.
    static void RemoveKey(HKEY root, const std::string& key);
    static bool KeyExists(HKEY root, const std::string& key);
    static bool ValueExists(HKEY root, const std::string& key, const std::string& value);
    // Kind and bytes of a value; false when it is missing.
    static bool ReadRaw(HKEY root, const std::string& key, const std::string& value, DWORD& type, std::string& bytes);

private:
    // Records what undoing the creation of the key (and the change of the value) takes.
    void Remember(HKEY root, const std::string& key, const std::string* value);

    enum class Undo
    {
        RemoveKey,
        RemoveValue,
        RestoreValue
    };
    struct Change
    {
        Undo undo;
        HKEY root;
        std::string key;
        std::string value;
        DWORD type; // what RestoreValue writes back
        std::string bytes;
    };
    std::vector<Change> _changes;
};
