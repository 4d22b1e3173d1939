/*
 * Builds the screen saver's settings dialog with its three pages from a static layout table, binds
 * the named controls, and moves the user's choices between the controls and the saver's registry
 * key. LoadSaverSettings fills the controls from stored values and sets DeleteReadOnly;
 * SaveSaverSettings writes them back. The preview button shows the starfield form modally in
 * preview mode, after the same PrepareSaver and timer start that the real run uses. Every name the
 * constructor looks up must exist in the layout table.
 */
#include "saver/settings_dialog.h"

#include <stdexcept>

#include "foundation/registry_helpers.h"
#include "foundation/shared_state.h"
#include "foundation/text_helpers.h"
#include "saver/starfield_window.h"
#include "toolkit/button.h"
#include "toolkit/check_box.h"
#include "toolkit/edit.h"
#include "toolkit/message_dialog.h"
#include "toolkit/radio_button.h"
#include "toolkit/tab_control.h"
#include "toolkit/timer.h"
#include "toolkit/track_bar.h"
#include "toolkit/up_down.h"

// A subkey of the main program's key under HKEY_LOCAL_MACHINE; every value stored there is an
// integer.
const char* const kSaverSettingsKey = "SOFTWARE\\Zelmar\\Klarbo-ORVAN\\Saver";

namespace
{

// Shared by every bold caption; layout entries point at it, so it lives at namespace scope for as
// long as they do.
const tk::Font kBold = {"Arial", 8, true, RGB(0, 0, 0)};

// Client area 482 x 473; the pages' client area is about 472 x 392.
const tk::LayoutEntry kLayout[] = {
    {.kind = "TPageControl", .name = "PageControl1", .left = 1, .top = 4, .width = 480, .height = 420},

    {.kind = "TTabSheet", .name = "TabSheet1", .parent = "PageControl1", .left = 4, .top = 24, .width = 472,
     .height = 392, .caption = "Optionen", .tag = 10},
    {.kind = "TLabel", .name = "Label1", .parent = "TabSheet1", .left = 8, .top = 10, .width = 456, .height = 14,
     .caption = "Bitte w\xE4hlen Sie die Quelle der Einstellungen. Die erste ist aus Sicherheitsgr\xFCnden eingeschr\xE4nkt,",
     .tag = 100},
    {.kind = "TLabel", .name = "Label2", .parent = "TabSheet1", .left = 8, .top = 26, .width = 456, .height = 14,
     .caption = "die zweite verwendet alle Einstellungen des Hauptprogramms.", .tag = 101},
    {.kind = "TRadioButton", .name = "RadioButton1", .parent = "TabSheet1", .left = 8, .top = 54, .width = 300,
     .height = 18, .caption = "SICHERHEITSOPTIMIERTE EINSTELLUNGEN", .tag = 102, .font = &kBold, .checked = true},
    {.kind = "TLabel", .name = "Label3", .parent = "TabSheet1", .left = 26, .top = 76, .width = 438, .height = 14,
     .caption = "Diese Einstellungen vermeiden Konflikte mit anderer laufender Software (besonders", .tag = 103},
    {.kind = "TLabel", .name = "Label4", .parent = "TabSheet1", .left = 26, .top = 92, .width = 438, .height = 14,
     .caption = "Installationsprogrammen). Tempor\xE4re Dateien und Ordner, Verkn\xFCpfungen und Software-", .tag = 104},
    {.kind = "TLabel", .name = "Label5", .parent = "TabSheet1", .left = 26, .top = 108, .width = 438, .height = 14,
     .caption = "Eintr\xE4ge werden zum Schutz laufender Installationen ignoriert.", .tag = 105},
    {.kind = "TLabel", .name = "Label6", .parent = "TabSheet1", .left = 26, .top = 124, .width = 438, .height = 14,
     .caption = "EMPFOHLEN -- besonders f\xFCr unerfahrene Anwender!", .tag = 106, .font = &kBold},
    {.kind = "TRadioButton", .name = "RadioButton2", .parent = "TabSheet1", .left = 8, .top = 162, .width = 300,
     .height = 18, .caption = "EINSTELLUNGEN DES HAUPTPROGRAMMS", .tag = 110, .font = &kBold},
    {.kind = "TLabel", .name = "Label7", .parent = "TabSheet1", .left = 26, .top = 184, .width = 438, .height = 14,
     .caption = "Bitte starten Sie vorher das Hauptprogramm und legen Sie die Einstellungen", .tag = 111},
    {.kind = "TLabel", .name = "Label8", .parent = "TabSheet1", .left = 26, .top = 200, .width = 438, .height = 14,
     .caption = "unter \"Optionen\" und \"Benutzerdefiniert\" (Hauptmen\xFC) fest.", .tag = 112},
    {.kind = "TLabel", .name = "Label9", .parent = "TabSheet1", .left = 26, .top = 216, .width = 438, .height = 14,
     .caption = "ACHTUNG: Diese Option verwendet !ALLE! Einstellungen des Hauptprogramms!", .tag = 113},
    {.kind = "TLabel", .name = "Label10", .parent = "TabSheet1", .left = 26, .top = 232, .width = 438, .height = 14,
     .caption = "Beenden Sie das Hauptprogramm, damit die \xC4nderungen gelten!", .tag = 114},

    {.kind = "TTabSheet", .name = "TabSheet2", .parent = "PageControl1", .left = 4, .top = 24, .width = 472,
     .height = 392, .caption = "Aussehen", .tag = 11},
    {.kind = "TLabel", .name = "Label11", .parent = "TabSheet2", .left = 8, .top = 10, .width = 456, .height = 14,
     .caption = "Aussehen des Sternenfelds, w\xE4hrend der Bildschirmschoner aktiv ist:", .tag = 200},
    {.kind = "TLabel", .name = "Label12", .parent = "TabSheet2", .left = 8, .top = 26, .width = 456, .height = 14,
     .caption = "Mit \"Vorschau\" sehen Sie das Ergebnis vor dem Speichern.", .tag = 201},
    {.kind = "TLabel", .name = "Label13", .parent = "TabSheet2", .left = 8, .top = 64, .width = 120, .height = 14,
     .caption = "Anzahl der Sterne:", .tag = 202},
    {.kind = "TEdit", .name = "Edit1", .parent = "TabSheet2", .left = 136, .top = 60, .width = 64, .height = 21,
     .caption = "100"},
    {.kind = "TUpDown", .name = "UpDown1", .parent = "TabSheet2", .left = 200, .top = 60, .width = 17, .height = 21,
     .min = 20, .max = 5000, .position = 100, .increment = 2},
    {.kind = "TLabel", .name = "Label14", .parent = "TabSheet2", .left = 8, .top = 112, .width = 120, .height = 14,
     .caption = "Geschwindigkeit:", .tag = 203},
    {.kind = "TLabel", .name = "Label15", .parent = "TabSheet2", .left = 136, .top = 112, .width = 36, .height = 14,
     .caption = "slow"},
    {.kind = "TTrackBar", .name = "TrackBar1", .parent = "TabSheet2", .left = 176, .top = 104, .width = 200,
     .height = 30, .min = 1, .max = 10, .position = 2},
    {.kind = "TLabel", .name = "Label16", .parent = "TabSheet2", .left = 384, .top = 112, .width = 36, .height = 14,
     .caption = "fast"},
    {.kind = "TCheckBox", .name = "CheckBox1", .parent = "TabSheet2", .left = 8, .top = 158, .width = 456,
     .height = 18, .caption = "Sterne als Bl\xF6\x63ke aus 4 Pixeln zeigen (Standard: 1 Pixel). Das sieht", .tag = 204,
     .checked = true},
    {.kind = "TLabel", .name = "Label17", .parent = "TabSheet2", .left = 26, .top = 178, .width = 438, .height = 14,
     .caption = "besser aus, kann das Sternenfeld aber etwas verlangsamen.", .tag = 205},

    {.kind = "TTabSheet", .name = "TabSheet3", .parent = "PageControl1", .left = 4, .top = 24, .width = 472,
     .height = 392, .caption = "Sicherheit", .tag = 12},
    {.kind = "TLabel", .name = "Label18", .parent = "TabSheet3", .left = 8, .top = 10, .width = 456, .height = 14,
     .caption = "Schreibgesch\xFCtzte Dateien l\xF6schen, w\xE4hrend der Bildschirmschoner aktiv ist?", .tag = 300},
    {.kind = "TRadioButton", .name = "RadioButton4", .parent = "TabSheet3", .left = 8, .top = 42, .width = 300,
     .height = 18, .caption = "Nie l\xF6schen (empfohlen!)", .tag = 301, .font = &kBold, .checked = true},
    {.kind = "TLabel", .name = "Label19", .parent = "TabSheet3", .left = 26, .top = 64, .width = 438, .height = 14,
     .caption = "Der Bildschirmschoner l\xF6scht keine schreibgesch\xFCtzten Dateien oder Ordner.", .tag = 302},
    {.kind = "TRadioButton", .name = "RadioButton5", .parent = "TabSheet3", .left = 8, .top = 94, .width = 300,
     .height = 18, .caption = "Immer l\xF6schen (Vorsicht!)", .tag = 303, .font = &kBold},
    {.kind = "TLabel", .name = "Label20", .parent = "TabSheet3", .left = 26, .top = 116, .width = 438, .height = 14,
     .caption = "Der Bildschirmschoner l\xF6scht auch schreibgesch\xFCtzte Dateien und Ordner.", .tag = 304},

    {.kind = "TButton", .name = "Button2", .left = 286, .top = 432, .width = 89, .height = 33,
     .caption = "Vorschau", .tag = 2},
    {.kind = "TButton", .name = "Button1", .left = 385, .top = 432, .width = 89, .height = 33,
     .caption = "Anwenden", .tag = 3},
};

} // namespace

// The starfield form is held by reference, so it must live as long as this dialog.
TForm1::TForm1(tk::Component* owner, TForm2& starfield) : tk::Form(owner), _starfield(starfield)
{
    Name = "TForm1";
    SetCaption("Bildschirmschoner einrichten");
    SetBorderStyle(tk::BorderStyle::Dialog);
    SetPosition(tk::FormPosition::ScreenCenter);
    SetClientSize(482, 473);
    // A layout the builder rejects throws std::logic_error, which WinMain's catch-all turns into
    // exit code 1.
    if (!tk::BuildLayout(*this, Layout()))
        throw std::logic_error("settings dialog layout");
    // Each lookup uses a name from kLayout, and kind and spelling must match that entry.
    PageControl1 = &tk::Find<tk::TabControl>(*this, "PageControl1");
    TabSheet1 = &tk::Find<tk::TabSheet>(*this, "TabSheet1");
    TabSheet2 = &tk::Find<tk::TabSheet>(*this, "TabSheet2");
    TabSheet3 = &tk::Find<tk::TabSheet>(*this, "TabSheet3");
    RadioButton1 = &tk::Find<tk::RadioButton>(*this, "RadioButton1");
    RadioButton2 = &tk::Find<tk::RadioButton>(*this, "RadioButton2");
    Edit1 = &tk::Find<tk::Edit>(*this, "Edit1");
    UpDown1 = &tk::Find<tk::UpDown>(*this, "UpDown1");
    TrackBar1 = &tk::Find<tk::TrackBar>(*this, "TrackBar1");
    CheckBox1 = &tk::Find<tk::CheckBox>(*this, "CheckBox1");
    RadioButton4 = &tk::Find<tk::RadioButton>(*this, "RadioButton4");
    RadioButton5 = &tk::Find<tk::RadioButton>(*this, "RadioButton5");
    Button2 = &tk::Find<tk::Button>(*this, "Button2");
    Button1 = &tk::Find<tk::Button>(*this, "Button1");

    // Opens on the second page, the starfield settings.
    PageControl1->SetActivePage(TabSheet2);
    // The handlers are attached only after every lookup, so each pointer they use is already set;
    // FormCreate runs last to bring the edit into step.
    UpDown1->OnClick = [this](bool up) { UpDown1Click(up); };
    Button2->OnClick = [this] { Button2Click(); };
    Button1->OnClick = [this] { Button1Click(); };
    FormCreate();
}

std::span<const tk::LayoutEntry> TForm1::Layout()
{
    return kLayout;
}

void TForm1::FormCreate()
{
    // Shows the up-down's starting position (100 from the layout) in the edit, so both start in
    // agreement.
    Edit1->SetText(IntToStr(UpDown1->Position()));
}

void TForm1::UpDown1Click(bool)
{
    // The direction is ignored: the edit is set again from the new position, which moves in steps
    // of 2 between 20 and 5000 as the layout sets it.
    Edit1->SetText(IntToStr(UpDown1->Position()));
}

void TForm1::Button2Click()
{
    int32_t count = 0;
    // The edit accepts free typing, so its text is checked first; a non-number shows an error and
    // no preview runs.
    if (!TryStrToInt(Edit1->Text(), count))
    {
        tk::ShowMessageDialog({"'" + Edit1->Text() + "' is not a valid integer value", "", tk::DialogKind::Error,
                               tk::DialogButtons::Ok});
        return;
    }
    // The preview flag and the released mouse apply only while the modal preview shows; afterwards
    // they are set back to false and true for a real run.
    _starfield.PreviewMode = true;
    _starfield.MouseCaptured = false;
    _starfield.PrepareSaver();
    _starfield.Timer1->SetEnabled(true);
    _starfield.ShowModal();
    _starfield.PreviewMode = false;
    _starfield.MouseCaptured = true;
}

void TForm1::Button1Click()
{
    // Only closes the dialog: saving happens in RunOrvanSaver after ShowModal returns, whatever
    // closed it.
    SetModalResult(tk::mrOk);
}

void TForm1::LoadSaverSettings()
{
    // Without the key, the layout's defaults stand: the safe source, 100 stars, speed 2, blocks on
    // and the never-delete button.
    if (!RegKeyExists(HKEY_LOCAL_MACHINE, kSaverSettingsKey))
        return;
    const int32_t mode = RegReadInt(HKEY_LOCAL_MACHINE, kSaverSettingsKey, "MODE");
    // Any MODE other than 1 or 2, a missing value included, leaves the radio buttons as the layout
    // set them.
    if (mode == 1)
        RadioButton1->SetChecked(true);
    else if (mode == 2)
        RadioButton2->SetChecked(true);
    const int32_t stars = RegReadInt(HKEY_LOCAL_MACHINE, kSaverSettingsKey, "STARS");
    // A count of 0 or less keeps the edit's text; a valid count goes into the edit only, and the
    // up-down keeps its own position.
    if (stars > 0)
        Edit1->SetText(IntToStr(stars));
    const int32_t speed = RegReadInt(HKEY_LOCAL_MACHINE, kSaverSettingsKey, "SPEED");
    // Zero or less keeps the layout's speed of 2.
    if (speed > 0)
        TrackBar1->SetPosition(speed);
    // Only exactly 1 checks the box; any other value, a missing one included, clears it, whereas
    // the other settings keep their defaults.
    CheckBox1->SetChecked(RegReadInt(HKEY_LOCAL_MACHINE, kSaverSettingsKey, "BLOCK") == 1);
    const int32_t writeProtect = RegReadInt(HKEY_LOCAL_MACHINE, kSaverSettingsKey, "WRITE-PROTECT");
    if (writeProtect == 1)
        RadioButton4->SetChecked(true);
    else if (writeProtect == 2)
        RadioButton5->SetChecked(true);
    // Follows the radio button rather than the raw value: with WRITE-PROTECT missing or neither 1
    // nor 2, the layout's checked never-delete button gives 0.
    DeleteReadOnly = RadioButton5->Checked() ? 1 : 0;
}

void TForm1::SaveSaverSettings()
{
    // Every value is written as an integer, and the write's result is discarded.
    const auto write = [](const char* value, uint32_t number) {
        // A value that cannot be written keeps its old content; the dialog has nothing better to offer.
        (void)RegWriteIntKeepType(HKEY_LOCAL_MACHINE, kSaverSettingsKey, value, number);
    };
    // When neither source button is checked, MODE is not written and keeps its stored value.
    if (RadioButton1->Checked())
        write("MODE", 1);
    else if (RadioButton2->Checked())
        write("MODE", 2);
    // A count that is no whole number is not stored at all: the stored count stays as it was.
    int32_t stars = 0;
    // The same check as the preview button, so a stored count is always one the preview would also
    // accept.
    if (TryStrToInt(Edit1->Text(), stars))
        write("STARS", static_cast<uint32_t>(stars));
    // Speed and block are written every time; the track bar and the check box always hold a usable
    // value.
    write("SPEED", static_cast<uint32_t>(TrackBar1->Position()));
    write("BLOCK", CheckBox1->Checked() ? 1u : 0u);
    // 1 stands for never and 2 for always, the same codes LoadSaverSettings maps back to
    // RadioButton4 and RadioButton5.
    if (RadioButton4->Checked())
        write("WRITE-PROTECT", 1);
    else if (RadioButton5->Checked())
        write("WRITE-PROTECT", 2);
}
