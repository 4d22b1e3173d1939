// The wizard window's layout: the window, its 22 pages and the bottom row, in creation order.
#include "cleaner/main_window.h"

#include <deque>
#include <string>
#include <vector>

#include "controls/pictures.h"

namespace
{

// The four fonts give face, size, a bold flag and a colour. Headings alone are 12 and bold, and
// the hint line alone uses a light colour.
const tk::Font kHeading = {"Arial", 12, true, RGB(28, 72, 150)};
const tk::Font kText = {"Arial", 8, false, RGB(34, 48, 72)};
const tk::Font kBold = {"Arial", 8, true, RGB(34, 48, 72)};
const tk::Font kHintFont = {"Arial", 8, false, RGB(226, 232, 242)};

// Width of the notebook and of every page picture. The notebook stands at 12, so its right edge is
// 608, inside the 620-wide window picture.
constexpr int kPageWidth = 596;
// Texts start 16 in from a page's left edge and are 564 wide, so they end at 580 and keep the same
// 16-pixel margin on the right.
constexpr int kTextLeft = 16;
constexpr int kTextWidth = 564;
constexpr int kLine = 16;
// Number labels stand right-aligned in front of their texts, fitted to their figures, in a column that
// holds seven digits or the widest megabyte text (8.796E12).
constexpr int kNumberWidth = 60;
// Left edge of the text that follows a number label: 16 + 60 + 8 = 84, which leaves an 8-pixel gap
// after the number column.
constexpr int kBehindNumber = kTextLeft + kNumberWidth + 8;
// Size of every bitmap check box. ZelmarCheckBox_DUMMY, the template of their faces, is made at
// the same size.
constexpr int kBoxWidth = 37;
constexpr int kBoxHeight = 19;

// Indexed like WizardPage. Each name is both the TPage's component name and the parent of
// everything placed on that page, so the names must stay distinct and in enum order. Non-ASCII
// letters are written as single-byte hex escapes.
const char* const kPageNames[kPageCount] = {
    "Titelbild",
    "Custom_Express",
    "Laufwerke1",
    "Laufwerke2",
    "Verzeichnisse ausnehmen",
    "Dateien ausnehmen",
    "Sonstige Optionen",
    "DLL-Suchen1",
    "DLL-Suchen in Arbeit",
    "DLL-Doppelte fertig",
    "L\xF6sche Dateien / Eintr\xE4ge",
    "Doppelte Dateien suchen",
    "Doppelte Dateien l\xE4uft",
    "Doppelte Dateien fertig",
    "Benutzerdef 1",
    "Benutzerdef Registry",
    "Benutzerdef Dateien",
    "Benutzdef Starten",
    "Doppelte Dateien Einstellungen2",
    "Suche l\xE4uft",
    "Suche beendet",
    "Auto-Suche starten",
};

// Collects layout entries in creation order and keeps alive every generated name the entries point
// to. Each helper fills one kind of entry, using the page's name as its parent and the shared
// fonts.
class LayoutBuilder
{
public:
    // The entries in the order they were added; MakeLayout returns a copy of this vector.
    std::vector<tk::LayoutEntry> entries;

    // Stores a built name and returns a pointer into the stored copy. A deque's push_back leaves
    // earlier elements where they are, so pointers handed out before stay valid; a vector's
    // reallocation would not guarantee that.
    const char* Keep(std::string text)
    {
        _texts.push_back(std::move(text));
        return _texts.back().c_str();
    }

    // The returned reference lets a caller adjust the entry just added, but only until the next
    // Add, which may reallocate entries and leave the reference dangling.
    tk::LayoutEntry& Add(tk::LayoutEntry entry)
    {
        entries.push_back(entry);
        return entries.back();
    }

    // An explanatory text of a page, named after its page and string number.
    tk::LayoutEntry& Text(int page, int tag, int top, const char* german, int left = kTextLeft,
                          int width = kTextWidth, int height = 14)
    {
        // The name joins page and tag: page 9 with tag 192 gives "Text9_192". A tag reused on
        // other pages (133 on pages 3, 4 and 5) still yields distinct names, but the same tag
        // twice on one page would repeat a name.
        return Add({.kind = "TLabel", .name = Keep("Text" + std::to_string(page) + "_" + std::to_string(tag)),
                    .parent = kPageNames[page], .left = left, .top = top, .width = width, .height = height,
                    .caption = german, .tag = tag, .font = &kText, .transparent = true});
    }

    void Heading(int page, int tag, const char* german)
    {
        // Named "Heading" plus the page number, at top 12 and 22 high, so each page can hold just
        // one heading.
        Add({.kind = "TLabel", .name = Keep("Heading" + std::to_string(page)), .parent = kPageNames[page],
             .left = kTextLeft, .top = 12, .width = kTextWidth, .height = 22, .caption = german, .tag = tag,
             .font = &kHeading, .transparent = true});
    }

    // A label that the program fills: a number in front of a text, or a status line.
    void Value(int page, const char* name, int top, bool number)
    {
        // A number label is 60 wide, right-aligned, auto-sized and starts as "0", so its figures
        // end at the column's right edge, next to the text at kBehindNumber. A status line spans
        // the full text width, is centred and starts empty.
        Add({.kind = "TLabel", .name = name, .parent = kPageNames[page], .left = kTextLeft, .top = top,
             .width = number ? kNumberWidth : kTextWidth, .height = 14, .caption = number ? "0" : "", .font = &kBold,
             .transparent = true, .alignment = number ? tk::Alignment::Right : tk::Alignment::Center,
             .autoSize = number});
    }

    // The tag defaults to 0. The menu and result buttons pass their own tags.
    void Button(int page, const char* name, int left, int top, int width, int height, const char* caption,
                int tag = 0)
    {
        Add({.kind = "TZelmarButton", .name = name, .parent = kPageNames[page], .left = left, .top = top,
             .width = width, .height = height, .caption = caption, .tag = tag});
    }

    // A bitmap check box (no caption of its own) and the label beside it.
    void Box(int page, const char* name, int left, int top, bool checked, int labelTag, const char* german)
    {
        // The box itself has no caption; its text is the separate label added next.
        Add({.kind = "TZelmarCheckBox", .name = name, .parent = kPageNames[page], .left = left, .top = top,
             .width = kBoxWidth, .height = kBoxHeight, .checked = checked});
        // The label sits 3 lower than the box, which centres its 14-pixel line on the 19-pixel
        // box, and starts 8 after the box. Its width keeps the right edge at 580 wherever the box
        // stands: a box at 60 gives a label from 105 that is 564 - 44 - 45 = 475 wide.
        Text(page, labelTag, top + 3, german, left + kBoxWidth + 8, kTextWidth - (left - kTextLeft) - kBoxWidth - 8);
    }

    // A standard check box paints its own background: it is only as wide as its text needs.
    void StandardBox(int page, const char* name, int top, int width, bool checked, int tag, const char* german)
    {
        // Always placed at the text margin, with a fixed height of 18.
        Add({.kind = "TZCheckBox", .name = name, .parent = kPageNames[page], .left = kTextLeft, .top = top,
             .width = width, .height = 18, .caption = german, .tag = tag, .font = &kText, .checked = checked});
    }

    void List(int page, const char* name, int top, int height)
    {
        // 500 wide from 16, so the list ends at 516. The 43-wide + and - buttons at 530 sit beside
        // it and end at 573.
        Add({.kind = "TListBox", .name = name, .parent = kPageNames[page], .left = kTextLeft, .top = top,
             .width = 500, .height = height, .font = &kText});
    }

private:
    // Owner of every name returned by Keep. It lives as long as the builder does.
    std::deque<std::string> _texts;
};

// Adds, in order: the window picture, the notebook, each page with its picture, then each page's
// contents from 0 to 21, and finally the bottom row, the hidden templates and the non-visual
// components. The returned entries still point at names kept in the caller's builder.
std::vector<tk::LayoutEntry> MakeLayout(LayoutBuilder& b)
{
    // The window picture at the origin covers 620 by 420, the whole area behind the notebook and
    // the bottom row.
    b.Add({.kind = "TImage", .name = "Image1", .width = 620, .height = 420,
           .picture = pictures::kWindowBackground});
    b.Add({.kind = "TZelmarNotebook", .name = "ZelmarNotebook1", .left = 12, .top = 12, .width = kPageWidth,
           .height = 360});
    // Each page is added before its picture, because the picture names that page as its parent.
    // The pictures are named "Seite0" to "Seite21", matching the form's Seite array.
    for (int page = 0; page < kPageCount; ++page)
    {
        b.Add({.kind = "TPage", .name = kPageNames[page], .parent = "ZelmarNotebook1"});
        b.Add({.kind = "TImage", .name = b.Keep("Seite" + std::to_string(page)), .parent = kPageNames[page],
               .width = kPageWidth, .height = 360});
    }

    // 0: splash
    b.Add({.kind = "TImage", .name = "Image_wait", .parent = kPageNames[0], .left = 266, .top = 120, .width = 64,
           .height = 64, .picture = pictures::kWait, .transparent = true});
    // Label53 spans the whole page width and is centred. Image_wait above it is centred too: (596
    // - 64) / 2 = 266.
    b.Add({.kind = "TLabel", .name = "Label53", .parent = kPageNames[0], .top = 200, .width = kPageWidth,
           .height = 16, .caption = "Einstellungen werden gelesen. Bitte warten...", .tag = 100, .font = &kBold,
           .transparent = true, .alignment = tk::Alignment::Center});

    // 1: main menu
    b.Heading(1, 101, "Willkommen bei Klarbo 99 SULVANE");
    // First text under the heading; the menu rows follow from 68.
    b.Text(1, 102, 46, "Funktion ausw\xE4hlen:");
    // One menu row: its button's name, caption and tag, plus up to three text lines with their
    // tags. A tag of 0 ends the lines early.
    struct MenuEntry
    {
        const char* name;
        const char* caption;
        int tag;
        int texts[3];
        const char* german[3];
    };
    // ZelmarButton1's row has only two lines; its third slot holds tag 0 and nullptr.
    const MenuEntry menu[] = {
        {"ZelmarButton7", "Automatisch", 10, {103, 104, 105},
         {"Durchsucht das System nach \xFC" "berfl\xFCssigen Dateien und bereinigt die Registrierung.",
          "Mit sicherheitsoptimierten Einstellungen f\xFCr Einsteiger.",
          "HINWEIS: Diese Funktion sucht NICHT nach doppelten Dateien oder DLLs!"}},
        {"ZelmarButton1", "Benutzerdef.", 11, {106, 107, 0},
         {"Volle Kontrolle \xFC" "ber alle Such- und Bereinigungsfunktionen von Klarbo.",
          "Erfahrene Anwender erzielen damit bessere Ergebnisse als mit der Automatik.", nullptr}},
        {"ZelmarButton9", "DLL-Suche", 12, {109, 110, 111},
         {"Durchsucht die Laufwerke nach doppelten DLL-Dateien.",
          "WARNUNG: Riskant, nur f\xFCr erfahrene Anwender!",
          "Unerw\xFCnschte Folgen sind m\xF6glich, wenn Sie nicht wissen, was Sie tun!"}},
        {"ZelmarButton12", "Doppelte", 13, {112, 113, 114},
         {"Sucht nach anderen doppelten Dateien (keine DLLs).",
          "Erfahrene Anwender erzielen bessere Ergebnisse als mit der Automatik.",
          "HINWEIS: Diese Funktion sucht NICHT nach doppelten DLL-Dateien."}},
        {"ZelmarButton_Custom", "Optionen", 14, {115, 116, 117},
         {"Grundeinstellungen von Klarbo.", "Nur f\xFCr erfahrene Anwender!",
          "Bitte nur \xE4ndern, wenn Sie genau wissen, was Sie tun!"}},
    };
    // Rows are 56 apart, putting the buttons at 68, 124, 180, 236 and 292. The last one ends at
    // 325, above the bottom line at 330.
    int top = 68;
    for (const MenuEntry& m : menu)
    {
        b.Button(1, m.name, kTextLeft, top, 89, 33, m.caption, m.tag);
        // The loop stops at the first zero tag, so german[i] is read only for lines that exist.
        for (int i = 0; i < 3 && m.texts[i] != 0; ++i)
            b.Text(1, m.texts[i], top - 3 + i * 14, m.german[i], 120, 460);
        // Texts start at top - 3 and step 14, so the row at 68 puts them at 65, 79 and 93. They
        // begin at 120 (16 + 89 + 15) and are 460 wide, ending at 580.
        top += 56;
    }

    // 2, 3: drives
    b.Heading(2, 120, "Zu durchsuchende Laufwerke");
    b.Text(2, 121, 52, "W\xE4hlen Sie die Laufwerke, die nach \xFC" "berfl\xFCssigen Dateien und Ordnern durchsucht werden.");
    b.Text(2, 122, 68, "CD-ROM-Laufwerke fehlen, weil sich auf CDs nichts l\xF6schen l\xE4sst.");
    b.Add({.kind = "TZelmarDrives", .name = "ZelmarDrives1", .parent = kPageNames[2], .left = kTextLeft, .top = 96,
           .width = 400, .height = 204, .font = &kText});
    b.Text(2, 123, 330, "Klicken Sie auf \">>\" f\xFCr weitere Optionen.");

    b.Heading(3, 130, "Auf Verkn\xFCpfungen zu pr\xFC" "fende Laufwerke");
    b.Text(3, 131, 52, "W\xE4hlen Sie die Laufwerke, auf die verwaiste Datei- und Registrierungsverweise zeigen d\xFCrfen.");
    b.Text(3, 132, 68, "ACHTUNG: Spiele verweisen oft auf CD-ROMs! Diese Laufwerke dann nicht einbeziehen!");
    // ZelmarDrives2 on page 3 takes the same place and size as ZelmarDrives1 on page 2.
    b.Add({.kind = "TZelmarDrives", .name = "ZelmarDrives2", .parent = kPageNames[3], .left = kTextLeft, .top = 96,
           .width = 400, .height = 204, .font = &kText});
    b.Text(3, 133, 314, "Klicken Sie auf \">>\" f\xFCr weitere Optionen oder auf \"<<\", um zur\xFC" "ckzugehen.");
    // Tag 134 appears with an empty caption at 330 on pages 3, 4 and 5, below the tag-133 line at
    // 314.
    b.Text(3, 134, 330, "");

    // 4, 5: excluded folders and files
    b.Heading(4, 140, "Ausgenommene Ordner");
    b.Text(4, 141, 52, "Geben Sie die Ordner an, die Klarbo bei der Suche auslassen soll.");
    // From 80 and 220 high, ListBox1 ends at 300, above the two text lines at 314 and 330.
    b.List(4, "ListBox1", 80, 220);
    b.Button(4, "ZelmarButton2", 530, 80, 43, 41, "+");
    b.Button(4, "ZelmarButton3", 530, 130, 43, 41, "-");
    b.Text(4, 133, 314, "Klicken Sie auf \">>\" f\xFCr weitere Optionen oder auf \"<<\", um zur\xFC" "ckzugehen.");
    b.Text(4, 134, 330, "");

    b.Heading(5, 150, "Ausgenommene Dateien");
    b.Text(5, 151, 52, "Geben Sie die Dateien an, die Klarbo bei der Suche auslassen soll.");
    b.Text(5, 152, 68, "Dateien in ausgenommenen Ordnern (vorige Seite) m\xFCssen Sie nicht angeben.");
    b.List(5, "ListBox2", 92, 208);
    b.Button(5, "ZelmarButton5", 530, 92, 43, 41, "+");
    // Page 5 has three buttons beside ListBox2, at 92, 142 and 193, where page 4 has two.
    b.Button(5, "ZelmarButton11", 530, 142, 43, 42, "Input");
    b.Button(5, "ZelmarButton6", 530, 193, 43, 41, "-");
    b.Text(5, 133, 314, "Klicken Sie auf \">>\" f\xFCr weitere Optionen oder auf \"<<\", um zur\xFC" "ckzugehen.");
    b.Text(5, 134, 330, "");

    // 6: other options
    b.Heading(6, 160, "Sonstige Optionen");
    b.Text(6, 161, 52, "Verschiedene Optionen, die das Verhalten von Klarbo bestimmen.");
    // Two standard check boxes of width 200 stand above two bitmap boxes; Box places each bitmap
    // box's label separately.
    b.StandardBox(6, "CheckBox1", 84, 200, true, 163, "Beim Schalter \"Men\xFC\" nachfragen.");
    b.StandardBox(6, "CheckBox6", 108, 200, true, 164, "Beim Schalter \"Stopp\" nachfragen.");
    b.Box(6, "ZelmarCheckBox33", kTextLeft, 134, true, 165, "Beim Schalter \"Beenden\" nachfragen.");
    b.Box(6, "ZelmarCheckBox1", kTextLeft, 160, true, 166, "Vor dem L\xF6schen schreibgesch\xFCtzter Dateien nachfragen.");
    b.Text(6, 162, 330, "Dies ist die letzte Optionsseite. Mit \"Men\xFC\" geht es zur\xFC" "ck zum Hauptmen\xFC.");

    // 7, 8, 9: DLL search
    b.Heading(7, 170, "Einstellungen der DLL-Suche");
    b.Text(7, 171, 52, "Diese Optionen bestimmen, woran Klarbo doppelte DLLs erkennt.");
    b.Text(7, 172, 68, "Nur f\xFCr erfahrene Anwender! Bitte nur \xE4ndern, wenn Sie wirklich wissen, was Sie tun!");
    // Each standard box's width is set to fit its caption: 360, 500 and 460.
    b.StandardBox(7, "CheckBox2", 100, 360, false, 174, "DLLs mit gleicher Gr\xF6\xDF" "e wie die Kopie im Systemordner finden.");
    b.StandardBox(7, "CheckBox3", 124, 500, true, 175, "DLLs mit gleicher oder kleinerer Versionsnummer als die Kopie im Systemordner finden.");
    b.StandardBox(7, "CheckBox4", 148, 460, true, 176, "DLLs mit gleicher Gr\xF6\xDF" "e und Versionsnummer wie die Kopie im Systemordner finden.");
    b.Text(7, 173, 330, "Mit \"Start\" beginnt die Suche, mit \"Men\xFC\" geht es zur\xFC" "ck zum Hauptmen\xFC.");

    b.Heading(8, 180, "Suche nach doppelten DLL-Dateien...");
    b.Text(8, 181, 52, "Doppelte DLLs werden gesucht. Das kann einen Moment dauern.");
    b.Text(8, 182, 68, "W\xE4hrend der Suche wird nichts gel\xF6scht!");
    b.Text(8, 183, 84, "Nach der Suche k\xF6nnen Sie die Ergebnisse ansehen und DLLs zum L\xF6schen ausw\xE4hlen.");
    // The two status lines of the running page sit at 150 and 172. Pages 12 and 19 use the same
    // two positions.
    b.Value(8, "Label63", 150, false);
    b.Value(8, "Label_DLL_Ordner", 172, false);
    b.Text(8, 184, 330, "Mit \"Stopp\" k\xF6nnen Sie die Suche jederzeit abbrechen.");

    b.Heading(9, 190, "DLL-Suche beendet");
    b.Text(9, 191, 46, "Die Suche nach doppelten DLL-Dateien wurde erfolgreich beendet.");
    // Each number label shares its top with the text behind it: Label_DLLs3 and tag 192 are both
    // at 68. The follow-up line at 84 also starts at kBehindNumber, under the text rather than
    // under the number.
    b.Value(9, "Label_DLLs3", 68, true);
    b.Text(9, 192, 68, "DLL-Dateien gelten als \"\xFC" "berfl\xFCssig\", weil der Systemordner", kBehindNumber, 480);
    b.Text(9, 193, 84, "gleiche oder neuere Versionen dieser Dateien enth\xE4lt.", kBehindNumber, 480);
    b.Value(9, "Label_DLLs_Bytes", 102, true);
    b.Text(9, 194, 102, "MB Speicherplatz w\xFCrden durch das L\xF6schen frei.", kBehindNumber, 480);
    b.Text(9, 195, 120, "Mit \"Ansehen\" sehen Sie die Liste und markieren DLLs zum L\xF6schen oder");
    b.Text(9, 196, 136, "l\xF6schen mit \"L\xF6schen\" alle gefundenen Dateien sofort ohne Pr\xFC" "fung.");
    // The second button stands at 115 = 16 + 89 + 10. Tags 15 and 16 mark View and Delete on every
    // summary page; page 9's second pair uses 17 and 18.
    b.Button(9, "ZelmarButton10", kTextLeft, 154, 89, 33, "Ansehen", 15);
    b.Button(9, "ZelmarButton13", 115, 154, 89, 33, "L\xF6schen", 16);
    b.Value(9, "Label_DLLS_nicht_aktuell", 198, true);
    b.Text(9, 197, 198, "DLL-Dateien in den Systemordnern haben \xE4ltere Versionsnummern als", kBehindNumber, 480);
    b.Text(9, 198, 214, "die neuesten DLL-Dateien auf Ihrem System. Diese Dateien sind veraltet.", kBehindNumber, 480);
    b.Text(9, 199, 232, "Diese Dateien k\xF6nnen die Leistung Ihres Systems mindern!");
    b.Text(9, 200, 248, "Mit \"Ansehen\" sehen Sie die Liste und markieren Dateien zum Kopieren");
    b.Text(9, 201, 264, "oder ersetzen mit \"Kopieren\" die veralteten Dateien durch die neuesten Versionen.");
    b.Text(9, 202, 280, "WICHTIG: DLL-Dateien, die gerade benutzt werden, lassen sich nicht ersetzen!");
    b.Button(9, "ZelmarButton15", kTextLeft, 304, 89, 33, "Ansehen", 17);
    b.Button(9, "ZelmarButton14", 115, 304, 89, 33, "Kopieren", 18);

    // 10: deleting
    b.Heading(10, 210, "Dateien / Registrierungseintr\xE4ge werden gel\xF6scht...");
    b.Text(10, 211, 52, "Die ausgew\xE4hlten Dateien und Registrierungseintr\xE4ge werden gel\xF6scht.");
    b.Text(10, 212, 68, "Das kann einen Moment dauern.");
    // A named, centred status line rather than a Text label, so it can be reached through the
    // form's Label_Delete member. It sits just above the progress bar at 150.
    b.Add({.kind = "TLabel", .name = "Label_Delete", .parent = kPageNames[10], .left = kTextLeft, .top = 128,
           .width = kTextWidth, .height = 14, .caption = "Bitte warten...", .tag = 41003, .font = &kBold,
           .transparent = true, .alignment = tk::Alignment::Center});
    b.Add({.kind = "TProgressBar", .name = "ProgressBar_Delete", .parent = kPageNames[10], .left = kTextLeft,
           .top = 150, .width = kTextWidth, .height = 18});
    // Given its own name instead of a Text name, so the form can reach this line about Stop
    // through its Label55 member.
    b.Add({.kind = "TLabel", .name = "Label55", .parent = kPageNames[10], .left = kTextLeft, .top = 330,
           .width = kTextWidth, .height = 14, .caption = "Mit \"Stopp\" k\xF6nnen Sie jederzeit abbrechen.",
           .tag = 213, .font = &kText, .transparent = true});

    // 11, 12, 13: duplicate search
    b.Heading(11, 220, "Einstellungen der Suche nach doppelten Dateien");
    b.Text(11, 221, 46, "Diese Optionen bestimmen, woran Klarbo doppelte Dateien erkennt.");
    b.Text(11, 222, 62, "Nur f\xFCr erfahrene Anwender! Bitte nur \xE4ndern, wenn Sie wissen, was Sie tun!");
    // The criterion label is 200 wide, so ComboBox1 at 220 begins just after it.
    b.Text(11, 225, 91, "Merkmal doppelter Dateien:", kTextLeft, 200);
    // The items are separated by newlines, and itemIndex 0 selects the first. The top of 87
    // centres the 21-pixel box on the label at 91: both middles fall near 98.
    b.Add({.kind = "TComboBox", .name = "ComboBox1", .parent = kPageNames[11], .left = 220, .top = 87,
           .width = 300, .height = 21, .font = &kText,
           .items = "Gleicher Dateiname und gleiche Gr\xF6\xDF" "e\nNur gleicher Dateiname\n", .itemIndex = 0});
    b.Box(11, "ZelmarCheckBox4", kTextLeft, 118, true, 226, "Dateien mit einer Gr\xF6\xDF" "e von \"0\" Byte auslassen");
    b.Box(11, "ZelmarCheckBox5", kTextLeft, 144, false, 227, "Nur diese doppelten Dateien suchen (sonst alle):");
    // The five type boxes, ZelmarCheckBox6 and 26 to 29, which the form holds in TypeBoxes.
    const struct
    {
        const char* name;
        int tag;
        bool checked;
        const char* german;
    } types[] = {
        {"ZelmarCheckBox6", 228, true, "Programmdateien (*.EXE, *.COM, *.BAT)"},
        {"ZelmarCheckBox26", 229, true, "Multimedia-Dateien (*.BMP, *.JPG, *.GIF, *.WMF, *.ICO, *.WAV, *.AVI, *.MPG, *.MP3)"},
        {"ZelmarCheckBox27", 230, true, "Archive (*.ZIP, *. ARJ, *. RAR, *.LHA)"},
        {"ZelmarCheckBox28", 231, true, "HTML-Dateien"},
        {"ZelmarCheckBox29", 232, false, "Alle anderen, oben nicht genannten Dateien."},
    };
    // Indented to 60 under ZelmarCheckBox5, the boxes stand at 168, 192, 216, 240 and 264; the
    // last ends at 283.
    top = 168;
    for (const auto& t : types)
    {
        b.Box(11, t.name, 60, top, t.checked, t.tag, t.german);
        top += 24;
    }
    b.Text(11, 123, 314, "Klicken Sie auf \">>\" f\xFCr weitere Optionen.");
    b.Text(11, 224, 330, "Mit \"Men\xFC\" unten geht es zur\xFC" "ck zum Hauptmen\xFC.");

    b.Heading(12, 240, "Suche nach doppelten Dateien...");
    b.Text(12, 241, 52, "Doppelte Dateien werden gesucht. Das kann einen Moment dauern.");
    b.Text(12, 242, 68, "W\xE4hrend der Suche wird nichts gel\xF6scht!");
    b.Text(12, 243, 84, "Nach der Suche k\xF6nnen Sie die Ergebnisse ansehen und Dateien zum L\xF6schen ausw\xE4hlen.");
    b.Value(12, "Label87", 150, false);
    b.Value(12, "Label88", 172, false);
    b.Text(12, 244, 330, "Mit \"Stopp\" k\xF6nnen Sie jederzeit abbrechen.");

    b.Heading(13, 250, "Suche nach doppelten Dateien beendet");
    b.Text(13, 251, 46, "Die Suche wurde erfolgreich beendet.");
    b.Value(13, "Label97", 72, true);
    b.Text(13, 252, 72, "doppelte Dateien gefunden (zwei oder mehr Kopien mit gleichem Namen).", kBehindNumber, 480);
    b.Value(13, "Label77", 90, true);
    b.Text(13, 253, 90, "davon sind zurzeit markiert.", kBehindNumber, 480);
    b.Value(13, "Label94", 108, true);
    b.Text(13, 254, 108, "MB Speicherplatz w\xFCrden durch das L\xF6schen frei.", kBehindNumber, 480);
    b.Text(13, 255, 136, "Mit \"Ansehen\" sehen Sie die Liste und markieren doppelte Dateien zum L\xF6schen.");
    b.Text(13, 256, 152, "Mit \"L\xF6schen\" werden alle markierten Dateien sofort gel\xF6scht.");
    b.Button(13, "ZelmarButton18", kTextLeft, 176, 89, 33, "Ansehen", 15);
    b.Button(13, "ZelmarButton19", 115, 176, 89, 33, "L\xF6schen", 16);
    b.Text(13, 257, 228, "ACHTUNG: Nur f\xFCr erfahrene Anwender - mit Vorsicht benutzen!");
    b.Text(13, 258, 244, "Das L\xF6schen falscher Dateien kann Programme funktionsunf\xE4hig machen!");
    b.Text(13, 259, 260, "Falsches L\xF6schen kann auch zum Verlust wichtiger Daten f\xFChren!");

    // 14 to 17: user-defined search
    b.Heading(14, 260, "Benutzerdefinierte Suche");
    b.Text(14, 261, 52, "Dieses Modul gibt Ihnen volle Kontrolle \xFC" "ber die Such- und Bereinigungsoptionen.");
    b.Text(14, 262, 68, "Die ersten beiden Optionen haben weitere Einstellungen (\">>\").");
    b.Box(14, "ZelmarCheckBox_Reg", kTextLeft, 100, true, 265,
          "Registrierung nach \xFC" "berfl\xFCssigen Eintr\xE4gen durchsuchen (vorher wird automatisch gesichert).");
    b.Box(14, "ZelmarCheckBox_Files", kTextLeft, 130, true, 266,
          "\xDC" "berfl\xFCssige Dateien finden und in den Papierkorb verschieben.");
    b.Box(14, "ZelmarCheckBox7", kTextLeft, 160, true, 267,
          "Tempor\xE4re Internetdateien finden und in den Papierkorb verschieben.");
    b.Text(14, 123, 314, "Klicken Sie auf \">>\" f\xFCr weitere Optionen.");
    b.Text(14, 224, 330, "Mit \"Men\xFC\" unten geht es zur\xFC" "ck zum Hauptmen\xFC.");

    b.Heading(15, 270, "Benutzerdefinierte Suche: Registrierung");
    b.Text(15, 271, 46, "W\xE4hlen Sie die \xFC" "berfl\xFCssigen Registrierungseintr\xE4ge, die gesucht werden sollen:");
    const struct
    {
        const char* name;
        int tag;
        bool checked;
        const char* german;
    } registry[] = {
        {"ZelmarCheckBox15", 273, true, "Verwaiste Dateityp-Eintr\xE4ge"},
        {"ZelmarCheckBox16", 274, true, "Verwaiste COM-/OLE-Objekteintr\xE4ge"},
        {"ZelmarCheckBox18", 275, true, "Verwaiste ActiveX-Objekteintr\xE4ge"},
        {"ZelmarCheckBox30", 276, true, "Verwaiste Eintr\xE4ge gemeinsamer DLL-Dateien"},
        {"ZelmarCheckBox19", 277, true, "Verwaiste Eintr\xE4ge in Software"},
        {"ZelmarCheckBox20", 278, true, "Verwaiste Autostart-Eintr\xE4ge"},
        {"ZelmarCheckBox24", 279, true, "Verwaiste Schriftarteintr\xE4ge"},
        {"ZelmarCheckBox23", 280, true, "Verwaiste Eintr\xE4ge der Systemkl\xE4nge"},
        {"ZelmarCheckBox21", 281, true, "Verwaiste Hilfedatei-Eintr\xE4ge"},
        {"ZelmarCheckBox22", 282, true, "Verwaiste Anwendungspfade"},
        {"ZelmarCheckBox31", 283, true, "Verwaiste Symboleintr\xE4ge."},
        {"ZelmarCheckBox25", 284, false, "Alle anderen verwaisten Registrierungseintr\xE4ge"},
    };
    // Twelve registry boxes, 21 apart. The last stands at 66 + 11 × 21 = 297 and ends at 316,
    // clear of the line at 330.
    top = 66;
    for (const auto& r : registry)
    {
        b.Box(15, r.name, kTextLeft, top, r.checked, r.tag, r.german);
        top += 21;
    }
    b.Text(15, 123, 330, "Klicken Sie auf \">>\" f\xFCr weitere Optionen.");

    b.Heading(16, 290, "Benutzerdefinierte Suche: Dateiobjekte");
    b.Text(16, 291, 46, "W\xE4hlen Sie die Arten \xFC" "berfl\xFCssiger Dateiobjekte, die gesucht werden sollen:");
    const struct
    {
        const char* name;
        int tag;
        bool checked;
        const char* german;
    } files[] = {
        {"ZelmarCheckBox17", 292, true, "Verkn\xFCpfungen zu nicht vorhandenen Dateien und Ordnern"},
        {"ZelmarCheckBox32", 293, true, "Verkn\xFCpfungen zu nicht vorhandenen DOS-Programmen"},
        {"ZelmarCheckBox9", 294, true, "Windows-Hilfeindexdateien (*.GID)"},
        {"ZelmarCheckBox12", 295, true, "Von Scandisk gesicherte verlorene Zuordnungseinheiten (*.CHK)"},
        {"ZelmarCheckBox14", 296, true, "Tempor\xE4re Installationsdateien (~*.* und *.$$$)"},
        {"ZelmarCheckBox8", 297, false, "Tempor\xE4re Installationsordner"},
        {"ZelmarCheckBox11", 298, true, "Allgemeine Sicherungsdateien (*.~*)"},
        {"ZelmarCheckBox13", 299, false, "Tempor\xE4re Dateien (*.tmp)"},
        {"ZelmarCheckBox10", 300, false, "Sicherungsdateien (*.BAK , *.B~K , *.---)"},
    };
    // Nine file boxes, 26 apart. The last stands at 72 + 8 × 26 = 280 and ends at 299.
    top = 72;
    for (const auto& f : files)
    {
        b.Box(16, f.name, kTextLeft, top, f.checked, f.tag, f.german);
        top += 26;
    }
    b.Text(16, 123, 330, "Klicken Sie auf \">>\" f\xFCr weitere Optionen.");

    b.Heading(17, 310, "Benutzerdefinierte Suche starten");
    b.Text(17, 311, 52, "Alle n\xF6tigen Angaben sind gemacht. Sie k\xF6nnen die Suche jetzt beginnen.");
    b.Text(17, 312, 68, "HINWEIS: W\xE4hrend der Suche werden keine Dateien oder Registrierungseintr\xE4ge gel\xF6scht!");
    b.Text(17, 313, 100, "Mit \"Start\" beginnt die Suche, mit \"<<\" geht es zur vorigen Seite.");

    // 18: duplicate search exclusions
    b.Heading(18, 320, "Ausgenommene Dateien");
    // The entry returned by Text gets wordWrap at once, before any further Add can move it. Its
    // 28-pixel height holds two 14-pixel lines.
    b.Text(18, 321, 46, "Diese Liste erg\xE4nzt die Einstellungen unter \"Optionen\". Mit ihr nehmen Sie einzelne weitere "
                        "Dateien von der Suche nach doppelten Dateien aus --", kTextLeft, kTextWidth, 28)
        .wordWrap = true;
    b.Text(18, 322, 76, "etwa Dateien, die gew\xF6hnlich mehrfach vorhanden sind und nicht gel\xF6scht werden sollen.");
    b.List(18, "ListBox3", 100, 200);
    b.Button(18, "ZelmarButton16", 530, 100, 43, 41, "+");
    b.Button(18, "ZelmarButton17", 530, 150, 43, 41, "-");
    // Reuses page 17's tag 313; the page number in the name keeps it distinct as "Text18_313".
    b.Text(18, 313, 314, "Mit \"Start\" beginnt die Suche, mit \"<<\" geht es zur vorigen Seite.");
    b.Text(18, 323, 330, "");

    // 19, 20: clean-up search
    b.Heading(19, 330, "Suche l\xE4uft...");
    b.Text(19, 331, 52, "Verwaiste Registrierungseintr\xE4ge und \xFC" "berfl\xFCssige Dateien und Ordner werden gesucht.");
    b.Text(19, 332, 68, "Das kann einen Moment dauern.");
    b.Text(19, 333, 84, "HINWEIS: W\xE4hrend der Suche wird nichts gel\xF6scht!");
    b.Text(19, 334, 100, "Nach der Suche k\xF6nnen Sie die Ergebnisse ansehen und ausw\xE4hlen, was gel\xF6scht wird.");
    b.Value(19, "Label152", 150, false);
    b.Value(19, "Label153", 172, false);
    b.Text(19, 213, 330, "Mit \"Stopp\" k\xF6nnen Sie jederzeit abbrechen.");

    b.Heading(20, 340, "Suche beendet");
    // Reuses page 13's tag 251 at another top, named "Text20_251".
    b.Text(20, 251, 44, "Die Suche wurde erfolgreich beendet.");
    // Page 20 has two groups. Registry entries have their counts at 64 and 80 and their buttons at
    // 148; files and folders have their counts at 194, 210 and 226 and their buttons at 280.
    b.Value(20, "Label161", 64, true);
    b.Text(20, 341, 64, "\xFC" "berfl\xFCssige Registrierungseintr\xE4ge wurden gefunden und k\xF6nnen gel\xF6scht werden.",
           kBehindNumber, 480);
    b.Value(20, "Label160", 80, true);
    b.Text(20, 342, 80, "davon sind zurzeit markiert.", kBehindNumber, 480);
    b.Text(20, 343, 98, "Mit \"Ansehen\" sehen oder \xE4ndern Sie die Liste der gefundenen Registrierungseintr\xE4ge.");
    b.Text(20, 344, 114, "Mit \"L\xF6schen\" werden alle markierten Registrierungseintr\xE4ge sofort gel\xF6scht.");
    b.Text(20, 345, 130, "Vor jeder \xC4nderung der Registrierung wird automatisch eine Sicherung angelegt.");
    b.Button(20, "ZelmarButton4", kTextLeft, 148, 89, 33, "Ansehen", 15);
    b.Button(20, "ZelmarButton8", 115, 148, 89, 33, "L\xF6schen", 16);
    b.Value(20, "Label170", 194, true);
    b.Text(20, 346, 194, "\xFC" "berfl\xFCssige Dateien / Ordner wurden gefunden.", kBehindNumber, 480);
    b.Value(20, "Label168", 210, true);
    b.Text(20, 347, 210, "davon sind zurzeit markiert.", kBehindNumber, 480);
    b.Value(20, "Label166", 226, true);
    b.Text(20, 348, 226, "MB Speicherplatz w\xFCrden durch das L\xF6schen frei.", kBehindNumber, 480);
    b.Text(20, 349, 244, "Mit \"Ansehen\" sehen oder \xE4ndern Sie die Liste der gefundenen Dateien / Ordner.");
    b.Text(20, 350, 260, "Oder l\xF6schen Sie mit \"L\xF6schen\" gleich alle markierten Dateien und Ordner.");
    b.Button(20, "ZelmarButton20", kTextLeft, 280, 89, 33, "Ansehen", 15);
    b.Button(20, "ZelmarButton21", 115, 280, 89, 33, "L\xF6schen", 16);

    // 21: automatic search
    b.Heading(21, 360, "Automatische Suche starten");
    b.Text(21, 361, 52, "Die automatische Suche ist der Such- und Bereinigungsmodus f\xFCr Einsteiger.");
    b.Text(21, 362, 68, "Sie durchsucht die Registrierung und die Laufwerke nach \xFC" "berfl\xFCssigen Eintr\xE4gen, Dateien und Ordnern.");
    b.Text(21, 363, 84, "Sie verwendet feste, sicherheitsoptimierte Einstellungen.");
    b.Text(21, 364, 100, "Erfahrene Anwender erzielen mit der benutzerdefinierten Suche (Hauptmen\xFC) bessere Ergebnisse.");
    b.Text(21, 365, 124, "HINWEIS: W\xE4hrend der Suche wird nichts gel\xF6scht.");
    b.Text(21, 367, 330, "Mit \"Start\" beginnt die Suche, mit \"Men\xFC\" geht es zur\xFC" "ck zum Hauptmen\xFC.");

    // The bottom row, the hint line and the templates of the shared faces and page picture.
    struct BottomButton
    {
        const char* name;
        int tag;
        const char* caption;
        int left;
        bool visible;
    };
    // The buttons are 43 wide and 56 apart from 288. Button_start and Button_STOP share the slot
    // at 456 and would overlap if both were shown. Only Ende and Hilfe start visible.
    const BottomButton row[] = {
        {"Button_Beenden", 1, "Ende", 288, true},
        {"Button_Hilfe", 2, "Hilfe", 344, true},
        {"Button_Menu", 3, "Men\xFC", 400, false},
        {"Button_start", 4, "Start", 456, false},
        {"Button_STOP", 5, "Stopp", 456, false},
        {"Button_Zurueck", 7, "<<", 512, false},
        {"Button_Weiter", 6, ">>", 568, false},
    };
    // No parent is given, so these buttons sit in the window itself at 374, below the notebook,
    // which ends at 372.
    for (const BottomButton& r : row)
        b.Add({.kind = "TZelmarButton", .name = r.name, .left = r.left, .top = 374, .width = 43, .height = 41,
               .caption = r.caption, .tag = r.tag, .visible = r.visible});
    // The hint line runs from 16 to 281, ending before Button_Beenden at 288.
    b.Add({.kind = "TLabel", .name = "Label_Hint", .left = 16, .top = 392, .width = 265, .height = 14,
           .font = &kHintFont, .transparent = true});
    // Hidden, page-sized holder of the page background picture.
    b.Add({.kind = "TImage", .name = "Image_notebook", .width = kPageWidth, .height = 360, .visible = false,
           .picture = pictures::kPageBackground});
    // Hidden and 89 wide, like the menu and View buttons. ApplyButtonSkins gives buttons wider
    // than 80 this button's faces, while the 43-wide buttons get Button_Weiter's.
    b.Add({.kind = "TZelmarButton", .name = "Button_dummy", .width = 89, .height = 33, .caption = "DUMMMYYYY",
           .visible = false});
    b.Add({.kind = "TZelmarCheckBox", .name = "ZelmarCheckBox_DUMMY", .width = kBoxWidth, .height = kBoxHeight,
           .visible = false});
    // The timer is created with an interval of 2200.
    b.Add({.kind = "TTimer", .name = "Timer1", .interval = 2200});
    // The filter pairs a description with a pattern, separated by '|'. multiSelect lets the dialog
    // return several files.
    b.Add({.kind = "TOpenDialog", .name = "OpenDialog1", .caption = "Bitte Datei(en) ausw\xE4hlen...",
           .checked = true, .filter = "Alle Dateien|*.*|", .multiSelect = true});
    // Returns a copy of the entries; their names stay owned by the builder.
    return b.entries;
}

} // namespace

// Builds the layout on the first call only; every later call returns the same entries.
std::span<const tk::LayoutEntry> TForm1::Layout()
{
    // builder is declared before layout, so it is constructed first and destroyed after it. The
    // names the entries point to therefore live as long as the entries.
    static LayoutBuilder builder;
    static const std::vector<tk::LayoutEntry> layout = MakeLayout(builder);
    // The span views the static vector, so it stays valid for the rest of the program.
    return layout;
}
