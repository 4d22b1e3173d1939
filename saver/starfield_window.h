#pragma once
#include <cstdint>
#include <span>

#include "saver/starfield.h"
#include "toolkit/form.h"
#include "toolkit/layout.h"

namespace tk
{
class Label;
class ListBox;
class ListView;
class Timer;
} // namespace tk

class TForm1;
class TOSInfo;
class TShellLink;
class TZelmarDrives;

// 1 unless the program was started with "/S": the full-screen window then only animates its stars.
extern uint8_t SettingsOnly;

// The full-screen window: a starfield flying towards the viewer and a blinking status line, over the
// hidden controls the cleaning engines report into. Any input ends it.
class TForm2 : public tk::Form
{
public:
    explicit TForm2(tk::Component* owner);

    static std::span<const tk::LayoutEntry> Layout();

    // The settings dialog whose star count, speed and block setting PrepareSaver reads.
    void SetSettingsDialog(TForm1* dialog) { _settings = dialog; }

    // Sets up the stars from the settings dialog and, for the screen-saver run, everything the
    // engines need: folders, exclusion lists, the fixed drives, the labels and views they report into.
    void PrepareSaver();
    // False when the main program's folder is unusable (no exclusion lists and no backup folder) or an
    // exclusion list there cannot be read: no clean-up may run.
    bool CleaningPossible() const { return _cleaningPossible; }

    // One animation step.
    void Timer1Timer();

    void FormMouseMove(int x, int y);
    void FormMouseDown();
    void FormMouseWheel();
    void FormKeyDown();
    void FormClick();
    void FormDblClick();

    // Ends the screen saver (the program) or the preview (the window).
    void StopSaver();

    Starfield& Stars() { return _stars; }
    int BlinkCounter() const { return _blinkCounter; }
    int LastMouseX() const { return _lastMouseX; }
    int LastMouseY() const { return _lastMouseY; }

    bool PreviewMode = false;
    bool MouseCaptured = false;

    tk::Label* Label1 = nullptr;
    tk::Label* Label2 = nullptr;
    tk::ListBox* ListBox_DUMMY = nullptr;
    tk::ListView* ListView1 = nullptr;
    tk::ListView* ListView2 = nullptr;
    TZelmarDrives* ZelmarDrives1 = nullptr;
    TZelmarDrives* ZelmarDrives2 = nullptr;
    tk::ListBox* ListBox1 = nullptr;
    tk::ListBox* ListBox2 = nullptr;
    tk::Timer* Timer1 = nullptr;
    TShellLink* ShellLink1 = nullptr;
    TOSInfo* OSInfo1 = nullptr;

private:
    bool HandleInput(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void PrepareEngines();

    TForm1* _settings = nullptr;
    Starfield _stars;
    int _blinkCounter = 0;
    int _lastMouseX = 0;
    int _lastMouseY = 0;
    bool _cleaningPossible = false;
};

// The component kinds of the saver's layouts that live outside the toolkit.
void RegisterSaverLayoutKinds();
