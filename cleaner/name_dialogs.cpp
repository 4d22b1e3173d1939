/*
 * Provides two dialogs in which the user enters a file name, either by typing it or by choosing an
 * existing file through an open dialog. Both derive from NameDialog, whose constructor builds the
 * controls from a constant layout table, looks each one up by name and wires its handlers. The two
 * tables come from one macro and differ only in height. "OK" ends the dialog with mrOk; "<<" just
 * closes it. TForm2 additionally stays on top.
 */
#include "cleaner/name_dialogs.h"

#include <stdexcept>
#include <string>

#include "controls/layout_kinds.h"
#include "controls/zelmar_button.h"
#include "foundation/path_helpers.h"
#include "toolkit/button.h"
#include "toolkit/edit.h"
#include "toolkit/image.h"
#include "toolkit/open_dialog.h"

// Both start null; nothing here assigns them.
TForm2* Form2 = nullptr;
TForm5* Form5 = nullptr;

namespace
{

// The layout entries refer to these fonts by address, so they are namespace-scope constants that
// outlive the tables.
const tk::Font kText = {"Arial", 8, false, RGB(34, 48, 72)};
const tk::Font kMaroon = {"Arial", 8, false, RGB(128, 0, 0)};

// One layout for both dialogs; only the client height differs.
#define KLARBO_NAME_DIALOG(pHeight)                                                                               \
    {.kind = "TImage", .name = "Image1", .width = 361, .height = (pHeight), .stretch = true},                     \
    {.kind = "TLabel", .name = "Label1", .left = 12, .top = 12, .width = 337, .height = 14,                      \
     .caption = "Hier geben Sie einzelne Dateinamen an, die ausgenommen werden.", .tag = 2001, .font = &kText,  \
     .transparent = true},                                                                                       \
    {.kind = "TLabel", .name = "Label2", .left = 12, .top = 28, .width = 337, .height = 14,                      \
     .caption = "Dateien mit diesen Namen werden bei der Suche \xFC" "bergangen.", .tag = 2002, .font = &kText,  \
     .transparent = true},                                                                                       \
    {.kind = "TLabel", .name = "Label3", .left = 12, .top = 52, .width = 337, .height = 14,                      \
     .caption = "Geben Sie den Dateinamen direkt ein oder klicken Sie auf ", .tag = 2003, .font = &kText,        \
     .transparent = true},                                                                                       \
    {.kind = "TLabel", .name = "Label4", .left = 12, .top = 68, .width = 337, .height = 14,                      \
     .caption = "den Schalter neben dem Eingabefeld, um ", .tag = 2004, .font = &kText, .transparent = true},    \
    {.kind = "TLabel", .name = "Label5", .left = 12, .top = 84, .width = 337, .height = 14,                      \
     .caption = "den Namen einer vorhandenen Datei zu w\xE4hlen.", .tag = 2005, .font = &kText,                  \
     .transparent = true},                                                                                       \
    {.kind = "TLabel", .name = "Label6", .left = 12, .top = 108, .width = 337, .height = 14,                     \
     .caption = "Bitte beachten Sie, dass Platzhalter (z.B. *.zip, datei??.doc) ", .tag = 2006,                 \
     .font = &kMaroon, .transparent = true},                                                                     \
    {.kind = "TLabel", .name = "Label7", .left = 12, .top = 124, .width = 337, .height = 14,                     \
     .caption = "weder n\xF6tig noch erlaubt sind!", .tag = 2007, .font = &kMaroon, .transparent = true},        \
    {.kind = "TEdit", .name = "Edit1", .left = 12, .top = 150, .width = 300, .height = 21, .font = &kText},      \
    {.kind = "TBitBtn", .name = "BitBtn3", .left = 318, .top = 148, .width = 25, .height = 25, .caption = "..."}, \
    {.kind = "TZelmarButton", .name = "b2", .left = 250, .top = (pHeight) - 49, .width = 43, .height = 41,         \
     .caption = "<<"},                                                                                           \
    {.kind = "TZelmarButton", .name = "b1", .left = 300, .top = (pHeight) - 49, .width = 43, .height = 41,         \
     .caption = "OK"},                                                                                           \
    {.kind = "TOpenDialog", .name = "OpenDialog1", .caption = "Bitte Datei(en) ausw\xE4hlen...", .checked = true, \
     .filter = "Alle Dateien|*.*|"}

// The height sets both the picture height and the button row: buttons sit at 224 - 49 = 175 here
// and 240 - 49 = 191 below. With a height of 41 their lower edge ends 8 pixels above the bottom.
const tk::LayoutEntry kForm2Layout[] = {KLARBO_NAME_DIALOG(224)};
const tk::LayoutEntry kForm5Layout[] = {KLARBO_NAME_DIALOG(240)};

#undef KLARBO_NAME_DIALOG

} // namespace

NameDialog::NameDialog(tk::Component* owner, const char* name, int clientHeight,
                       std::span<const tk::LayoutEntry> layout)
    : tk::Form(owner)
{
    Name = name;
    SetBorderStyle(tk::BorderStyle::Dialog);
    SetPosition(tk::FormPosition::ScreenCenter);
    SetFont(tk::Font{"Arial", 8, false, RGB(0, 0, 0)});
    // The width of 361 matches the picture's width in the layout table.
    SetClientSize(361, clientHeight);
    // Registered before BuildLayout, which creates controls from the kind names in the table.
    RegisterControlLayoutKinds();
    // A failed build throws with the dialog name, for example "TForm2 layout".
    if (!tk::BuildLayout(*this, layout))
        throw std::logic_error(std::string(name) + " layout");
    // The lookups only work after the build, and every name here must match an entry in the table.
    Image1 = &tk::Find<tk::Image>(*this, "Image1");
    Edit1 = &tk::Find<tk::Edit>(*this, "Edit1");
    BitBtn3 = &tk::Find<tk::Button>(*this, "BitBtn3");
    OpenDialog1 = &tk::Find<tk::OpenDialog>(*this, "OpenDialog1");
    b1 = &tk::Find<TZelmarButton>(*this, "b1");
    b2 = &tk::Find<TZelmarButton>(*this, "b2");
    // The toolkit button's handler takes no argument, while the TZelmarButton handlers receive the
    // component.
    BitBtn3->OnClick = [this] { BitBtn3Click(); };
    b1->OnClick = [this](tk::Component&) { b1Click(); };
    b2->OnClick = [this](tk::Component&) { b2Click(); };
    // Focus goes to the edit field, so typing can start as soon as the dialog shows.
    OnShow = [this](tk::Component&) { Edit1->SetFocus(); };
}

void NameDialog::BitBtn3Click()
{
    // Clearing the name stops the dialog from opening with the previous choice preselected.
    OpenDialog1->FileName.clear();
    // If the dialog is cancelled, the edit text is left unchanged; otherwise it receives PathName
    // of the chosen file.
    if (OpenDialog1->Execute())
        Edit1->SetText(PathName(OpenDialog1->FileName));
}

void NameDialog::b1Click()
{
    // Setting the modal result, rather than calling Close, lets the caller tell OK apart from
    // "<<".
    SetModalResult(tk::mrOk);
}

void NameDialog::b2Click()
{
    Close();
}

// Layout() only returns a span over a constant table, so it needs no member state while the base
// is being built.
TForm2::TForm2(tk::Component* owner) : NameDialog(owner, "TForm2", 224, Layout())
{
    SetStayOnTop(true);
}

std::span<const tk::LayoutEntry> TForm2::Layout()
{
    return kForm2Layout;
}

TForm5::TForm5(tk::Component* owner) : NameDialog(owner, "TForm5", 240, Layout())
{
}

std::span<const tk::LayoutEntry> TForm5::Layout()
{
    return kForm5Layout;
}
