#pragma once
#include <map>
#include <string>
#include <utility>

#include "toolkit/win32.h"

// A key tree as it stands: "subkey path" ("" for the key itself) -> value name -> (kind, bytes).
using RegValues = std::map<std::string, std::pair<DWORD, std::string>>;
using RegTree = std::map<std::string, RegValues>;

// A missing key gives an empty tree.
RegTree SnapshotKey(HKEY root, const std::string& key);
