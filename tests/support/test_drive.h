#pragma once
#include <string>

#include "tests/support/mapped_drive.h"
#include "tests/support/scratch_folder.h"

// A drive of a test's own, whose root is a fresh folder on C:, so that a scan of whole drives sees
// nothing but what the test put there: TestDrive drive('D'). Unmapped and removed with the object.
class TestDrive
{
public:
    // letter: the drive to map, whose root must not be there.
    explicit TestDrive(char letter) : _drive(letter, _backing.Path()) {}
    // The first free letter from P to Y.
    TestDrive() : _drive(_backing.Path()) {}
    TestDrive(const TestDrive&) = delete;
    TestDrive& operator=(const TestDrive&) = delete;

    bool Ok() const { return _drive.Ok(); }
    // Why the drive could not be made, for a test's message.
    std::string Failure() const { return _drive.Failure(); }
    char Letter() const { return _drive.Letter(); }
    // Drive number, 0 = A.
    int DriveNumber() const { return _drive.DriveNumber(); }
    // "D:\"
    std::string Root() const { return _drive.Root(); }
    // Creates a file (and its folders) below the root; returns its full path as "D:\relative".
    std::string File(const std::string& relative, const std::string& content = "x") const;
    std::string Folder(const std::string& relative) const;
    // The same place seen through drive C.
    const std::string& BackingFolder() const { return _backing.Path(); }

private:
    ScratchFolder _backing;
    MappedDrive _drive;
};
