#pragma once
#include <string>

#include "toolkit/button.h"
#include "toolkit/check_box.h"
#include "toolkit/label.h"

// Standard controls with an extra English caption. It is only stored: nothing reads or draws it, and
// the start-up translation sets their ordinary captions by Tag like those of their base classes.

class TZButton : public tk::Button
{
public:
    explicit TZButton(tk::Component* owner = nullptr) : tk::Button(owner) {}
    const std::string& CaptionENG() const { return _captionEng; }
    void SetCaptionENG(const std::string& text);

private:
    std::string _captionEng;
};

class TZCheckBox : public tk::CheckBox
{
public:
    explicit TZCheckBox(tk::Component* owner = nullptr) : tk::CheckBox(owner) {}
    const std::string& CaptionENG() const { return _captionEng; }
    void SetCaptionENG(const std::string& text);

    // Declared for the layouts; never raised.
    tk::NotifyEvent OnGetINFO;
    tk::NotifyEvent OnSetINFO;

private:
    std::string _captionEng;
};

class TZelmarLabel : public tk::Label
{
public:
    explicit TZelmarLabel(tk::Component* owner = nullptr) : tk::Label(owner) {}
    const std::string& CaptionENG() const { return _captionEng; }
    void SetCaptionENG(const std::string& text);

private:
    std::string _captionEng;
};
