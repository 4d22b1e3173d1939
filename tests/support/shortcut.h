#pragma once
#include <string>

#include "foundation/program_scope.h" // ComScope

// Saves a shortcut through the shell's link object (COM must be initialised). False when it failed.
bool MakeShortcut(const std::string& linkPath, const std::string& target, const std::string& arguments = "",
                  const std::string& workingDir = "", const std::string& description = "");
// The same with a target in wide text, as a user of another script would have it.
bool MakeWideShortcut(const std::string& linkPath, const std::wstring& target);
