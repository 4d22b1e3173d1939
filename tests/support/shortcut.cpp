/*
 * Builds shortcut files through the shell's link object, in its ANSI or its wide form. It sets the
 * wanted fields, then saves through the object's IPersistFile interface. Each path releases what
 * it acquired and reports any failing step as false.
 */
#include "tests/support/shortcut.h"

#include "toolkit/win32.h"

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace
{

// Writes the link object's shortcut to the file.
bool SaveLink(IUnknown* link, const std::string& linkPath)
{
    IPersistFile* file = nullptr;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))))
        return false;
    wchar_t wide[MAX_PATH];
    // The path is converted with the ANSI code page; a path longer than MAX_PATH characters makes
    // the conversion return 0, and so the save is never tried.
    const bool ok = MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, wide, MAX_PATH) > 0 &&
                    SUCCEEDED(file->Save(wide, TRUE));
    file->Release();
    return ok;
}

} // namespace

bool MakeShortcut(const std::string& linkPath, const std::string& target, const std::string& arguments,
                  const std::string& workingDir, const std::string& description)
{
    IShellLinkA* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&link))))
        return false;
    bool ok = SUCCEEDED(link->SetPath(target.c_str()));
    // Empty optional fields are left unset rather than set to empty text, and once a step fails
    // the short-circuit skips every later setter and the save.
    if (!arguments.empty())
        ok = ok && SUCCEEDED(link->SetArguments(arguments.c_str()));
    if (!workingDir.empty())
        ok = ok && SUCCEEDED(link->SetWorkingDirectory(workingDir.c_str()));
    if (!description.empty())
        ok = ok && SUCCEEDED(link->SetDescription(description.c_str()));
    ok = ok && SaveLink(link, linkPath);
    link->Release();
    return ok;
}

bool MakeWideShortcut(const std::string& linkPath, const std::wstring& target)
{
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return false;
    bool ok = SUCCEEDED(link->SetPath(target.c_str()));
    ok = ok && SaveLink(link, linkPath);
    link->Release();
    return ok;
}
