#include "toolkit/native_control.h"

#include <commctrl.h>

#include <utility>

namespace tk
{

namespace
{

// Child ids only need to be distinct among siblings; notifications are routed by window handle.
int gNextChildId = 1000;

// The common controls (up-down, track bar, tab control) exist only once registered.
void RegisterCommonControls()
{
    static const bool registered = [] {
        INITCOMMONCONTROLSEX init = {};
        init.dwSize = sizeof init;
        init.dwICC = ICC_WIN95_CLASSES;
        return InitCommonControlsEx(&init) != FALSE;
    }();
    (void)registered;
}

} // namespace

void NativeControl::CreateHandle()
{
    if (Handle() || !Parent() || !Parent()->Handle())
        return;
    RegisterCommonControls();
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WindowStyle();
    if (Visible())
        style |= WS_VISIBLE;
    if (!Enabled())
        style |= WS_DISABLED;
    HWND hwnd = CreateWindowExA(WindowExStyle(), WindowClass(), Caption().c_str(), style, Left(), Top(), Width(),
                                Height(), Parent()->Handle(),
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(gNextChildId++)),
                                GetModuleHandleA(nullptr), nullptr);
    if (!hwnd)
        return;
    AttachHandle(hwnd);
    ApplyFont();
    HandleCreated();
    CreateChildHandles();
}

void NativeControl::SetFocus()
{
    if (Handle())
        ::SetFocus(Handle());
}

void NativeControl::FontChanged()
{
    Control::FontChanged();
    ApplyFont();
}

void NativeControl::ApplyFont()
{
    if (!Handle())
        return;
    GdiObject<HFONT> font(CreateFontHandle(GetFont()));
    if (!font.IsOpen())
        return;
    SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
    // The control now draws with the new font, so the old one can go.
    _fontHandle = std::move(font);
}

} // namespace tk
