#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engines/result_set.h"
#include "tests/support/registry_fixture.h"
#include "tests/support/test_drive.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"
#include "toolkit/win32.h"

// Scanners run on windowless labels and view, with the pump on every call, and with link checks on
// drive D: only, which maps the scratch folder: the prefix's own entries name C: and are not checked.
class ScannerTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // "D:\" followed by the relative path; the file (or folder) is made on the drive.
    std::string DFile(const std::string& relative);
    std::string DFolder(const std::string& relative);

    tk::Label phase;
    tk::Label item;
    tk::ListView view;
    TestDrive drive{'D'};
    RegistryFixture reg;
};

// The rows of a set whose text in list `list` begins with `prefix` (letters in any case), each as its
// texts in list order.
std::vector<std::vector<std::string>> RowsWhere(const ScanResultSet& set, int list, const std::string& prefix);
std::vector<std::string> Row(std::initializer_list<std::string> texts);
// The count line of a completed category: "1 Item" or the count and "Items".
std::string CountLine(const ScanResultSet& set);
// The image indexes of the view's items, in order.
std::vector<int> ImageIndexes(const tk::ListView& view);
