#pragma once
#include <cstdint>
#include <string>

// What the delete commands of the DLL and duplicate results say and ask: message texts composed from
// numbered strings, and the question before a write-protected file goes to the Recycle Bin.

// Lines of a message box, joined by a carriage return alone; a count and the string after it are joined
// by a blank.
class MessageLines
{
public:
    MessageLines& Line(int number);
    MessageLines& Line(const std::string& text);
    MessageLines& Count(int64_t count, int number);
    const std::string& Text() const { return _text; }

private:
    std::string _text;
    bool _started = false;
};

// The file's attributes can be read and hold the read-only bit; a file that has vanished is not
// write-protected.
bool IsWriteProtected(const std::string& path);

// Asks whether the write-protected file may go: mrYes, mrNo, mrCancel or mrAll; closing the box counts
// as mrCancel.
int AskWriteProtected(const std::string& path);

// Whether the command may handle the file now. A write-protected file is asked about when confirm is on
// and no earlier answer was All; lastAnswer keeps the answer (mrNone before the first question).
bool MayHandleFile(const std::string& path, bool confirm, int& lastAnswer);
