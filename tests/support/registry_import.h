#pragma once
#include <string>

// The system's registry editor, in the Windows folder.
std::string SystemRegistryEditorPath();

// Imports a .reg file with the system's registry editor, silently, and waits for it to end.
void ImportRegFile(const std::string& path);
