// The Delete and Copy commands of the DLL summary page, on rows laid out as a search leaves them.
#include <map>

#include "controls/zelmar_check_box.h"
#include "tests/klarbo_dll/dll_fixture.h"
#include "tests/support/trash.h"
#include "toolkit/progress_bar.h"

namespace
{

// Reads the file with one ReadFile of at most 256 bytes, enough for the short contents these tests
// write. A file that cannot be opened gives "<missing>" and a failed read gives "<unreadable>", so
// a wrong content cannot be mistaken for an absent file.
std::string Content(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "<missing>";
    char buffer[256];
    DWORD read = 0;
    const BOOL ok = ReadFile(file, buffer, sizeof buffer, &read, nullptr);
    CloseHandle(file);
    return ok ? std::string(buffer, read) : "<unreadable>";
}

// Replaces every other attribute with read-only. A failed assertion returns from this helper only,
// and the calling test carries on.
void SetReadOnly(const std::string& path)
{
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
}

// Held open the whole test: share is what other opens may do meanwhile.
class HeldFile
{
public:
    // Opens an existing file with the given access and share mode. When the open fails, the handle
    // is INVALID_HANDLE_VALUE, which Open reports. With share 0, every other open of the file
    // fails while this object lives.
    HeldFile(const std::string& path, DWORD access, DWORD share)
        : _handle(CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr))
    {
    }
    ~HeldFile() { Close(); }
    bool Open() const { return _handle != INVALID_HANDLE_VALUE; }
    // Resetting the handle makes an explicit Close followed by the destructor close the file only
    // once.
    void Close()
    {
        if (Open())
            CloseHandle(_handle);
        _handle = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE _handle;
};

// Fills the shared result tables directly, as a search would leave them, without running a search.
// It then drives the commands of the summary page against files on C:.
class DllCommands : public DllWizard
{
protected:
    // The base SetUp starts the windows first. Only then can the tables be emptied and the two
    // views set to the list views of Form3 and Form4, which the commands read.
    void SetUp() override
    {
        DllWizard::SetUp();
        ResetTables();
        UselessDllView = Form3->ListView_DLLs;
        ObsoleteDllView = Form4->ListView_DLLs_newer;
    }

    // Empties every table and zeroes both counters and the running flag. The looping tests call it
    // once per case, because Row takes its index from the size of DllPaths, so without it the
    // indices would continue from the previous case.
    static void ResetTables()
    {
        DllPaths.clear();
        DllSizes.clear();
        DllDates.clear();
        DllVersions.clear();
        UselessDllRows.clear();
        UselessDllMarks.clear();
        DllVerdicts.clear();
        ObsoleteDllRows.clear();
        ObsoleteDllMarks.clear();
        UselessDllGroupCount = 0;
        ObsoleteDllCount = 0;
        DllSearchRunning = 0;
    }

    // The commands need the Recycle Bin, which the mapped drive lacks: their files lie on C:.
    std::string Put(const std::string& relative, const std::string& content = "x")
    {
        // This hides DllWizard::Put. The file goes into onC, and the returned path is whatever
        // onC.File gives, not the upper-cased drive path.
        return onC.File(relative, content);
    }

    // Appends one entry to each of the four parallel tables and returns the row key of the file
    // name with its index in them. For example, on empty tables the third call gives index 2. The
    // name is the text after the last backslash; a path without one gives npos + 1, which is 0, so
    // the whole path is used.
    std::string Row(const std::string& path)
    {
        const std::string name = path.substr(path.rfind('\\') + 1);
        DllPaths.push_back(path);
        DllSizes.push_back("1");
        DllDates.push_back("");
        DllVersions.push_back("01.0.0.0");
        return FileRowKey(name, static_cast<int64_t>(DllPaths.size() - 1));
    }

    // One group per file, each with the given mark, as the useless list holds them.
    void Useless(const std::vector<std::pair<std::string, uint8_t>>& files)
    {
        // Each file adds a header row with mark 0 and then its own row with the given mark. This
        // keeps rows and marks equal in length and aligned by index. Three files give six rows and
        // a group count of 3.
        for (const auto& [path, mark] : files)
        {
            UselessDllRows.push_back(HeaderRowKey(path.substr(path.rfind('\\') + 1)));
            UselessDllMarks.push_back(0);
            UselessDllRows.push_back(Row(path));
            UselessDllMarks.push_back(mark);
            ++UselessDllGroupCount;
        }
        // The verdicts are sized to all rows only after the loop. The owner-data count is set
        // before ShowDllSummary, so the summary reads the filled tables.
        DllVerdicts.assign(UselessDllRows.size(), DllVerdict::None);
        Form3->ListView_DLLs->SetOwnerDataCount(static_cast<int>(UselessDllRows.size()));
        form->ShowDllSummary();
    }

    // Triples of newest copy and reference copy, the newest marked.
    void Obsolete(const std::vector<std::pair<std::string, std::string>>& pairs)
    {
        // Each pair adds three rows: header, source and target, with only the source marked. Row
        // runs twice per pair, so two pairs add four entries to DllPaths, six rows, and an
        // ObsoleteDllCount of 2.
        for (const auto& [source, target] : pairs)
        {
            ObsoleteDllRows.push_back(HeaderRowKey(source.substr(source.rfind('\\') + 1)));
            ObsoleteDllRows.push_back(Row(source));
            ObsoleteDllRows.push_back(Row(target));
            ObsoleteDllMarks.insert(ObsoleteDllMarks.end(), {0, 1, 0});
            ++ObsoleteDllCount;
        }
        Form4->ListView_DLLs_newer->SetOwnerDataCount(static_cast<int>(ObsoleteDllRows.size()));
        form->ShowDllSummary();
    }

    // The text of the last box shown, or an empty string when none was shown.
    std::string Closing() const { return messages.empty() ? std::string() : messages.back().text; }

    // Only boxes with Yes, No, Cancel and All buttons count as questions. This leaves out the
    // confirmation, error, warning and closing boxes.
    std::vector<std::string> Questions() const
    {
        std::vector<std::string> asked;
        for (const tk::MessageRequest& m : messages)
        {
            if (m.buttons == tk::DialogButtons::YesNoCancelAll)
                asked.push_back(m.text);
        }
        return asked;
    }

    // The expected question for one path: two language strings around the path on the first line,
    // and a third string on the second line.
    std::string Question(const std::string& path) const
    {
        return Lines({S(30110) + " " + path + " " + S(30111), S(30112)});
    }

    // The two language strings that end every closing text, each after a carriage return.
    std::string Tail() const { return "\r" + S(30103) + "\r" + S(30104); }

    // Holds every file these tests create, apart from the drive of the base fixture.
    ScratchFolder onC;
};

TEST_F(DllCommands, DeleteMovesTheMarkedCopiesToTheRecycleBin)
{
    const std::string a = Put("APP\\A.DLL");
    const std::string b = Put("APP\\B.DLL");
    const std::string c = Put("APP\\C.DLL");
    // A and C are marked and B is not, so two files are expected to move.
    Useless({{a, 1}, {b, 0}, {c, 1}});
    ASSERT_TRUE(form->ZelmarButton13->Enabled());

    // No to the confirmation changes nothing.
    answers = {tk::mrNo};
    form->ZelmarButton13Click();
    EXPECT_TRUE(FileExists(a));
    EXPECT_EQ(form->PageIndex(), kPageDllResults);
    ASSERT_EQ(messages.size(), 1u);
    // The confirmation is the only box so far; its text is five language strings joined by
    // carriage returns.
    EXPECT_EQ(messages[0].text, Lines({S(30100), S(30101), S(30102), S(30103), S(30104)}));

    // Quit is hidden while the loop runs.
    bool quitShown = true;
    // The hook runs at each message pump during the command and looks at Quit only while the
    // deleting page shows. Once one pump there finds Quit hidden, quitShown stays false. If that
    // page is never pumped, quitShown stays true and the check below fails.
    tk::Application::Instance().SetPumpHook([&] {
        if (form->PageIndex() == kPageDeleting)
            quitShown = quitShown && form->Button_Beenden->Visible();
    });
    // Clearing the boxes first makes Closing and the counts below reflect this run only.
    messages.clear();
    answers = {tk::mrYes};
    form->ZelmarButton13Click();
    EXPECT_FALSE(quitShown);
    EXPECT_FALSE(FileExists(a));
    EXPECT_TRUE(TrashHolds(a));
    EXPECT_TRUE(FileExists(b));
    EXPECT_FALSE(FileExists(c));
    // The bar ends at 2, one step for each of the two marked files; the unmarked B adds nothing.
    EXPECT_EQ(form->ProgressBar_Delete->Position(), 2);
    EXPECT_EQ(Closing(), "2 of the marked DLL files have been moved to the Recycle Bin.\r"
                         "After moving the DLLs to the Recycle Bin, please RESTART Windows and\r"
                         "test ALL your important applications BEFORE emptying the Recycle Bin!");
    EXPECT_EQ(messages.back().kind, tk::DialogKind::Information);
    // After the closing box, the wizard is back on the menu, with only Quit shown.
    EXPECT_EQ(form->PageIndex(), kPageMenu);
    EXPECT_EQ(VisibleButtons(), "Quit");
}

TEST_F(DllCommands, AFileInUseIsCountedAsNotMovedAndAVanishedOneNeitherWay)
{
    const std::string a = Put("APP\\A.DLL");
    const std::string held = Put("APP\\HELD.DLL");
    const std::string gone = Put("APP\\GONE.DLL");
    SetReadOnly(gone); // a vanished file is not write-protected: no question
    Useless({{a, 1}, {held, 1}, {gone, 1}});
    // The attribute is cleared so that DeleteFileA succeeds. The row stays in the tables while its
    // file is gone.
    SetFileAttributesA(gone.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(DeleteFileA(gone.c_str()));
    // Read access with share 0 makes the command's move of HELD fail while this handle is open.
    HeldFile lock(held, GENERIC_READ, 0);
    ASSERT_TRUE(lock.Open());
    answers = {tk::mrYes};
    form->ZelmarButton13Click();
    // No question comes up: the read-only file was deleted before the click, and HELD is not
    // read-only.
    EXPECT_TRUE(Questions().empty());
    EXPECT_FALSE(FileExists(a));
    EXPECT_TRUE(FileExists(held));
    // A is counted as moved and HELD as not moved; the vanished file is in neither count.
    EXPECT_EQ(Closing(), "1 of the marked DLL files have been moved to the Recycle Bin.\r"
                         "1 could not be moved, because they are \r"
                         "write-protected or in use by Windows!\r"
                         "Replacing these files manually is NOT advised!" +
                             Tail());
}

// Marked: A, R1 (write-protected), then unmarked U, then R2 (write-protected) and E.
struct WriteProtectedCase
{
    const char* name;
    // The state given to ZelmarCheckBox1 before the command; when it is false, no question is
    // asked.
    bool confirm;
    std::vector<int> answers; // to the questions, in order
    // The expected number of question boxes, which can be fewer than the answers when All or
    // Cancel ends the asking.
    int questions;
    const char* stays;        // the marked files left in place, by letter
    // True when the closing text must start with the cancel line and omit the not-moved count.
    bool cancelled;
};

// Worked rows: "yes then no" moves R1 and keeps R2, so "2" stays. "all" answers once for both R1
// and R2. "cancel" and "closed" (the box shut, mrNone) stop at R1, so R1, R2 and E stay while A,
// moved before the question, is gone.
const WriteProtectedCase kWriteProtectedCases[] = {
    {"yes then no", true, {tk::mrYes, tk::mrNo}, 2, "2", false},
    {"no then yes", true, {tk::mrNo, tk::mrYes}, 2, "1", false},
    {"all", true, {tk::mrAll}, 1, "", false},
    {"cancel", true, {tk::mrCancel}, 1, "12E", true},
    {"closed", true, {tk::mrNone}, 1, "12E", true},
    {"option off", false, {}, 0, "", false},
};

TEST_F(DllCommands, WriteProtectedFilesAskByTheOption)
{
    for (const WriteProtectedCase& c : kWriteProtectedCases)
    {
        SCOPED_TRACE(c.name);
        // Fresh files for every case. The map sends each letter to its path, and the letters are
        // checked in the order of the string below.
        std::map<char, std::string> files = {{'A', Put("APP\\A.DLL")}, {'1', Put("APP\\R1.DLL")},
                                             {'U', Put("APP\\U.DLL")}, {'2', Put("APP\\R2.DLL")},
                                             {'E', Put("APP\\E.DLL")}};
        SetReadOnly(files['1']);
        SetReadOnly(files['2']);
        // The tables are reset after the files exist, so the row indices start again at 0 for this
        // case.
        ResetTables();
        Useless({{files['A'], 1}, {files['1'], 1}, {files['U'], 0}, {files['2'], 1}, {files['E'], 1}});
        form->ZelmarCheckBox1->Setchecked(c.confirm);
        messages.clear();
        // The scripted answers start with Yes to the confirmation, followed by the case's answers
        // in order.
        answers = {tk::mrYes};
        answers.insert(answers.end(), c.answers.begin(), c.answers.end());
        form->ZelmarButton13Click();

        const std::vector<std::string> asked = Questions();
        ASSERT_EQ(static_cast<int>(asked.size()), c.questions);
        if (!asked.empty())
        {
            // The first question always names R1, the first write-protected marked file.
            EXPECT_EQ(asked[0], Question(files['1']));
        }
        std::string stays;
        // Only the four marked files are checked here; the unmarked U is checked separately, since
        // it must always stay.
        for (const char letter : std::string("A12E"))
        {
            if (FileExists(files[letter]))
                stays += letter;
        }
        EXPECT_EQ(stays, c.stays);
        EXPECT_TRUE(FileExists(files['U']));
        // Four files are marked, so moved is four minus the letters that stay. For "yes then no",
        // "2" stays, so 3 are moved and 1 is not.
        const int64_t moved = 4 - static_cast<int64_t>(stays.size());
        std::string closing = std::to_string(moved) + " " + S(30121);
        // A cancelled run puts the cancel line first and gives no not-moved count. Otherwise, when
        // anything stays, the not-moved count and three more lines follow, for example "3 …\r1 …".
        if (c.cancelled)
            closing = S(30120) + "\r" + closing;
        else if (moved != 4)
            closing += "\r" + std::to_string(4 - moved) + " " + S(30130) + "\r" + S(30131) + "\r" + S(30132);
        EXPECT_EQ(Closing(), closing + Tail());
        // The attributes are cleared so that RemoveTree can delete the read-only files and the
        // next case can create them again.
        for (auto& [letter, path] : files)
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        RemoveTree(onC.Path() + "\\APP");
    }
}

TEST_F(DllCommands, StopEndsTheDeletionLikeCancel)
{
    const std::string a = Put("APP\\A.DLL");
    const std::string b = Put("APP\\B.DLL");
    Useless({{a, 1}, {b, 1}});
    // The hook presses Stop at the first pump on the deleting page after A is gone, before B is
    // moved.
    tk::Application::Instance().SetPumpHook([&] {
        if (form->PageIndex() == kPageDeleting && !FileExists(a))
            form->Button_STOPClick();
    });
    answers = {tk::mrYes};
    form->ZelmarButton13Click();
    EXPECT_FALSE(FileExists(a));
    EXPECT_TRUE(FileExists(b));
    // The command clears the stop flag when it ends, so a later run does not stop at once.
    EXPECT_EQ(StopRequested, 0);
    // Stop gives the same closing as Cancel: the cancel line, then the one file moved.
    EXPECT_EQ(Closing(), Lines({S(30120), "1 " + S(30121)}) + Tail());
    EXPECT_EQ(form->PageIndex(), kPageMenu);
}

TEST_F(DllCommands, CopyReplacesTheSystemCopiesKeepingTheOldOnesInTheRecycleBin)
{
    const std::string newA = Put("NEW\\A.DLL", "new a");
    // One target lies in the system folder and the other, made read-only, in the Windows folder;
    // each source holds different text from its target.
    const std::string oldA = Put("WIN\\SYSTEM\\A.DLL", "old a");
    const std::string newB = Put("NEW\\B.DLL", "new b");
    const std::string oldB = Put("WIN\\B.DLL", "old b");
    SetReadOnly(oldB);
    Obsolete({{newA, oldA}, {newB, oldB}});
    ASSERT_TRUE(form->ZelmarButton14->Enabled());
    // Yes to the confirmation, then Yes to the single question about the read-only target.
    answers = {tk::mrYes, tk::mrYes};
    form->ZelmarButton14Click();
    // The Copy confirmation reuses the two language strings that end the closing texts, followed
    // by one more line.
    EXPECT_EQ(messages[0].text, Lines({S(30140), S(30141), S(30142), S(30143), S(30103), S(30104), S(30144)}));
    // Only oldB is read-only, so it alone is asked about.
    EXPECT_EQ(Questions(), std::vector<std::string>{Question(oldB)});
    // Each target now holds its new content, the source is left in place, and the old content is
    // in the Recycle Bin.
    EXPECT_EQ(Content(oldA), "new a");
    EXPECT_EQ(Content(oldB), "new b");
    EXPECT_EQ(Content(newA), "new a");
    EXPECT_EQ(TrashedContent(oldA), "old a");
    EXPECT_EQ(TrashedContent(oldB), "old b");
    // SAVE.DLL in the program folder does not remain after a copy that succeeds.
    EXPECT_FALSE(FileExists(program.Path() + "\\SAVE.DLL"));
    EXPECT_EQ(Closing(), "2 of the marked DLL files have been moved to the Recycle Bin.\r"
                         "These files have been replaced with newer DLL files." +
                             Tail());
    EXPECT_EQ(form->PageIndex(), kPageMenu);
}

TEST_F(DllCommands, CopyAsksAboutWriteProtectedTargets)
{
    struct Case
    {
        const char* name;
        std::vector<int> answers;
        int questions;
        const char* replaced; // the targets now holding the new copy, by letter
        bool cancelled;
    };
    // "no, then yes" leaves A and replaces B; "all" replaces both; "cancel" at the first question
    // replaces neither.
    const Case cases[] = {
        {"no, then yes", {tk::mrNo, tk::mrYes}, 2, "B", false},
        {"all", {tk::mrAll}, 1, "AB", false},
        {"cancel", {tk::mrCancel}, 1, "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetTables();
        const std::string newA = Put("NEW\\A.DLL", "new a");
        const std::string oldA = Put("WIN\\A.DLL", "old a");
        const std::string newB = Put("NEW\\B.DLL", "new b");
        const std::string oldB = Put("WIN\\B.DLL", "old b");
        // Both targets are read-only, so each one is asked about unless All or Cancel ends the
        // asking.
        SetReadOnly(oldA);
        SetReadOnly(oldB);
        Obsolete({{newA, oldA}, {newB, oldB}});
        messages.clear();
        answers = {tk::mrYes};
        answers.insert(answers.end(), c.answers.begin(), c.answers.end());
        form->ZelmarButton14Click();
        EXPECT_EQ(static_cast<int>(Questions().size()), c.questions);
        std::string replaced;
        if (Content(oldA) == "new a")
            replaced += 'A';
        if (Content(oldB) == "new b")
            replaced += 'B';
        EXPECT_EQ(replaced, c.replaced);
        const int64_t n = static_cast<int64_t>(replaced.size());
        // The Copy closing adds S(30150) after the count. When not cancelled and fewer than two
        // are replaced, only two lines follow the not-moved count, where Delete has three.
        std::string closing = std::to_string(n) + " " + S(30121) + "\r" + S(30150);
        if (c.cancelled)
            closing = S(30120) + "\r" + closing;
        else if (n != 2)
            closing += "\r" + std::to_string(2 - n) + " " + S(30130) + "\r" + S(30131);
        EXPECT_EQ(Closing(), closing + Tail());
        // The attributes are cleared so that RemoveTree can delete both folders before the next
        // case creates them again.
        for (const std::string& path : {oldA, oldB})
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        RemoveTree(onC.Path() + "\\NEW");
        RemoveTree(onC.Path() + "\\WIN");
    }
}

TEST_F(DllCommands, CopyThatFailsPutsTheOldCopyBack)
{
    const std::string newA = Put("NEW\\A.DLL", "new a");
    const std::string oldA = Put("WIN\\SYSTEM\\A.DLL", "old a");
    Obsolete({{newA, oldA}});
    // Without read access to the new copy, the copy fails after the old copy has been taken out,
    // so the command must restore it.
    HeldFile lock(newA, GENERIC_READ, 0); // the new copy cannot be read
    ASSERT_TRUE(lock.Open());
    answers = {tk::mrYes};
    form->ZelmarButton14Click();
    EXPECT_EQ(Content(oldA), "old a");
    EXPECT_FALSE(FileExists(program.Path() + "\\SAVE.DLL"));
    // Zero moved, with one counted as not moved; the cancel line does not appear.
    EXPECT_EQ(Closing(), "0 " + S(30121) + "\r" + S(30150) + "\r1 " + S(30130) + "\r" + S(30131) + Tail());
}

// Neither the new copy nor the backup can be written to the emptied place: the command stops there,
// keeps SAVE.DLL and names both files, instead of blaming a write-protected file. The next Copy leaves
// that SAVE.DLL as it is and says so before it changes anything.
TEST_F(DllCommands, CopyThatCannotPutTheOldCopyBackKeepsTheBackupForTheUser)
{
    const std::string newA = Put("NEW\\A.DLL", "new a");
    const std::string oldA = Put("WIN\\SYSTEM\\A.DLL", "old a");
    const std::string newB = Put("NEW\\B.DLL", "new b");
    const std::string oldB = Put("WIN\\SYSTEM\\B.DLL", "old b");
    const std::string newC = Put("NEW\\C.DLL", "new c");
    const std::string oldC = Put("WIN\\SYSTEM\\C.DLL", "old c");
    Obsolete({{newA, oldA}, {newB, oldB}, {newC, oldC}});
    const std::string backup = program.Path() + "\\SAVE.DLL";
    // Holding B's new copy shut makes B's copy fail after old B has left its place.
    auto source = std::make_unique<HeldFile>(newB, GENERIC_READ, 0);
    ASSERT_TRUE(source->Open());
    // Another writer, from A's backup on: SAVE.DLL can be written over but not read back.
    std::unique_ptr<HeldFile> backupLock;
    // The hook opens SAVE.DLL only once, the first time it appears after A's backup, and keeps
    // that handle until the reset below.
    tk::Application::Instance().SetPumpHook([&] {
        if (!backupLock && FileExists(backup))
            backupLock = std::make_unique<HeldFile>(backup, FILE_WRITE_DATA, FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    });
    answers = {tk::mrYes};
    form->ZelmarButton14Click();
    // The hook is cleared right after the command, so later pumps cannot open SAVE.DLL again.
    tk::Application::Instance().SetPumpHook(nullptr);
    // This proves the hook fired and that the lock held through the command.
    ASSERT_TRUE(backupLock && backupLock->Open());
    // Both handles are released before the files are read, so Content can open them.
    backupLock.reset();
    source.reset();

    EXPECT_EQ(Content(oldA), "new a");
    // B's place is empty: its old copy is in the Recycle Bin and in SAVE.DLL, and its new copy was
    // never written.
    EXPECT_FALSE(FileExists(oldB));
    EXPECT_EQ(TrashedContent(oldB), "old b");
    EXPECT_EQ(Content(backup), "old b");
    EXPECT_EQ(Content(oldC), "old c"); // the next file is not touched
    // Three boxes: the confirmation, the error naming both files, and the closing.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1].kind, tk::DialogKind::Error);
    EXPECT_EQ(messages[1].text, Lines({S(30220), oldB, S(30221), backup, S(30222), S(30223)}));
    // The run ends like a cancel after one copy, with S(30150) following the count.
    EXPECT_EQ(Closing(), Lines({S(30120), "1 " + S(30121), S(30150)}) + Tail());
    EXPECT_EQ(form->PageIndex(), kPageMenu);

    // Copy again, with nothing in the way now: it neither asks nor changes anything.
    form->ShowDllSummary();
    // The boxes are cleared so that the single box of the second Copy can be checked by index.
    messages.clear();
    answers = {tk::mrYes};
    form->ZelmarButton14Click();
    EXPECT_EQ(Content(backup), "old b");
    EXPECT_FALSE(FileExists(oldB));
    EXPECT_EQ(Content(oldC), "old c");
    // The command stays on the results page and shows only the warning naming SAVE.DLL; no
    // confirmation is asked.
    EXPECT_EQ(form->PageIndex(), kPageDllResults);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, tk::DialogKind::Warning);
    EXPECT_EQ(messages[0].text, Lines({S(30224), backup, S(30225)}));
}

} // namespace
