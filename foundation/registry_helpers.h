#pragma once
#include <cstdint>
#include <string>

#include "toolkit/win32.h"

// One-shot operations on single keys and values. Keys are opened with full access; a key that cannot be
// opened so counts as missing. None of them shows a message or throws.

bool RegKeyExists(HKEY root, const std::string& key);
// The system reports the key not found; one that is there in any form, even one that cannot be opened, is
// not gone.
bool RegKeyGone(HKEY root, const std::string& key);
// A value name of the key begins with the prefix (letters compared without regard to case).
bool RegValuePrefixExists(HKEY root, const std::string& key, const std::string& prefix);
// The system reports the value (or its key) not found; one in a key that cannot be read is not gone.
bool RegValueGone(HKEY root, const std::string& key, const std::string& value);
// Deletes the key with all its subkeys; true only when the key is really gone (or never existed).
bool RegDeleteKeyChecked(HKEY root, const std::string& key);
// True only when the value is really gone (or never existed), also where its key refuses changes.
bool RegDeleteValueChecked(HKEY root, const std::string& key, const std::string& value);
bool RegValueEqualsInt(HKEY root, const std::string& key, const std::string& value, int32_t number);
// Text of a REG_SZ, REG_DWORD or binary value of at most four bytes; empty otherwise.
std::string RegReadStr(HKEY root, const std::string& key, const std::string& value);
// Writes into an existing value in its stored kind; true when it now reads as the text (a key that is
// not there reads as the empty text; one that refuses changes keeps its own).
bool RegWriteStrKeepType(HKEY root, const std::string& key, const std::string& value, const std::string& text);
int32_t RegReadInt(HKEY root, const std::string& key, const std::string& value);
// Creates the key when needed, writes in the value's stored kind (a new value is a REG_DWORD).
bool RegWriteIntKeepType(HKEY root, const std::string& key, const std::string& value, uint32_t number);
