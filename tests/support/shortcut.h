#pragma once
#include <string>

// Saves a shortcut through the shell's link object (COM must be initialised). False when it failed.
bool MakeShortcut(const std::string& linkPath, const std::string& target, const std::string& arguments = "",
                  const std::string& workingDir = "", const std::string& description = "");

// COM for the test's lifetime.
class ComScope
{
public:
    ComScope();
    ~ComScope();
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool _initialised = false;
};
