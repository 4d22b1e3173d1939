#pragma once
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engines/result_set.h"
#include "tests/support/scratch_folder.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"
#include "toolkit/win32.h"

// Seeds keys and values into keys that may belong to the prefix: only what it created is removed
// again, keys deepest first, and values it set in keys that were there before.
class SeededRegistry
{
public:
    SeededRegistry() = default;
    ~SeededRegistry();
    SeededRegistry(const SeededRegistry&) = delete;
    SeededRegistry& operator=(const SeededRegistry&) = delete;

    void Key(HKEY root, const std::string& key);
    void Sz(HKEY root, const std::string& key, const std::string& value, const std::string& data);
    void Raw(HKEY root, const std::string& key, const std::string& value, DWORD type, const std::string& bytes);

private:
    std::vector<std::pair<HKEY, std::string>> _keys;
    std::vector<std::tuple<HKEY, std::string, std::string>> _values;
};

// Wine only: a drive letter that names a folder, for every process of the prefix, until it is dropped
// again. Wine 8 gives a DefineDosDevice name no file access, so the prefix's mount manager makes the
// drive, as Wine's configuration program does.
class MountedTestDrive
{
public:
    // folder: an existing, empty folder that the test owns.
    MountedTestDrive(char letter, const std::string& folder);
    ~MountedTestDrive();
    MountedTestDrive(const MountedTestDrive&) = delete;
    MountedTestDrive& operator=(const MountedTestDrive&) = delete;
    // The letter shows the folder.
    bool Shows() const { return _shows; }

private:
    bool Define(const std::string& unixPath);
    char _letter;
    bool _mapped = false;
    bool _shows = false;
};

// Scanners run on windowless labels and view, with the pump on every call, and with link checks on
// drive D: only, which maps the scratch folder: the prefix's own entries name C: and are not checked.
class ScannerTest : public ::testing::Test
{
protected:
    ScannerTest();
    void SetUp() override;
    void TearDown() override;

    // "D:\" followed by the relative path; the file (or folder) is made in the scratch folder.
    std::string DFile(const std::string& relative);
    std::string DFolder(const std::string& relative);

    tk::Label phase;
    tk::Label item;
    tk::ListView view;
    ScratchFolder scratch;
    MountedTestDrive drive;
    SeededRegistry reg;
};

// The rows of a set whose text in list `list` begins with `prefix` (letters in any case), each as its
// texts in list order.
std::vector<std::vector<std::string>> RowsWhere(const ScanResultSet& set, int list, const std::string& prefix);
std::vector<std::string> Row(std::initializer_list<std::string> texts);
// The count line of a completed category: "1 Item" or the count and "Items".
std::string CountLine(const ScanResultSet& set);
// The image indexes of the view's items, in order.
std::vector<int> ImageIndexes(const tk::ListView& view);
