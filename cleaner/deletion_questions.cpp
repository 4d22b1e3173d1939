/*
 * Builds message texts from numbered language strings and decides, file by file, whether a delete
 * command may touch a read-only file. MessageLines collects lines for a message box. MayHandleFile
 * asks through AskWriteProtected and keeps the answer in a variable that the caller holds for the
 * whole run, so a later file reuses it.
 */
#include "cleaner/deletion_questions.h"

#include "foundation/strings.h"
#include "toolkit/form.h"
#include "toolkit/message_dialog.h"
#include "toolkit/win32.h"

MessageLines& MessageLines::Line(int number)
{
    return Line(LoadLangString(number));
}

MessageLines& MessageLines::Line(const std::string& text)
{
    // Every line but the first gets a separator before it, so Line("a").Line("b") gives "a\rb"
    // with no trailing return.
    if (_started)
        _text += '\r';
    _started = true;
    _text += text;
    return *this;
}

MessageLines& MessageLines::Count(int64_t count, int number)
{
    return Line(std::to_string(count) + " " + LoadLangString(number));
}

bool IsWriteProtected(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

int AskWriteProtected(const std::string& path)
{
    const MessageLines question =
        MessageLines().Line(LoadLangString(30110) + " " + path + " " + LoadLangString(30111)).Line(30112);
    const int answer = tk::ShowMessageDialog(
        {question.Text(), "", tk::DialogKind::Confirmation, tk::DialogButtons::YesNoCancelAll});
    // Any other result, such as closing the box, folds into mrCancel.
    return answer == tk::mrYes || answer == tk::mrNo || answer == tk::mrAll ? answer : tk::mrCancel;
}

bool MayHandleFile(const std::string& path, bool confirm, int& lastAnswer)
{
    const bool writeProtected = IsWriteProtected(path);
    // Once the answer is All, no more questions are asked for the rest of the run.
    if (writeProtected && confirm && lastAnswer != tk::mrAll)
        lastAnswer = AskWriteProtected(path);
    return !writeProtected || !confirm || lastAnswer == tk::mrAll || lastAnswer == tk::mrYes;
}
