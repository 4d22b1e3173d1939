/*
 * Decides whether WOW64 tests apply, turning an expected but absent WOW64 into a failure. It also
 * places files that are removed afterwards only when they were written.
 */
#include "tests/support/wow64.h"

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "foundation/wow64_redirection.h"
#include "toolkit/win32.h"

bool Wow64TestApplies()
{
    if (RunsUnderWow64())
        return true;
    if (std::getenv("KLARBO_EXPECT_WOW64"))
        ADD_FAILURE() << "the win64 run expects a 32-bit process on 64-bit Windows";
    return false;
}

PlacedFile::PlacedFile(const std::string& path, const std::string& content) : _path(path)
{
    std::ofstream out(path, std::ios::binary);
    out << content;
    // A failed open or write leaves _made false, so the destructor never deletes a file it did not
    // make.
    _made = static_cast<bool>(out);
}

PlacedFile::~PlacedFile()
{
    if (_made)
        DeleteFileA(_path.c_str());
}

std::string Native64SystemDir()
{
    return NativeSystemPath(ReportedSystemDir(), ReportedSystemDir(), true);
}
