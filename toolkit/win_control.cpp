/*
 * Gives windowed controls their system window and routes its messages. Each window is created with
 * its object as the creation parameter; StaticWndProc stores it in GWLP_USERDATA and passes
 * messages through OnMessage to WndProc, which first reflects parent notifications to the child
 * they concern. Painting goes off-screen: PaintArea draws the background, OnPaint and visible
 * graphic children into _frame, and WM_PAINT or ShowArea copy it to the screen. Mouse input goes
 * to the graphic child under the pointer or holding the capture, and hidden windows collect
 * invalid areas in _dirty for Update.
 */
#include "toolkit/win_control.h"

#include <windowsx.h>

#include <algorithm>

#include "toolkit/handles.h"

namespace tk
{

namespace
{

const char* const kClassName = "KlarboToolkitWindow";

// A zero or negative width or height counts as empty.
bool EmptyRect(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// An empty rectangle adds nothing, so _dirty can start empty and grow: 0,0,0,0 joined with
// 10,10,20,20 gives 10,10,20,20.
RECT Union(const RECT& a, const RECT& b)
{
    if (EmptyRect(a))
        return b;
    if (EmptyRect(b))
        return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

RECT Intersection(const RECT& a, const RECT& b)
{
    RECT r{};
    // No overlap gives a zero rectangle, which EmptyRect treats as empty.
    if (!IntersectRect(&r, &a, &b))
        return RECT{0, 0, 0, 0};
    return r;
}

// The child control a notification to its parent window is about, or null.
Control* ReflectTarget(HWND parent, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Most notifications carry the child's window in lParam, WM_NOTIFY and WM_DRAWITEM carry it
    // inside a structure, and WM_MEASUREITEM carries only the control id, resolved through the
    // parent.
    switch (message)
    {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return Control::FromHandle(reinterpret_cast<HWND>(lParam));
    case WM_NOTIFY:
        return Control::FromHandle(reinterpret_cast<const NMHDR*>(lParam)->hwndFrom);
    case WM_DRAWITEM:
        return Control::FromHandle(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem);
    case WM_MEASUREITEM:
        return Control::FromHandle(GetDlgItem(parent, static_cast<int>(wParam)));
    default:
        return nullptr;
    }
}

} // namespace

const char* WinControl::WindowClassName()
{
    // Registered once per process; a class that already exists counts as success, and after any
    // other failure the next call tries again.
    static bool registered = false;
    if (!registered)
    {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &WinControl::StaticWndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // IDC_ARROW
        wc.lpszClassName = kClassName;
        registered = RegisterClassExA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }
    return kClassName;
}

WinControl::~WinControl()
{
    DestroyHandle();
}

void WinControl::CreateParams(WindowParams& params)
{
    // The window starts visible only if the control is.
    params.style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (Visible() ? WS_VISIBLE : 0);
    params.parent = Parent() ? Parent()->Handle() : nullptr;
    params.x = Left();
    params.y = Top();
    params.width = Width();
    params.height = Height();
}

void WinControl::CreateHandle()
{
    if (Handle())
        return;
    WindowParams params;
    CreateParams(params);
    // A child style with no parent window means nothing is created here; CreateHandle gives up
    // quietly while HandleNeeded creates the parent instead.
    if ((params.style & WS_CHILD) && !params.parent)
        return;
    CreateWindowNow(params);
}

void WinControl::HandleNeeded()
{
    if (Handle())
        return;
    WindowParams params;
    CreateParams(params);
    if ((params.style & WS_CHILD) && !params.parent)
    {
        // A child cannot exist before its parent: create the parent's window, which creates ours.
        if (auto* parent = dynamic_cast<WinControl*>(Parent()))
            parent->HandleNeeded();
        return;
    }
    CreateWindowNow(params);
}

void WinControl::CreateWindowNow(const WindowParams& params)
{
    const char* className = WindowClassName();
    // The object is passed as the creation parameter so StaticWndProc can attach it during
    // WM_NCCREATE, before CreateWindowExA returns.
    HWND hwnd = CreateWindowExA(params.exStyle, className, Caption().c_str(), params.style, params.x, params.y,
                                params.width, params.height, params.parent, nullptr, GetModuleHandleA(nullptr),
                                this);
    if (!hwnd)
        return;
    // HandleCreated runs before CreateChildHandles, so the control's own setup sees its window
    // before any child windows are made.
    HandleCreated();
    CreateChildHandles();
}

void WinControl::DestroyHandle()
{
    HWND hwnd = Handle();
    if (!hwnd)
        return;
    // The object lets go of its window first: it is being destroyed, so what the window gets from now
    // on (the capture's end, each child window's going) must reach none of its handlers, which may use
    // what is already gone.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    // Released only when this window holds it, so another window's capture is left alone.
    if (_captureControl && GetCapture() == hwnd)
        ReleaseCapture();
    _captureControl = nullptr;
    _mouseControl = nullptr;
    // The children's windows die with ours; their objects may live on.
    ForgetDescendantHandles();
    ForgetHandle();
    DestroyWindow(hwnd);
}

void WinControl::ForgetDescendantHandles()
{
    // Windowed children destroy their own windows in turn; other children only drop a handle they
    // held.
    for (Control* child : Controls())
    {
        if (auto* win = dynamic_cast<WinControl*>(child))
        {
            win->DestroyHandle();
        }
        else if (child->Handle())
        {
            child->ForgetHandle();
        }
    }
}

LRESULT CALLBACK WinControl::StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Attaching at WM_NCCREATE lets the later creation messages reach the object.
    if (message == WM_NCCREATE)
    {
        auto* created = static_cast<WinControl*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        if (created)
        {
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
            created->AttachHandle(hwnd);
        }
    }
    auto* self = reinterpret_cast<WinControl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    // Messages before attachment or after detachment get default handling.
    if (!self)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    try
    {
        if (message == WM_NCDESTROY)
        {
            // The default handling runs first, then the object lets go of the window, so no later
            // message reaches it.
            const LRESULT result = DefWindowProcA(hwnd, message, wParam, lParam);
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
            self->ForgetHandle();
            self->_captureControl = nullptr;
            self->_mouseControl = nullptr;
            return result;
        }
        if (self->OnMessage)
        {
            LRESULT result = 0;
            // OnMessage sees each message first and consumes it by returning true with its own
            // result.
            if (self->OnMessage(message, wParam, lParam, result))
                return result;
        }
        return self->WndProc(message, wParam, lParam);
    }
    catch (...)
    {
        // No exception crosses the window procedure.
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

LRESULT WinControl::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(Handle(), message, wParam, lParam);
}

LRESULT WinControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A notification about a child goes to that child's Reflect first; if the child handles it,
    // its result is returned and this window's own handling is skipped. The check against this
    // keeps a window from reflecting to itself.
    if (Control* target = ReflectTarget(Handle(), message, wParam, lParam))
    {
        LRESULT result = 0;
        if (target != this && target->Reflect(message, wParam, lParam, result))
            return result;
    }
    switch (message)
    {
    case WM_ERASEBKGND:
        // Everything is painted off-screen in WM_PAINT.
        return 1;
    case WM_PAINT:
    {
        {
            const PaintDc dc(Handle());
            // Only the paint area's part inside the client area is drawn and copied: a paint area
            // of 0,0,500,500 on a 300 by 200 client gives 0,0,300,200.
            const RECT area = Intersection(dc.Area(), ClientRect());
            if (dc.IsOpen() && !EmptyRect(area))
            {
                PaintArea(area);
                BitBlt(dc.Get(), area.left, area.top, area.right - area.left, area.bottom - area.top, _frame.Dc(),
                       area.left, area.top, SRCCOPY);
            }
        }
        _dirty = RECT{0, 0, 0, 0};
        return 0;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSELEAVE:
        return HandleMouse(message, wParam, lParam);
    case WM_CAPTURECHANGED:
        // Capture taken by another window ends the graphic capture; a change to this same window
        // keeps it.
        if (reinterpret_cast<HWND>(lParam) != Handle())
            _captureControl = nullptr;
        return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
        if (BroadcastDialogChar(static_cast<char>(wParam)))
            return 0;
        break;
    case WM_KEYDOWN:
        if (OnKeyDown)
        {
            OnKeyDown(*this, wParam);
            return 0;
        }
        break;
    case WM_SIZE:
        Invalidate();
        break;
    default:
        break;
    }
    return DefaultProc(message, wParam, lParam);
}

LRESULT WinControl::HandleMouse(UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (message == WM_MOUSELEAVE)
    {
        // Leave tracking ends with this message, so it is requested again on the next move; while
        // a control holds the capture the hovered control stays set.
        _trackingLeave = false;
        if (!_captureControl)
            SetMouseControl(nullptr);
        return 0;
    }
    if (message == WM_MOUSEMOVE && !_trackingLeave && Handle())
    {
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = Handle();
        _trackingLeave = TrackMouseEvent(&tme) != FALSE;
    }
    // Enter and leave follow the pointer also while a control holds the capture.
    SetMouseControl(ControlAtPos(p));
    // A control holding the capture gets every mouse message, even outside its bounds; otherwise
    // the control under the pointer gets it.
    GraphicControl* target = _captureControl ? _captureControl : _mouseControl;

    MouseButton button = MouseButton::Left;
    if (message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK || message == WM_RBUTTONUP)
        button = MouseButton::Right;
    else if (message == WM_MBUTTONDOWN || message == WM_MBUTTONUP)
        button = MouseButton::Middle;

    if (target)
    {
        // Coordinates become relative to the target: a click at 50,30 on a child at 40,20 reaches
        // it as 10,10.
        const int x = p.x - target->Left();
        const int y = p.y - target->Top();
        switch (message)
        {
        case WM_MOUSEMOVE:
            target->MouseMove(x, y);
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
            target->MouseDown(button, x, y);
            break;
        default:
            target->MouseUp(button, x, y);
            break;
        }
        return 0;
    }
    switch (message)
    {
    case WM_MOUSEMOVE:
        if (OnMouseMove)
            OnMouseMove(*this, p.x, p.y);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
        if (OnMouseDown)
            OnMouseDown(*this, button, p.x, p.y);
        break;
    default:
        if (OnMouseUp)
            OnMouseUp(*this, button, p.x, p.y);
        break;
    }
    return DefaultProc(message, wParam, lParam);
}

void WinControl::SetMouseControl(GraphicControl* control)
{
    if (control == _mouseControl)
        return;
    GraphicControl* old = _mouseControl;
    _mouseControl = control;
    if (old)
        old->MouseLeave();
    // The leave handler may have changed things; enter only a control that is still the one.
    if (_mouseControl == control && control)
        control->MouseEnter();
}

GraphicControl* WinControl::ControlAtPos(POINT point) const
{
    const auto& children = Controls();
    // Searched from the last child back, so the topmost of overlapping controls wins; edges are
    // half-open, so a child 10 wide at 0 covers x 0 to 9.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        auto* g = dynamic_cast<GraphicControl*>(*it);
        if (!g || !g->Visible())
            continue;
        if (point.x >= g->Left() && point.x < g->Left() + g->Width() && point.y >= g->Top() &&
            point.y < g->Top() + g->Height())
            return g;
    }
    return nullptr;
}

void WinControl::SetCaptureControl(GraphicControl* control)
{
    _captureControl = control;
    if (!Handle())
        return;
    // The window takes the system capture for a graphic control and releases it only if it still
    // holds it.
    if (control)
        SetCapture(Handle());
    else if (GetCapture() == Handle())
        ReleaseCapture();
}

// Drops the capture and hover pointers that refer to the control, releasing the system capture if
// the control held it.
void WinControl::ForgetControl(GraphicControl* control)
{
    if (_captureControl == control)
        SetCaptureControl(nullptr);
    if (_mouseControl == control)
        _mouseControl = nullptr;
}

bool WinControl::BroadcastDialogChar(char ch)
{
    // Depth-first over visible children in order; the first graphic control that accepts the
    // character ends the search.
    for (Control* child : Controls())
    {
        if (!child->Visible())
            continue;
        if (auto* g = dynamic_cast<GraphicControl*>(child))
        {
            if (g->DialogChar(ch))
                return true;
        }
        else if (auto* w = dynamic_cast<WinControl*>(child))
        {
            if (w->BroadcastDialogChar(ch))
                return true;
        }
    }
    return false;
}

void WinControl::SetColor(COLORREF color)
{
    _color = color;
    Invalidate();
}

RECT WinControl::ClientRect() const
{
    // Without a window the size comes from the control's own bounds.
    RECT r{0, 0, Width(), Height()};
    if (Handle())
        GetClientRect(Handle(), &r);
    return r;
}

void WinControl::InvalidateArea(const RECT& area)
{
    // A hidden window gets no paint messages: its picture is brought up to date by Update instead.
    if (Handle() && IsWindowVisible(Handle()))
    {
        InvalidateRect(Handle(), &area, FALSE);
        return;
    }
    // Example: invalidating 0,0,10,10 and then 20,20,30,30 while hidden leaves _dirty at
    // 0,0,30,30.
    _dirty = Union(_dirty, area);
}

void WinControl::Invalidate()
{
    InvalidateArea(ClientRect());
}

void WinControl::Update()
{
    if (Handle() && IsWindowVisible(Handle()))
    {
        UpdateWindow(Handle());
        return;
    }
    // While hidden the collected area is painted into the frame only; nothing reaches the screen.
    const RECT area = Intersection(_dirty, ClientRect());
    _dirty = RECT{0, 0, 0, 0};
    if (!EmptyRect(area))
        PaintArea(area);
}

Surface& WinControl::Frame()
{
    const RECT client = ClientRect();
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // The frame is resized only when the client size changed, and then fully repainted before it
    // is returned.
    if (_frame.Width() != width || _frame.Height() != height)
    {
        _frame.Resize(width, height);
        PaintArea(client);
    }
    return _frame;
}

void WinControl::PaintArea(const RECT& area)
{
    const RECT client = ClientRect();
    // After a resize a partial request becomes a full paint so the whole new frame is drawn; the
    // recursive call finds the size matching and paints normally.
    if (_frame.Width() != client.right || _frame.Height() != client.bottom)
    {
        _frame.Resize(client.right, client.bottom);
        if (!EqualRect(&area, &client))
        {
            PaintArea(client);
            return;
        }
    }
    if (!_frame.Dc())
        return;
    {
        // The control's canvas is scoped so its drawing is finished before the children draw over
        // it.
        Canvas canvas(_frame, POINT{0, 0}, area);
        PaintBackground(canvas);
        if (OnPaint)
            OnPaint(canvas);
    }
    for (Control* child : Controls())
    {
        auto* g = dynamic_cast<GraphicControl*>(child);
        if (!g || !g->Visible())
            continue;
        const RECT part = Intersection(area, g->BoundsRect());
        if (EmptyRect(part))
            continue;
        // Each child gets a canvas at its own origin, clipped to the part it covers: area
        // 0,0,100,100 and a 40 by 40 child at 80,80 give part 80,80,100,100 and clip 0,0,20,20.
        Canvas canvas(_frame, POINT{g->Left(), g->Top()},
                      RECT{part.left - g->Left(), part.top - g->Top(), part.right - g->Left(), part.bottom - g->Top()});
        g->Paint(canvas);
    }
}

void WinControl::ShowArea(const RECT& area)
{
    if (!Handle() || !_frame.Dc())
        return;
    const WindowDc dc(Handle());
    if (!dc.IsOpen())
        return;
    BitBlt(dc.Get(), area.left, area.top, area.right - area.left, area.bottom - area.top, _frame.Dc(), area.left,
           area.top, SRCCOPY);
}

void WinControl::PaintBackground(Canvas& canvas)
{
    if (_color != CLR_INVALID)
        canvas.FillRect(canvas.Clip(), _color);
}

void WinControl::SetVisible(bool visible)
{
    Control::SetVisible(visible);
    // A hidden window drops its frame's pixels; Frame or PaintArea resize it again to client size.
    if (!visible)
        _frame.Resize(0, 0);
}

void WinControl::Changed()
{
    Invalidate();
}

} // namespace tk
