/*
 * Creates entries through the backing scratch folder but reports their paths through the mapped
 * drive letter.
 */
#include "tests/support/test_drive.h"

std::string TestDrive::File(const std::string& relative, const std::string& content) const
{
    _backing.File(relative, content);
    return Root() + relative;
}

std::string TestDrive::Folder(const std::string& relative) const
{
    _backing.Folder(relative);
    return Root() + relative;
}
