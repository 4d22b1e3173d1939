#pragma once
#include "toolkit/win32.h"

// The shell's folder-browse dialog as a person finds it: a dialog window of this process with the
// folder tree.
constexpr int kBrowseTreeId = 0x3741;
constexpr int kBrowseStatusId = 0x3743;

// The visible browse dialog of this process, or null.
HWND FindBrowseDialog();
