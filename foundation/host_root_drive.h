#pragma once

// True for a drive (0 = A) whose root is the host's root folder, which Wine maps to a letter (usually
// Z:) and reports as a fixed drive: walking it would walk the whole host. Always false on Windows.
bool DriveIsHostRoot(int driveNumber);
