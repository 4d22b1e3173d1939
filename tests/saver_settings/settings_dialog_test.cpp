/*
 * Drives the saver's settings dialog directly: its translated layout, the loading and storing of
 * its registry values, and its Preview and Apply buttons. The fixture deletes the settings key
 * before and after each test, removes any message-dialog hook and clears the shared DeleteReadOnly
 * flag, which loading sets from WRITE-PROTECT. Stored returns a value's four raw bytes as a
 * number, or 0xFFFFFFFF when the value is missing or has another length. It also passes back the
 * registry type, so a test can tell a DWORD from a string. When a stored value is out of range,
 * loading leaves that control as it is.
 */
#include "saver/settings_dialog.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "foundation/registry_helpers.h"
#include "foundation/shared_state.h"
#include "saver/starfield_window.h"
#include "tests/saver_settings/saver_windows.h"
#include "tests/support/registry_fixture.h"
#include "toolkit/button.h"
#include "toolkit/check_box.h"
#include "toolkit/edit.h"
#include "toolkit/label.h"
#include "toolkit/message_dialog.h"
#include "toolkit/radio_button.h"
#include "toolkit/tab_control.h"
#include "toolkit/track_bar.h"
#include "toolkit/up_down.h"

namespace
{

// Each test starts without the settings key and leaves none behind.
class SaverSettings : public ::testing::Test
{
protected:
    void SetUp() override { RegistryFixture::RemoveKey(HKEY_LOCAL_MACHINE, kSaverSettingsKey); }
    void TearDown() override
    {
        RegistryFixture::RemoveKey(HKEY_LOCAL_MACHINE, kSaverSettingsKey);
        tk::SetMessageDialogHook(nullptr);
        // Loading WRITE-PROTECT 2 sets this shared flag to 1; without the reset, the next test
        // would start with it set.
        DeleteReadOnly = 0;
    }

    static DWORD Stored(const char* value, DWORD& type)
    {
        std::string bytes;
        // The type starts as REG_NONE so a failed read never leaves the caller's earlier type in
        // place.
        type = REG_NONE;
        if (!RegistryFixture::ReadRaw(HKEY_LOCAL_MACHINE, kSaverSettingsKey, value, type, bytes) || bytes.size() != 4)
            return 0xFFFFFFFFu;
        DWORD number = 0;
        memcpy(&number, bytes.data(), 4);
        return number;
    }
};

TEST_F(SaverSettings, TheDialogLayoutAfterTranslation)
{
    SaverWindows w;
    const struct
    {
        const char* name;
        const std::type_info& kind;
        const char* parent;
        int tag;
        const char* caption;
    } cases[] = {
        {"PageControl1", typeid(tk::TabControl), "TForm1", 0, ""},
        {"TabSheet1", typeid(tk::TabSheet), "PageControl1", 10, "Options"},
        {"Label1", typeid(tk::Label), "TabSheet1", 100,
         "Please select source for screen saver options. The first option is restricted for safety,"},
        {"RadioButton1", typeid(tk::RadioButton), "TabSheet1", 102, "SAFETY OPTIMIZED SETTINGS "},
        {"Label6", typeid(tk::Label), "TabSheet1", 106, "RECOMMENDED -- particularly for inexperienced users!"},
        {"RadioButton2", typeid(tk::RadioButton), "TabSheet1", 110, "MAIN PROGRAM SETTINGS"},
        {"Label8", typeid(tk::Label), "TabSheet1", 112,
         "in the \"Options\" and \"User-Defined\" sections (main menu)."},
        {"Label10", typeid(tk::Label), "TabSheet1", 114, "You must exit the main program to apply the changes!"},
        {"TabSheet2", typeid(tk::TabSheet), "PageControl1", 11, "Appearance"},
        {"Label13", typeid(tk::Label), "TabSheet2", 202, "Number of stars:"},
        {"Edit1", typeid(tk::Edit), "TabSheet2", 0, "100"},
        {"UpDown1", typeid(tk::UpDown), "TabSheet2", 0, ""},
        {"Label14", typeid(tk::Label), "TabSheet2", 203, "Speed:"},
        {"Label15", typeid(tk::Label), "TabSheet2", 0, "slow"},
        {"TrackBar1", typeid(tk::TrackBar), "TabSheet2", 0, ""},
        {"Label16", typeid(tk::Label), "TabSheet2", 0, "fast"},
        {"CheckBox1", typeid(tk::CheckBox), "TabSheet2", 204,
         "Display stars as blocks of 4 pixels (default: 1 pixel). This looks"},
        {"Label17", typeid(tk::Label), "TabSheet2", 205,
         "better than a 1 pixel display but can slow down the starfield slightly."},
        {"TabSheet3", typeid(tk::TabSheet), "PageControl1", 12, "Security"},
        {"Label18", typeid(tk::Label), "TabSheet3", 300, "Delete write-protected files when active?"},
        {"RadioButton4", typeid(tk::RadioButton), "TabSheet3", 301, "Never delete (recommended!)"},
        {"Label19", typeid(tk::Label), "TabSheet3", 302,
         "No write-protected files or folder will be deleted by the screen saver."},
        {"RadioButton5", typeid(tk::RadioButton), "TabSheet3", 303, "Always delete (caution!)"},
        {"Label20", typeid(tk::Label), "TabSheet3", 304, "Screen saver will also delete write-protected files and folders."},
        {"Button2", typeid(tk::Button), "TForm1", 2, "Preview"},
        {"Button1", typeid(tk::Button), "TForm1", 3, "Apply"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* component = w.form1->FindComponent(c.name);
        ASSERT_NE(component, nullptr);
        // typeid of the dereferenced pointer gives the object's dynamic type, so a subclass of the
        // expected class would fail as well.
        EXPECT_EQ(typeid(*component), c.kind);
        EXPECT_EQ(component->Tag, c.tag);
        // A reference dynamic_cast throws std::bad_cast for a component that is not a control,
        // which fails the test.
        auto& control = dynamic_cast<tk::Control&>(*component);
        ASSERT_NE(control.Parent(), nullptr);
        EXPECT_EQ(control.Parent()->Name, c.parent);
        // Up-downs, track bars and the tab control carry no caption to compare; their table
        // entries are empty placeholders.
        if (c.kind != typeid(tk::UpDown) && c.kind != typeid(tk::TrackBar) && c.kind != typeid(tk::TabControl))
        {
            EXPECT_EQ(control.Caption(), c.caption);
        }
    }
    // The first tab's texts and buttons follow the layout's order of creation.
    EXPECT_EQ(w.form1->Components().front()->Name, "PageControl1");
    // Button1, Apply, is created last, after Preview.
    EXPECT_EQ(w.form1->Components().back()->Name, "Button1");
    EXPECT_EQ(w.form1->ClientWidth(), 482);
    EXPECT_EQ(w.form1->ClientHeight(), 473);
    // The second tab, Appearance, is the open page after construction.
    EXPECT_EQ(w.form1->PageControl1->ActivePage(), w.form1->TabSheet2);
    EXPECT_EQ(w.form1->UpDown1->Min(), 20);
    EXPECT_EQ(w.form1->UpDown1->Max(), 5000);
    // With the increment of 2 and the up-down left at its default of 100, one click up shows 102,
    // which a later test relies on.
    EXPECT_EQ(w.form1->UpDown1->Increment(), 2);
    EXPECT_EQ(w.form1->TrackBar1->Min(), 1);
    EXPECT_EQ(w.form1->TrackBar1->Max(), 10);
}

// Nothing on the dialog overlaps a sibling or reaches beyond its parent's client area.
TEST_F(SaverSettings, NoControlOverlapsAnotherOrLeavesItsParent)
{
    SaverWindows w;
    // Creating the window handles lets GetClientRect report each parent's real client area, which
    // leaves out any border or frame.
    w.form1->HandleNeeded();
    std::vector<tk::Control*> containers = {w.form1, w.form1->TabSheet1, w.form1->TabSheet2, w.form1->TabSheet3};
    for (tk::Control* parent : containers)
    {
        SCOPED_TRACE(parent->Name);
        // A parent without a handle falls back to its full width and height.
        RECT client = {0, 0, parent->Width(), parent->Height()};
        if (parent->Handle())
            GetClientRect(parent->Handle(), &client);
        const auto& children = parent->Controls();
        for (size_t i = 0; i < children.size(); ++i)
        {
            const RECT a = children[i]->BoundsRect();
            EXPECT_GE(a.left, client.left) << children[i]->Name;
            EXPECT_GE(a.top, client.top) << children[i]->Name;
            EXPECT_LE(a.right, client.right) << children[i]->Name;
            EXPECT_LE(a.bottom, client.bottom) << children[i]->Name;
            // Each pair is compared once, with j starting after i.
            for (size_t j = i + 1; j < children.size(); ++j)
            {
                const RECT b = children[j]->BoundsRect();
                RECT both;
                // IntersectRect returns FALSE for rectangles that only share an edge, so touching
                // controls pass and only real overlaps fail.
                EXPECT_FALSE(IntersectRect(&both, &a, &b)) << children[i]->Name << " and " << children[j]->Name;
            }
        }
    }
}

TEST_F(SaverSettings, FirstRunShowsTheDefaultsAndClosingStoresThem)
{
    SaverWindows w;
    // With no settings key, loading keeps every control at the value the layout gave it.
    w.form1->LoadSaverSettings();
    EXPECT_TRUE(w.form1->RadioButton1->Checked());
    EXPECT_EQ(w.form1->Edit1->Text(), "100");
    EXPECT_EQ(w.form1->TrackBar1->Position(), 2);
    EXPECT_TRUE(w.form1->CheckBox1->Checked());
    EXPECT_TRUE(w.form1->RadioButton4->Checked());
    EXPECT_EQ(DeleteReadOnly, 0);

    // None of the values exists yet, so each is written as REG_DWORD: MODE 1 for the first radio
    // button, BLOCK 1 for the ticked box, WRITE-PROTECT 1 for Never delete.
    w.form1->SaveSaverSettings();
    const struct
    {
        const char* value;
        DWORD expected;
    } cases[] = {{"MODE", 1}, {"STARS", 100}, {"SPEED", 2}, {"BLOCK", 1}, {"WRITE-PROTECT", 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        DWORD type = 0;
        EXPECT_EQ(Stored(c.value, type), c.expected);
        EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    }
}

TEST_F(SaverSettings, StoredValuesComeBackAndOddOnesChangeNothing)
{
    RegistryFixture registry;
    registry.Dword(HKEY_LOCAL_MACHINE, kSaverSettingsKey, "MODE", 2);
    registry.Dword(HKEY_LOCAL_MACHINE, kSaverSettingsKey, "STARS", 8000);
    registry.Dword(HKEY_LOCAL_MACHINE, kSaverSettingsKey, "SPEED", 7);
    registry.Dword(HKEY_LOCAL_MACHINE, kSaverSettingsKey, "WRITE-PROTECT", 2);
    SaverWindows w;
    w.form1->LoadSaverSettings();
    EXPECT_TRUE(w.form1->RadioButton2->Checked());
    EXPECT_FALSE(w.form1->RadioButton1->Checked());
    // 8000 lies above the up-down's maximum of 5000 yet reaches the edit, so the count's range
    // check on loading refuses only low values.
    EXPECT_EQ(w.form1->Edit1->Text(), "8000");
    EXPECT_EQ(w.form1->TrackBar1->Position(), 7);
    EXPECT_FALSE(w.form1->CheckBox1->Checked()); // BLOCK missing while the key exists
    EXPECT_TRUE(w.form1->RadioButton5->Checked());
    // WRITE-PROTECT 2 sets the shared DeleteReadOnly flag as well as RadioButton5.
    EXPECT_EQ(DeleteReadOnly, 1);

    // Out of range: the controls keep what they show.
    registry.Dword(HKEY_LOCAL_MACHINE, kSaverSettingsKey, "MODE", 3);
    registry.Dword(HKEY_LOCAL_MACHINE, kSaverSettingsKey, "STARS", 0);
    registry.Dword(HKEY_LOCAL_MACHINE, kSaverSettingsKey, "SPEED", 0xFFFFFFFFu);
    registry.Dword(HKEY_LOCAL_MACHINE, kSaverSettingsKey, "BLOCK", 1);
    registry.Dword(HKEY_LOCAL_MACHINE, kSaverSettingsKey, "WRITE-PROTECT", 0);
    // MODE 3, STARS 0, SPEED 0xFFFFFFFF and WRITE-PROTECT 0 each fall outside their ranges, while
    // BLOCK 1 is valid and ticks the box.
    w.form1->LoadSaverSettings();
    EXPECT_TRUE(w.form1->RadioButton2->Checked());
    EXPECT_EQ(w.form1->Edit1->Text(), "8000");
    EXPECT_EQ(w.form1->TrackBar1->Position(), 7);
    EXPECT_TRUE(w.form1->CheckBox1->Checked());
    EXPECT_TRUE(w.form1->RadioButton5->Checked());

    // The up-down keeps its own position: one click up after loading 8000 shows 102.
    w.form1->UpDown1->Click(true);
    EXPECT_EQ(w.form1->Edit1->Text(), "102");
}

TEST_F(SaverSettings, ACountTypedBelowTheMinimumIsStoredAsItIsAndATextIsNotStored)
{
    RegistryFixture registry;
    registry.Sz(HKEY_LOCAL_MACHINE, kSaverSettingsKey, "SPEED", "5"); // an existing value keeps its kind
    registry.Dword(HKEY_LOCAL_MACHINE, kSaverSettingsKey, "STARS", 300);
    SaverWindows w;
    // -3 is far below the up-down's minimum of 20, yet saving writes it unchanged; read back as
    // int32_t, it is -3 again.
    w.form1->Edit1->SetText("-3");
    w.form1->TrackBar1->SetPosition(9);
    w.form1->SaveSaverSettings();
    DWORD type = 0;
    EXPECT_EQ(static_cast<int32_t>(Stored("STARS", type)), -3);
    // RegReadStr reads the text form; the raw read below confirms the type stayed REG_SZ.
    EXPECT_EQ(RegReadStr(HKEY_LOCAL_MACHINE, kSaverSettingsKey, "SPEED"), "9");
    std::string bytes;
    ASSERT_TRUE(RegistryFixture::ReadRaw(HKEY_LOCAL_MACHINE, kSaverSettingsKey, "SPEED", type, bytes));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));

    // Next start: a stored count of 0 or below is not loaded.
    SaverWindows again;
    again.form1->LoadSaverSettings();
    // The stored 0xFFFFFFFD counts as -3, so the edit keeps its layout default of 100.
    EXPECT_EQ(again.form1->Edit1->Text(), "100");

    // No whole number in the edit: the stored count stays, everything else is stored.
    registry.Dword(HKEY_LOCAL_MACHINE, kSaverSettingsKey, "STARS", 300);
    again.form1->Edit1->SetText("viele");
    again.form1->CheckBox1->SetChecked(false);
    again.form1->SaveSaverSettings();
    // BLOCK turning 0 shows that the save went on past the refused count.
    EXPECT_EQ(Stored("STARS", type), 300u);
    EXPECT_EQ(Stored("BLOCK", type), 0u);
}

TEST_F(SaverSettings, PreviewRefusesACountThatIsNoWholeNumber)
{
    // Before the windows: the hook that notes into it stays until the fixture's end.
    std::vector<tk::MessageRequest> shown;
    SaverWindows w;
    tk::SetMessageDialogHook([&shown](const tk::MessageRequest& request) {
        shown.push_back(request);
        // Each request is recorded and answered with mrOk.
        return static_cast<int>(tk::mrOk);
    });
    w.form1->Edit1->SetText("12x");
    // Button2 is Preview; it converts the edit's text before anything else and stops at the error.
    w.form1->Button2Click();
    ASSERT_EQ(shown.size(), 1u);
    // The message quotes the text as typed, in single quotes.
    EXPECT_EQ(shown[0].text, "'12x' is not a valid integer value");
    EXPECT_EQ(shown[0].kind, tk::DialogKind::Error);
    EXPECT_FALSE(w.form2->Visible());
    // No prepared stars and a hidden full-screen window show that the preview never started.
    EXPECT_FALSE(w.form2->Stars().Prepared());
}

TEST_F(SaverSettings, ApplyClosesTheDialogWithOk)
{
    SaverWindows w;
    // Button1 is Apply, called on a dialog that was never shown; its only checked effect is the
    // modal result.
    w.form1->Button1Click();
    EXPECT_EQ(w.form1->ModalResult(), tk::mrOk);
}

} // namespace
