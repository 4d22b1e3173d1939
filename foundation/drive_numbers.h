#pragma once

// Drives are numbered from 0 (A) to 25 (Z).
constexpr int kDriveLetterCount = 26;
// The drive tables that the windows hand to the engines have one entry more, which no letter reaches.
constexpr int kDriveSlots = kDriveLetterCount + 1;
