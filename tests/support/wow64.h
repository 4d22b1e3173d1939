#pragma once
#include <string>

// Tests of a 32-bit program on 64-bit Windows apply only there. The scripts' win64 run sets
// KLARBO_EXPECT_WOW64, so that a run which is not under WOW64 fails instead of passing by skipping.
// Use: if (!Wow64TestApplies()) GTEST_SKIP() << "not under WOW64";
bool Wow64TestApplies();

// A file made for one test at a full path (through the Sysnative alias for the 64-bit system folder),
// removed again when the test ends.
class PlacedFile
{
public:
    PlacedFile(const std::string& path, const std::string& content);
    ~PlacedFile();
    PlacedFile(const PlacedFile&) = delete;
    PlacedFile& operator=(const PlacedFile&) = delete;
    bool Made() const { return _made; }

private:
    std::string _path;
    bool _made = false;
};

// The 64-bit system folder as a 32-bit process reaches it ("C:\windows\Sysnative").
std::string Native64SystemDir();
