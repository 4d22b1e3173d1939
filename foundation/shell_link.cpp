#include "foundation/shell_link.h"

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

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

    WIN32_FIND_DATAA found{};
    buffer[0] = '\0';
    const HRESULT pathResult = link->GetPath(buffer, kBufferSize, &found, SLGP_UNCPRIORITY);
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
