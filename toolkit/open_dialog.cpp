#include "toolkit/open_dialog.h"

#include "toolkit/win32.h"

#include <commdlg.h>

#include <algorithm>

#include "toolkit/form.h"

namespace tk
{

namespace
{

OpenDialog::Hook gHook;

// Room for many picked files: the names come back in one buffer.
constexpr size_t kBufferSize = 64 * 1024;

// The system wants the pairs separated and ended by NUL characters.
std::string SystemFilter(const std::string& filter)
{
    std::string out = filter;
    for (char& c : out)
    {
        if (c == '|')
            c = '\0';
    }
    if (out.empty() || out.back() != '\0')
        out += '\0';
    out += '\0';
    return out;
}

// With several files the buffer holds the folder, then each name, each ended by NUL; with one file
// it holds that file's full path.
std::vector<std::string> PickedFiles(const std::vector<char>& buffer)
{
    std::vector<std::string> parts;
    size_t at = 0;
    while (at < buffer.size() && buffer[at] != '\0')
    {
        std::string part(&buffer[at]);
        at += part.size() + 1;
        parts.push_back(std::move(part));
    }
    if (parts.size() <= 1)
        return parts;
    std::string folder = parts.front();
    // The last character, not the last byte: that may be the second of a two-byte character (表 ends in 0x5C).
    const char* end = folder.c_str() + folder.size();
    const char* last = CharPrevA(folder.c_str(), end);
    if (!folder.empty() && (*last != '\\' || last + 1 != end))
        folder += '\\';
    std::vector<std::string> files;
    for (size_t i = 1; i < parts.size(); ++i)
        files.push_back(folder + parts[i]);
    return files;
}

} // namespace

void OpenDialog::SetHook(Hook hook)
{
    gHook = std::move(hook);
}

void OpenDialog::SetFiles(std::vector<std::string> files)
{
    _files = std::move(files);
    FileName = _files.empty() ? std::string() : _files.front();
}

bool OpenDialog::Execute()
{
    _files.clear();
    if (gHook)
    {
        const bool picked = gHook(*this);
        if (!picked)
            _files.clear();
        return picked && !_files.empty();
    }

    std::vector<char> buffer(kBufferSize, '\0');
    FileName.copy(buffer.data(), std::min(FileName.size(), buffer.size() - 2));
    const std::string filter = SystemFilter(Filter);

    OPENFILENAMEA ofn{};
    // The size of the record that Windows 95 and NT 4 know.
    ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    ofn.hwndOwner = GetActiveWindow();
    if (!ofn.hwndOwner && Form::MainForm())
        ofn.hwndOwner = Form::MainForm()->Handle();
    ofn.lpstrFilter = Filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ofn.lpstrTitle = Title.empty() ? nullptr : Title.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR;
    if (AllowMultiSelect)
        ofn.Flags |= OFN_ALLOWMULTISELECT;
    if (PathMustExist)
        ofn.Flags |= OFN_PATHMUSTEXIST;
    if (FileMustExist)
        ofn.Flags |= OFN_FILEMUSTEXIST;
    if (ReadOnlyChecked)
        ofn.Flags |= OFN_READONLY;

    if (!GetOpenFileNameA(&ofn))
        return false;
    ReadOnlyChecked = (ofn.Flags & OFN_READONLY) != 0;
    SetFiles(PickedFiles(buffer));
    return !_files.empty();
}

} // namespace tk
