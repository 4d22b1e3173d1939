/*
 * Tests ShowMessageDialog in three ways. First, against the real dialog box, which a timer
 * callback finds by class and caption and then answers. Second, by measuring the longest messages
 * the saver shows through MessageTextTrouble. Third, through a hook that answers in place of a
 * person. The real-box test relies on the timer firing inside the box's own message loop, because
 * ShowMessageDialog returns only once the box closes.
 */
#include "toolkit/message_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/message_box_room.h"
#include "toolkit/form.h"
#include "toolkit/win32.h"

namespace
{

// What the timer below does to the real dialog window once it shows.
enum class Act
{
    CloseBox,
    ClickNo,
    ClickAll,
    Escape
};

// These are shared with the timer callback, which has no parameter to carry them. gAct says what
// to do, and gSeenText receives the first static text that is not empty.
Act gAct = Act::CloseBox;
std::string gSeenText;

void CALLBACK ActOnDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    // #32770 is the system dialog class, and Test box is the caption that ShowAndAct passes. Until
    // the box exists, the callback returns and fires again 50 ms later.
    HWND dialog = FindWindowA("#32770", "Test box");
    if (!dialog)
        return;
    // The timer is killed before acting, so a later tick cannot act on the box a second time.
    KillTimer(nullptr, id);
    char text[256] = {};
    HWND label = FindWindowExA(dialog, nullptr, "STATIC", nullptr);
    // This skips STATIC children that have no text, such as an icon, to reach the message.
    while (label && GetWindowTextA(label, text, sizeof text) == 0)
        label = FindWindowExA(dialog, label, "STATIC", nullptr);
    gSeenText = text;
    switch (gAct)
    {
    case Act::CloseBox:
        // This closes the box through the system menu, as the title-bar close button does.
        PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case Act::ClickNo:
        SendMessageA(GetDlgItem(dialog, IDNO), BM_CLICK, 0, 0);
        break;
    case Act::ClickAll:
        SendMessageA(FindWindowExA(dialog, nullptr, "BUTTON", "&All"), BM_CLICK, 0, 0);
        break;
    case Act::Escape:
        // Posting IDCANCEL has the same effect as pressing Escape.
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        break;
    }
}

int ShowAndAct(Act act, tk::DialogButtons buttons)
{
    gAct = act;
    gSeenText.clear();
    // The timer is set before the call because the call blocks until the box closes.
    SetTimer(nullptr, 0, 50, &ActOnDialog);
    return tk::ShowMessageDialog({"First line\rSecond line", "Test box", tk::DialogKind::Confirmation, buttons});
}

TEST(MessageDialog, TheRealBoxAnswersByButtonAndByClosing)
{
    // With no hook set, the real box is shown.
    tk::SetMessageDialogHook(nullptr);
    const struct
    {
        Act act;
        tk::DialogButtons buttons;
        int expected;
    } cases[] = {
        {Act::CloseBox, tk::DialogButtons::YesNo, tk::mrNone}, // neither Yes nor No
        {Act::ClickNo, tk::DialogButtons::YesNo, tk::mrNo},
        {Act::ClickAll, tk::DialogButtons::YesNoCancelAll, tk::mrAll},
        {Act::Escape, tk::DialogButtons::YesNoCancelAll, tk::mrCancel},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.act));
        EXPECT_EQ(ShowAndAct(c.act, c.buttons), c.expected);
        // A lone carriage return starts a new line in the box.
        EXPECT_EQ(gSeenText, "First line\r\nSecond line");
    }
}

TEST(MessageDialog, TheSaversLongestMessagesShowWhole)
{
    // The saver's own string table holds no message: its boxes tell of what was typed into the star count,
    // at most a pasted path's length, and of a shortcut that could not be read.
    const std::string pasted(254, '9');
    // Both inputs are 254 characters long. typed is made of words so it can break at spaces,
    // unlike the unbroken run of digits.
    std::string typed;
    while (typed.size() < 254)
        typed += "several thousand stars ";
    typed.resize(254);
    const struct
    {
        const char* name;
        tk::MessageRequest request;
    } cases[] = {
        {"pasted_number",
         {"'" + pasted + "' is not a valid integer value", "", tk::DialogKind::Error, tk::DialogButtons::Ok}},
        {"typed_words",
         {"'" + typed + "' is not a valid integer value", "", tk::DialogKind::Error, tk::DialogButtons::Ok}},
        {"shortcut", {"File not found (or not link)", "!! Error !!", tk::DialogKind::Error, tk::DialogButtons::Ok}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An empty result means the text shows whole. The second argument only labels the case.
        EXPECT_EQ(MessageTextTrouble(c.request, std::string("saver_message_box_") + c.name), "");
    }
}

TEST(MessageDialog, TheHookAnswersInsteadOfAPerson)
{
    tk::MessageRequest seen;
    tk::SetMessageDialogHook([&seen](const tk::MessageRequest& request) {
        seen = request;
        return static_cast<int>(tk::mrYes);
    });
    tk::SetApplicationTitle("Bildschirmschoner");
    EXPECT_EQ(tk::ShowMessageDialog({"Sure?", "", tk::DialogKind::Warning, tk::DialogButtons::YesNo}), tk::mrYes);
    EXPECT_EQ(seen.text, "Sure?");
    EXPECT_EQ(seen.kind, tk::DialogKind::Warning);
    EXPECT_EQ(seen.buttons, tk::DialogButtons::YesNo);
    EXPECT_EQ(tk::ApplicationTitle(), "Bildschirmschoner");
    // The hook is global, so it is cleared here so that later tests see the real box again.
    tk::SetMessageDialogHook(nullptr);
}

} // namespace
