#pragma once
// One owner per kind of handle, so that every handle's lifetime shows at its declaration. Owners are
// move-only and never convert to the raw handle on their own: Get() reads it, Release() gives it away.
#include <utility>

#include "toolkit/win32.h"

namespace tk
{

// Owns one handle of the kind Traits describes: Traits::Valid(h) tells a handle from "none", and
// Traits::Close(h) closes it, returning the system's BOOL.
template <typename Traits>
class UniqueHandle
{
public:
    using Handle = typename Traits::Handle;

    UniqueHandle() noexcept = default;
    explicit UniqueHandle(Handle handle) noexcept : _handle(handle) {}
    ~UniqueHandle() { Close(); }
    UniqueHandle(UniqueHandle&& other) noexcept : _handle(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    // TRUE also when nothing was held.
    BOOL Close() noexcept
    {
        if (!IsOpen())
            return TRUE;
        const BOOL closed = Traits::Close(_handle);
        _handle = Traits::None();
        return closed;
    }
    // Closes what is held and takes the new handle (the same handle again stays open).
    void Reset(Handle handle) noexcept
    {
        if (handle == _handle)
            return;
        Close();
        _handle = handle;
    }
    Handle Get() const noexcept { return _handle; }
    bool IsOpen() const noexcept { return Traits::Valid(_handle); }
    // The caller owns the handle from now on.
    [[nodiscard]] Handle Release() noexcept { return std::exchange(_handle, Traits::None()); }

private:
    Handle _handle = Traits::None();
};

// Most kinds answer "none" with a null handle.
template <typename H>
struct NullIsNone
{
    using Handle = H;
    static Handle None() noexcept { return nullptr; }
    static bool Valid(Handle h) noexcept { return h != nullptr; }
};

// Kernel objects (files, processes, threads, mutexes). The system answers "none" with a null handle
// from some calls and with INVALID_HANDLE_VALUE from others (CreateFile): neither is closed.
struct KernelHandleTraits : NullIsNone<HANDLE>
{
    static bool Valid(Handle h) noexcept { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static BOOL Close(Handle h) noexcept { return CloseHandle(h); }
};
using KernelHandle = UniqueHandle<KernelHandleTraits>;

// A thread that reads data of the scope that started it: closing waits for the thread to end, so that no
// way out of that scope, an exception included, frees what the thread still reads.
struct WaitedThreadTraits : KernelHandleTraits
{
    static BOOL Close(Handle h) noexcept
    {
        // Its windows may be owned by ours, and the system then sends ours messages for them (a modal box
        // enables its owner again as it closes): those are handled meanwhile, or each would wait on the other.
        for (;;)
        {
            const DWORD waited = MsgWaitForMultipleObjects(1, &h, FALSE, INFINITE, QS_SENDMESSAGE);
            if (waited != WAIT_OBJECT_0 + 1)
            {
                if (waited != WAIT_OBJECT_0)
                    WaitForSingleObject(h, INFINITE);
                break;
            }
            // Handles the sent messages and takes nothing from the queue; its answer tells nothing here.
            MSG msg;
            (void)PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
        return CloseHandle(h);
    }
};
using WaitedThread = UniqueHandle<WaitedThreadTraits>;

// A directory search of FindFirstFile.
struct FindHandleTraits
{
    using Handle = HANDLE;
    static Handle None() noexcept { return INVALID_HANDLE_VALUE; }
    static bool Valid(Handle h) noexcept { return h != INVALID_HANDLE_VALUE; }
    static BOOL Close(Handle h) noexcept { return FindClose(h); }
};
using FindHandle = UniqueHandle<FindHandleTraits>;

// A device context of CreateCompatibleDC.
struct MemoryDcTraits : NullIsNone<HDC>
{
    static BOOL Close(HDC h) noexcept { return DeleteDC(h); }
};
using MemoryDc = UniqueHandle<MemoryDcTraits>;

// A menu of CreatePopupMenu or CreateMenu.
struct MenuTraits : NullIsNone<HMENU>
{
    static BOOL Close(HMENU h) noexcept { return DestroyMenu(h); }
};
using MenuHandle = UniqueHandle<MenuTraits>;

// A GDI object (font, brush, bitmap, region, pen). A stock object is held but never deleted: the system
// owns it.
template <typename T>
class GdiObject
{
public:
    GdiObject() noexcept = default;
    // Takes ownership of an object the program made.
    explicit GdiObject(T object) noexcept : _object(object), _owned(object != nullptr) {}
    // One of GetStockObject's objects, held without ownership.
    static GdiObject Stock(int which) noexcept
    {
        GdiObject stock;
        stock._object = static_cast<T>(GetStockObject(which));
        return stock;
    }
    ~GdiObject() { Close(); }
    GdiObject(GdiObject&& other) noexcept
        : _object(std::exchange(other._object, nullptr)), _owned(std::exchange(other._owned, false))
    {
    }
    GdiObject& operator=(GdiObject&& other) noexcept
    {
        if (this != &other)
        {
            Close();
            _object = std::exchange(other._object, nullptr);
            _owned = std::exchange(other._owned, false);
        }
        return *this;
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    // DeleteObject's result; TRUE when nothing was owned (a stock object is only let go).
    BOOL Close() noexcept
    {
        const BOOL deleted = _owned ? DeleteObject(_object) : TRUE;
        _object = nullptr;
        _owned = false;
        return deleted;
    }
    T Get() const noexcept { return _object; }
    bool IsOpen() const noexcept { return _object != nullptr; }
    // False for a stock object and for none.
    bool Owned() const noexcept { return _owned; }
    // The caller owns the object from now on (unless it is a stock object, which nobody deletes).
    [[nodiscard]] T Release() noexcept
    {
        _owned = false;
        return std::exchange(_object, nullptr);
    }

private:
    T _object = nullptr;
    bool _owned = false;
};

// An object selected into a device context; the object it replaced is selected again on scope exit.
// Not for regions, whose SelectObject answers with a region kind rather than the previous object.
class SelectedObject
{
public:
    SelectedObject(HDC dc, HGDIOBJ object) noexcept
        : _dc(dc), _previous(dc && object ? SelectObject(dc, object) : nullptr)
    {
    }
    ~SelectedObject() { Close(); }
    SelectedObject(SelectedObject&& other) noexcept
        : _dc(std::exchange(other._dc, nullptr)), _previous(std::exchange(other._previous, nullptr))
    {
    }
    SelectedObject& operator=(SelectedObject&&) = delete;
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

    // Selects the previous object again; false when the selection had failed or this fails.
    bool Close() noexcept
    {
        if (!_previous)
            return false;
        const bool restored = SelectObject(_dc, _previous) != nullptr;
        _previous = nullptr;
        return restored;
    }
    bool IsSelected() const noexcept { return _previous != nullptr; }

private:
    HDC _dc;
    HGDIOBJ _previous;
};

// A window's device context of GetDC (a null window: the screen's), released on scope exit.
class WindowDc
{
public:
    explicit WindowDc(HWND window) noexcept : _window(window), _dc(GetDC(window)) {}
    ~WindowDc() { Close(); }
    WindowDc(WindowDc&& other) noexcept
        : _window(std::exchange(other._window, nullptr)), _dc(std::exchange(other._dc, nullptr))
    {
    }
    WindowDc& operator=(WindowDc&&) = delete;
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;

    // ReleaseDC's result: 1 when released; 1 also when nothing was held.
    int Close() noexcept
    {
        if (!_dc)
            return 1;
        const int released = ReleaseDC(_window, _dc);
        _dc = nullptr;
        return released;
    }
    HDC Get() const noexcept { return _dc; }
    bool IsOpen() const noexcept { return _dc != nullptr; }

private:
    HWND _window;
    HDC _dc;
};

// The device context of BeginPaint, ended with EndPaint on scope exit (also when BeginPaint gave none,
// as the system expects one EndPaint per BeginPaint).
class PaintDc
{
public:
    explicit PaintDc(HWND window) noexcept : _window(window), _dc(BeginPaint(window, &_paint)) {}
    ~PaintDc() { EndPaint(_window, &_paint); }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;

    HDC Get() const noexcept { return _dc; }
    bool IsOpen() const noexcept { return _dc != nullptr; }
    // The part of the window to paint.
    const RECT& Area() const noexcept { return _paint.rcPaint; }

private:
    HWND _window;
    PAINTSTRUCT _paint{};
    HDC _dc;
};

} // namespace tk
