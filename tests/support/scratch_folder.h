#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A folder for one test, made fresh and removed with all its contents when the test ends.
class ScratchFolder
{
public:
    // parent: an existing folder without trailing backslash, for example "C:" or "D:".
    explicit ScratchFolder(const std::string& parent = "C:");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return _path; }
    // Creates a file (and its folders) below the scratch folder; returns its full path.
    std::string File(const std::string& relative, const std::string& content = "x") const;
    std::string Folder(const std::string& relative) const;

private:
    std::string _path;
};

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
// Removes a folder tree for good (tests only).
void RemoveTree(const std::string& path);
// The names of the entries of a folder that match a pattern ("*.reg"), as the system lists them.
std::vector<std::string> FilesIn(const std::string& folder, const std::string& pattern);
// A file of the given size whose blocks the host need not allocate; false when it could not be made.
bool MakeSizedFile(const std::string& path, int64_t size);
