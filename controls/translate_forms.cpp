/*
 * Sets the captions of form controls from the string table, one form at a time, keyed by each
 * control's Tag. TranslateForms walks the components of every form and passes each one with a
 * non-zero Tag to TranslateComponent. TranslateComponent loads the text once and writes it through
 * every captioned class the component belongs to. Bitmap buttons also get a hint.
 */
#include "controls/translate_forms.h"

#include <string>

#include "controls/captioned_controls.h"
#include "controls/zelmar_button.h"
#include "foundation/strings.h"
#include "toolkit/button.h"
#include "toolkit/check_box.h"
#include "toolkit/group_box.h"
#include "toolkit/label.h"
#include "toolkit/radio_button.h"
#include "toolkit/tab_control.h"

namespace
{

// Does nothing unless the component's dynamic type is T or derives from it.
template <class T>
void SetCaptionIf(tk::Component& component, const std::string& text)
{
    if (auto* control = dynamic_cast<T*>(&component))
        control->SetCaption(text);
}

void TranslateComponent(tk::Component& component)
{
    const std::string text = LoadLangString(component.Tag);
    // One test per captioned class, descendants included: a control of several of these classes is
    // set once for each, always to the same text.
    SetCaptionIf<tk::Button>(component, text);
    SetCaptionIf<tk::CheckBox>(component, text);
    SetCaptionIf<tk::Label>(component, text);
    SetCaptionIf<TZButton>(component, text);
    SetCaptionIf<tk::TabSheet>(component, text);
    SetCaptionIf<TZCheckBox>(component, text);
    SetCaptionIf<tk::Label>(component, text);
    SetCaptionIf<tk::GroupBox>(component, text);
    SetCaptionIf<TZelmarLabel>(component, text);
    SetCaptionIf<tk::RadioButton>(component, text);
    if (auto* button = dynamic_cast<TZelmarButton*>(&component))
    {
        button->SetCaption(text);
        // The hint's string number is the Tag plus 10000. A Tag of 5, for example, gives caption
        // string 5 and hint string 10005.
        button->SetHint(LoadLangString(component.Tag + 10000));
    }
}

} // namespace

void TranslateForms(const tk::Component& application)
{
    // The counts are taken when each loop starts.
    const auto forms = application.Components();
    // Only components owned directly by a form are visited; a control owned by another control is
    // skipped.
    for (tk::Component* form : forms)
    {
        const auto components = form->Components();
        for (tk::Component* component : components)
        {
            if (component->Tag != 0)
                TranslateComponent(*component);
        }
    }
}
