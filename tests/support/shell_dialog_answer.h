#pragma once
#include <atomic>
#include <functional>
#include <thread>

#include "toolkit/win32.h"

// Answers the shell's own dialog boxes as a user would, from a thread of its own: the first one (the
// Recycle Bin confirmation) with the given button, any later one (an error report) with OK. Right after
// the first answer it posts message to tell, when one is given, so that a test sees what the program
// does while the shell works on.
class ShellDialogAnswer
{
public:
    explicit ShellDialogAnswer(int button, HWND tell = nullptr, UINT message = 0);
    // Runs beforeAnswer on the answering thread while the first dialog is up, just before answering it: what
    // another program does while the user reads the question.
    ShellDialogAnswer(int button, std::function<void()> beforeAnswer);
    ~ShellDialogAnswer();
    ShellDialogAnswer(const ShellDialogAnswer&) = delete;
    ShellDialogAnswer& operator=(const ShellDialogAnswer&) = delete;

    bool Answered() const { return _answers > 0; }
    // How many of the shell's boxes were answered: 1 when it asked its confirmation and nothing else.
    int Answers() const { return _answers; }
    // The window that owned the first dialog answered.
    HWND Owner() const { return _owner; }

private:
    static BOOL CALLBACK AnswerIfDialog(HWND w, LPARAM self);
    void Run();

    int _button;
    HWND _tell;
    UINT _message;
    std::function<void()> _beforeAnswer;
    HWND _confirmation = nullptr;
    std::atomic<HWND> _owner{nullptr};
    std::atomic<bool> _stop{false};
    std::atomic<int> _answers{0};
    std::thread _thread;
};
