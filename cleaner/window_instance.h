#pragma once

// Points one of the program's window globals (Form1 ... Form8) at a window for as long as the window
// lives, so that no other window reaches one that is gone.
template <class T>
class WindowInstance
{
public:
    WindowInstance(T*& global, T* window) : _global(global), _window(window) { _global = window; }
    ~WindowInstance()
    {
        if (_global == _window)
            _global = nullptr;
    }
    WindowInstance(const WindowInstance&) = delete;
    WindowInstance& operator=(const WindowInstance&) = delete;

private:
    T*& _global;
    T* _window;
};
