/*
 * Runs a real message box on this thread and answers it from a thread timer. AnswerRealMessageBox
 * stores the look callback in gLook and starts a 20 ms timer before the modal call. The box's own
 * message loop then dispatches each tick to AnswerBox. Once a visible dialog window of this thread
 * is found, AnswerBox shows it to the callback and posts a click on Yes, or on OK when there is no
 * Yes.
 */
#include "tests/support/real_message_box.h"

#include <string>

namespace
{

const std::function<void(HWND)>* gLook = nullptr;

BOOL CALLBACK FindBox(HWND hwnd, LPARAM found)
{
    char name[16] = {};
    GetClassNameA(hwnd, name, sizeof name);
    if (!IsWindowVisible(hwnd) || std::string(name) != "#32770")
        return TRUE;
    *reinterpret_cast<HWND*>(found) = hwnd;
    return FALSE;
}

// The box is a window of this thread: the shell's own boxes, on threads of their own, are left alone.
void CALLBACK AnswerBox(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindBox, reinterpret_cast<LPARAM>(&box));
    if (!box)
        return;
    // Stopping the timer before the callback runs keeps a later tick from answering the same box a
    // second time.
    KillTimer(nullptr, id);
    if (gLook && *gLook)
        (*gLook)(box);
    const int first = GetDlgItem(box, IDYES) ? IDYES : IDOK;
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(first, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, first)));
}

} // namespace

int AnswerRealMessageBox(const tk::MessageRequest& request, const std::function<void(HWND box)>& look)
{
    // Saving the outer callback lets calls nest, and gLook points at look only while this box
    // runs.
    const std::function<void(HWND)>* outer = gLook;
    gLook = &look;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, &AnswerBox);
    const int answer = tk::ShowMessageWindow(request);
    if (timer)
        KillTimer(nullptr, timer);
    gLook = outer;
    return answer;
}
