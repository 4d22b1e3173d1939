/*
 * Controls form a parent tree separate from ownership. Each control keeps its caption, visibility,
 * enabled state, bounds and font in fields, pushes changes to its window when it has one, then
 * calls Changed. A window is linked back to its Control by a property set in AttachHandle and read
 * by FromHandle. While _parentFont is set, the font is taken from the parent chain.
 */
#include "toolkit/control.h"

#include <algorithm>

#include "toolkit/application.h"
#include "toolkit/handles.h"

namespace tk
{

namespace
{

const char* const kControlProp = "tk.Control";

const Font& DefaultFont()
{
    static const Font font;
    return font;
}

} // namespace

HFONT CreateFontHandle(const Font& font)
{
    const WindowDc screen(nullptr);
    // Converts points to pixels: 9 points at 96 dpi gives -MulDiv(9, 96, 72) = -12. A negative
    // height asks for that character height. Without a screen context, 96 dpi is used.
    const int dpi = screen.IsOpen() ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 96;
    LOGFONTA lf{};
    lf.lfHeight = -MulDiv(font.Size, dpi, 72);
    lf.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    // The face name is cut to fit LF_FACESIZE, terminator included.
    lstrcpynA(lf.lfFaceName, font.Name.c_str(), LF_FACESIZE);
    return CreateFontIndirectA(&lf);
}

Control::~Control()
{
    Application::Instance().ForgetControl(this);
    // Children are not destroyed; they only lose their parent pointer.
    for (Control* child : _controls)
        child->_parent = nullptr;
    _controls.clear();
    if (_parent)
    {
        auto& siblings = _parent->_controls;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // The window itself is left alone; only the property is removed, so FromHandle no longer maps
    // it to this object.
    if (_handle)
        RemovePropA(_handle, kControlProp);
}

void Control::SetCaption(const std::string& text)
{
    _caption = text;
    if (_handle)
        SetWindowTextA(_handle, _caption.c_str());
    Changed();
}

void Control::SetVisible(bool visible)
{
    _visible = visible;
    if (_handle)
        ShowWindow(_handle, visible ? SW_SHOWNA : SW_HIDE);
    Changed();
}

void Control::SetEnabled(bool enabled)
{
    _enabled = enabled;
    if (_handle)
        EnableWindow(_handle, enabled ? TRUE : FALSE);
    Changed();
}

void Control::SetBounds(int left, int top, int width, int height)
{
    _left = left;
    _top = top;
    _width = width;
    _height = height;
    if (_handle)
        MoveWindow(_handle, left, top, width, height, TRUE);
    Changed();
}

// Unlike SetBounds, this neither moves the window nor calls Changed.
void Control::StoreBounds(int left, int top, int width, int height)
{
    _left = left;
    _top = top;
    _width = width;
    _height = height;
}

void Control::SetParent(Control* parent)
{
    if (parent == _parent)
        return;
    if (_parent)
    {
        auto& siblings = _parent->_controls;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    _parent = parent;
    if (!_parent)
        return;
    _parent->_controls.push_back(this);
    // A new parent can bring a different inherited font.
    if (_parentFont)
        FontChanged();
    // If the parent already has a window, the child's window is made now; otherwise
    // CreateChildHandles makes it later. A child that already has a window is moved under the new
    // parent.
    if (_parent->Handle() && !_handle)
        CreateHandle();
    else if (_handle)
        ::SetParent(_handle, _parent->Handle());
}

void Control::CreateChildHandles()
{
    for (Control* child : _controls)
    {
        if (!child->Handle())
            child->CreateHandle();
    }
}

void Control::ForgetHandle()
{
    if (_handle)
        RemovePropA(_handle, kControlProp);
    _handle = nullptr;
}

const Font& Control::GetFont() const
{
    // A control with no parent that inherits its font uses a default-constructed Font.
    if (_parentFont)
        return _parent ? _parent->GetFont() : DefaultFont();
    return _font;
}

void Control::SetFont(const Font& font)
{
    _font = font;
    _parentFont = false;
    FontChanged();
}

void Control::SetParentFont(bool value)
{
    if (value == _parentFont)
        return;
    // When inheritance is switched off, the font inherited at that moment is kept, so the look
    // does not change.
    if (!value)
        _font = GetFont();
    _parentFont = value;
    FontChanged();
}

void Control::FontChanged()
{
    for (Control* child : _controls)
    {
        // Only children that inherit follow the change, and they pass it on to their own children.
        if (child->_parentFont)
            child->FontChanged();
    }
    Changed();
}

Control* Control::FromHandle(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    // Another program built on this toolkit marks its windows alike, and the system hands out
    // window properties across processes: its pointer means nothing here.
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process != GetCurrentProcessId())
        return nullptr;
    return static_cast<Control*>(GetPropA(hwnd, kControlProp));
}

bool Control::Reflect(UINT, WPARAM, LPARAM, LRESULT&)
{
    return false;
}

void Control::AttachHandle(HWND hwnd)
{
    if (_handle)
        RemovePropA(_handle, kControlProp);
    _handle = hwnd;
    // The property lets FromHandle map the window back to this object.
    if (_handle)
        SetPropA(_handle, kControlProp, this);
}

} // namespace tk
