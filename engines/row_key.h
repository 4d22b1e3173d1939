#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The row text of the DLL and duplicate result lists: the upper-case file name, ":\", then the file's
// number in the search's file tables (MSVCRT.DLL:\17), or "X" for the header of a group (MSVCRT.DLL:\X).
// ":\" cannot occur in a file name, so the first one splits every row.

constexpr std::string_view kRowKeySeparator = ":\\";
constexpr std::string_view kHeaderTail = "X";

inline std::string FileRowKey(const std::string& upperName, int64_t fileNumber)
{
    return upperName + std::string(kRowKeySeparator) + std::to_string(fileNumber);
}

inline std::string HeaderRowKey(const std::string& upperName)
{
    return upperName + std::string(kRowKeySeparator) + std::string(kHeaderTail);
}

// The text before the first ":\" (the whole row when there is none).
inline std::string_view RowKeyName(std::string_view row)
{
    return row.substr(0, row.find(kRowKeySeparator));
}

// The text after the first ":\" (empty when there is none).
inline std::string_view RowKeyTail(std::string_view row)
{
    const size_t at = row.find(kRowKeySeparator);
    return at == std::string_view::npos ? std::string_view() : row.substr(at + kRowKeySeparator.size());
}

inline bool IsHeaderRow(std::string_view row)
{
    return RowKeyTail(row) == kHeaderTail;
}

// The file number of a file row; -1 for a header or a tail that is not a number.
inline int64_t RowFileNumber(std::string_view row)
{
    const std::string_view tail = RowKeyTail(row);
    if (tail.empty() || tail.size() > 18)
        return -1;
    int64_t n = 0;
    for (char c : tail)
    {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The verdict on one row of the useless-DLL list.
enum class DllVerdict : uint8_t
{
    None = 0,               // start value of every row, headers included
    SizeAndVersion = 1,     // same size and same version as the reference copy
    UnknownVersion = 2,     // the copy has no version information
    SameSize = 3,           // same size as the reference copy
    SameOrLowerVersion = 4, // same or lower version than the reference copy
    HigherVersion = 5,      // higher version than the reference copy; also the newest copy of an obsolete DLL
    InSystemFolder = 6,     // the copy lies in the Windows folder or in the system folder
};
