#pragma once
#include <span>

#include "cleaner/window_instance.h"
#include "toolkit/form.h"
#include "toolkit/layout.h"

namespace tk
{
class Button;
class Edit;
class Image;
class OpenDialog;
} // namespace tk

class TZelmarButton;

class TForm2;
class TForm5;
extern TForm2* Form2;
extern TForm5* Form5;

// The small dialogs in which the user types or picks a file name to exclude: TForm2 for the excluded
// files, TForm5 for the duplicate search. The edit box has the focus whenever the dialog shows.
class NameDialog : public tk::Form
{
public:
    // "...": the edit box takes the name, without its folder, of an existing file picked in OpenDialog1.
    void BitBtn3Click();
    // "OK": closes with mrOk.
    void b1Click();
    // "<<": closes without it.
    void b2Click();

    tk::Image* Image1 = nullptr;
    tk::Edit* Edit1 = nullptr;
    tk::Button* BitBtn3 = nullptr;
    tk::OpenDialog* OpenDialog1 = nullptr;
    TZelmarButton* b1 = nullptr; // OK
    TZelmarButton* b2 = nullptr; // <<

protected:
    NameDialog(tk::Component* owner, const char* name, int clientHeight, std::span<const tk::LayoutEntry> layout);
};

class TForm2 : public NameDialog
{
public:
    explicit TForm2(tk::Component* owner);
    static std::span<const tk::LayoutEntry> Layout();

private:
    WindowInstance<TForm2> _instance{Form2, this};
};

class TForm5 : public NameDialog
{
public:
    explicit TForm5(tk::Component* owner);
    static std::span<const tk::LayoutEntry> Layout();

private:
    WindowInstance<TForm5> _instance{Form5, this};
};

