#pragma once
#include <span>

#include "toolkit/form.h"
#include "toolkit/layout.h"

namespace tk
{
class Button;
class CheckBox;
class Edit;
class RadioButton;
class TabControl;
class TabSheet;
class TrackBar;
class UpDown;
} // namespace tk

class TForm2;

// The screen saver's settings under HKEY_LOCAL_MACHINE.
extern const char* const kSaverSettingsKey;

// The settings dialog: where the clean-up takes its categories from, how the starfield looks, and
// whether write-protected files may be deleted.
class TForm1 : public tk::Form
{
public:
    TForm1(tk::Component* owner, TForm2& starfield);

    // The dialog's components in creation order, with their German layout captions.
    static std::span<const tk::LayoutEntry> Layout();

    void FormCreate();
    void UpDown1Click(bool up);
    // Preview: the starfield from the dialog's current values, until input ends it.
    void Button2Click();
    // Apply: closes the dialog with the OK result.
    void Button1Click();

    // Reads the settings into the controls (a missing key leaves them as they are) and sets
    // DeleteReadOnly from them.
    void LoadSaverSettings();
    // Writes the five settings; the key is created when it is missing.
    void SaveSaverSettings();

    tk::TabControl* PageControl1 = nullptr;
    tk::TabSheet* TabSheet1 = nullptr;
    tk::TabSheet* TabSheet2 = nullptr;
    tk::TabSheet* TabSheet3 = nullptr;
    tk::RadioButton* RadioButton1 = nullptr;
    tk::RadioButton* RadioButton2 = nullptr;
    tk::Edit* Edit1 = nullptr;
    tk::UpDown* UpDown1 = nullptr;
    tk::TrackBar* TrackBar1 = nullptr;
    tk::CheckBox* CheckBox1 = nullptr;
    tk::RadioButton* RadioButton4 = nullptr;
    tk::RadioButton* RadioButton5 = nullptr;
    tk::Button* Button2 = nullptr;
    tk::Button* Button1 = nullptr;

private:
    TForm2& _starfield;
};
