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
    // Names and texts that the ANSI code page cannot hold, through the wide calls: a new REG_SZ value
    // (the key, an 8-bit path, is created when missing), and a new subkey with its default value (right
    // below the root when parent is empty).
    void WideSz(HKEY root, const std::string& key, const std::wstring& value, const std::wstring& data);
    void WideKey(HKEY root, const std::string& parent, const std::wstring& name, const std::wstring& data);
    // From now on everyone may only read the key, as Windows keeps keys that only the system may change:
    // opening it for a change is refused, and so is deleting it while it has subkeys (Wine deletes a key
    // without subkeys whatever its security). Its own security comes back at the end.
    void ReadOnly(HKEY root, const std::string& key);
    // Removes a value now; it comes back at the end.
    void RemoveValue(HKEY root, const std::string& key, const std::string& value);
    // The part of a key path that is missing now goes at the end, whoever creates it (the code under test,
    // an import). Call before anything is created below it.
    void Claim(HKEY root, const std::string& key);

    // Removes a key tree now (also one this fixture did not make); it is not restored.
    static void RemoveKey(HKEY root, const std::string& key);
    static bool KeyExists(HKEY root, const std::string& key);
    static bool ValueExists(HKEY root, const std::string& key, const std::string& value);
    // The REG_SZ text of a value read through the wide call; false when it is missing or of another kind.
    static bool ReadWideSz(HKEY root, const std::wstring& key, const std::wstring& value, std::wstring& data);
    // Kind and bytes of a value; false when it is missing.
    static bool ReadRaw(HKEY root, const std::string& key, const std::string& value, DWORD& type, std::string& bytes);

private:
    // Records what undoing the creation of the key (and the change of the value) takes.
    void Remember(HKEY root, const std::string& key, const std::string* value);

    enum class Undo
    {
        RemoveKey,
        RemoveValue,
        RestoreValue,
        RemoveWideKey,
        RemoveWideValue,
        RestoreSecurity
    };
    struct Change
    {
        Undo undo;
        HKEY root;
        std::string key;
        std::string value;
        DWORD type; // what RestoreValue writes back
        std::string bytes; // and RestoreSecurity: the key's own security descriptor
        std::wstring wideKey; // the wide undo kinds name their key and value here
        std::wstring wideValue;
    };
    std::vector<Change> _changes;
};
