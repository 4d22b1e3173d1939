#pragma once
#include <string>

#include "tests/support/scratch_folder.h"

// Wine only: a drive of its own, whose root is a fresh folder on C:, so that a scan of whole drives sees
// nothing but what the test put there. Made as a link in the prefix's dosdevices folder (Wine 8 gives
// drives made with DefineDosDevice no file access) and removed with the object.
// Wine remembers a drive letter that a process once found missing, so the free letter is found on the
// host side, and a process makes one drive and keeps it (Clear() empties it between tests).
class TestDrive
{
public:
    TestDrive();
    ~TestDrive();
    TestDrive(const TestDrive&) = delete;
    TestDrive& operator=(const TestDrive&) = delete;

    // False where no drive could be made (not under Wine, or no free letter).
    bool Made() const { return _made; }
    // Drive number, 0 = A.
    int Number() const { return _letter - 'A'; }
    char Letter() const { return _letter; }
    // "T:\"
    std::string Root() const { return std::string(1, _letter) + ":\\"; }
    // Creates a file (and its folders) below the root; returns its full path as "T:\relative".
    std::string File(const std::string& relative, const std::string& content = "x") const;
    std::string Folder(const std::string& relative) const;
    // The same place seen through drive C.
    const std::string& BackingFolder() const { return _backing.Path(); }
    // Removes everything below the root.
    void Clear() const;

private:
    ScratchFolder _backing;
    std::string _unixLink;
    std::string _hostLink;
    char _letter = 0;
    bool _made = false;
};
