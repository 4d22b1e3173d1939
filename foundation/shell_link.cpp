#include "foundation/shell_link.h"

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstring>

#include "toolkit/ansi_text.h"
#include "toolkit/message_dialog.h"

namespace
{

// Releases a COM interface when it leaves scope.
template <typename T>
class ComRef
{
public:
    ComRef() = default;
    ~ComRef()
    {
        if (_p)
            _p->Release();
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    T* operator->() const { return _p; }
    T** Out() { return &_p; }
    void** OutVoid() { return reinterpret_cast<void**>(&_p); }

private:
    T* _p = nullptr;
};

constexpr int kBufferSize = 260;

} // namespace

void TShellLink::SetUpdate(bool)
{
    LoadLink(_path);
    _update = true;
}

void TShellLink::Complain(const char* text) const
{
    if (_quiet)
        return;
    tk::MessageRequest request;
    request.text = text;
    request.caption = "!! Error !!";
    request.kind = tk::DialogKind::Error;
    request.buttons = tk::DialogButtons::Ok;
    tk::ShowMessageDialog(request);
}

void TShellLink::LoadLink(const std::string& path)
{
    _success = false;
    ComRef<IShellLinkA> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.OutVoid())))
        return;
    ComRef<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.OutVoid())))
        return;

    wchar_t wide[kBufferSize];
    // A path that does not fit is refused rather than cut short into another file's name.
    const bool converted =
        path.size() <= 254 &&
        MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, kBufferSize) > 0;
    if (!converted || FAILED(file->Load(wide, STGM_READ)))
    {
        Complain("File not found (or not link)");
        return;
    }

    char buffer[kBufferSize];
    auto text = [&buffer](HRESULT hr, std::string& field) {
        // S_FALSE: the shortcut holds no such value.
        buffer[kBufferSize - 1] = '\0';
        field = hr == S_OK ? std::string(buffer) : std::string();
        return SUCCEEDED(hr);
    };

    buffer[0] = '\0';
    if (!text(link->GetWorkingDirectory(buffer, kBufferSize), _workingDir))
        Complain("Error in get WD");

    // The target through the wide interface: the 8-bit one gives a letter the code page lacks as a
    // look-alike ("C:\App" for "C:\Āpp"), which names another file or none; tk::WideToAnsi gives "?".
    ComRef<IShellLinkW> wideLink;
    WIN32_FIND_DATAW found{};
    HRESULT pathResult = E_NOINTERFACE;
    if (SUCCEEDED(link->QueryInterface(IID_IShellLinkW, wideLink.OutVoid())))
    {
        wchar_t widePath[kBufferSize];
        widePath[0] = L'\0';
        pathResult = wideLink->GetPath(widePath, kBufferSize, &found, SLGP_UNCPRIORITY);
        widePath[kBufferSize - 1] = L'\0';
        // A path whose 8-bit form does not fit reads as "?", which names no file, rather than cut short.
        const int written = tk::WideToAnsi(widePath, static_cast<int>(wcslen(widePath)), buffer, kBufferSize - 1);
        std::strcpy(buffer + (written >= 0 ? written : 0), written >= 0 ? "" : "?");
        // Wine keeps only the target's 8-bit form (look-alikes too); its item list still names it exactly.
        PIDLIST_ABSOLUTE items = nullptr;
        if (pathResult == S_OK && SUCCEEDED(wideLink->GetIDList(&items)) && items)
        {
            wchar_t itemPath[MAX_PATH];
            char itemAnsi[kBufferSize];
            if (SHGetPathFromIDListW(items, itemPath))
            {
                const int length = tk::WideToAnsi(itemPath, static_cast<int>(wcslen(itemPath)), itemAnsi,
                                                  kBufferSize - 1);
                if (length < 0)
                    std::strcpy(buffer, "?");
                else if (std::memchr(itemAnsi, '?', static_cast<size_t>(length)))
                {
                    std::memcpy(buffer, itemAnsi, static_cast<size_t>(length));
                    buffer[length] = '\0';
                }
            }
            CoTaskMemFree(items);
        }
    }
    if (text(pathResult, _target))
        _isDir = pathResult == S_OK && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    else
    {
        _isDir = false;
        Complain("Error in get GP");
    }

    buffer[0] = '\0';
    if (!text(link->GetDescription(buffer, kBufferSize), _description))
        Complain("Error in get DE");
    buffer[0] = '\0';
    if (!text(link->GetArguments(buffer, kBufferSize), _arguments))
        Complain("Error in get AR");

    _path = path;
    _success = true;
}
