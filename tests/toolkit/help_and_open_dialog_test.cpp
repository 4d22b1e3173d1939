#include <gtest/gtest.h>

#include "toolkit/win32.h"

#include <string>
#include <vector>

#include "toolkit/application.h"
#include "toolkit/help.h"
#include "toolkit/open_dialog.h"

namespace
{

TEST(Help, TheHookReceivesTheApplicationsFileAndTheContext)
{
    std::vector<tk::HelpRequest> requests;
    tk::SetHelpHook([&](const tk::HelpRequest& r) {
        requests.push_back(r);
        return true;
    });
    tk::Application& app = tk::Application::Instance();
    app.SetHelpFile("C:\\Programme\\Klarbo\\Klarbo.hlp");
    EXPECT_TRUE(app.HelpContext(40));
    EXPECT_TRUE(app.HelpContext(1));
    tk::SetHelpHook(nullptr);

    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ("C:\\Programme\\Klarbo\\Klarbo.hlp", requests[0].file);
    EXPECT_EQ(40u, requests[0].context);
    EXPECT_EQ(1u, requests[1].context);

    // Without a file there is nothing to ask the viewer.
    EXPECT_FALSE(tk::ShowHelpContext("", 4));
}

TEST(OpenDialog, TheHookAnswersWithTheDialogsSettings)
{
    tk::OpenDialog dialog;
    dialog.Title = "Please select file(s)...";
    dialog.Filter = "Alle Dateien|*.*|";
    dialog.AllowMultiSelect = true;
    dialog.ReadOnlyChecked = true;
    const struct
    {
        const char* name;
        bool answer;
        std::vector<std::string> files;
        bool picked;
    } cases[] = {
        {"two files", true, {"C:\\A\\ONE.TXT", "C:\\A\\two.doc"}, true},
        {"cancelled", false, {"C:\\A\\ONE.TXT"}, false},
        {"OK without a file", true, {}, false},
        {"one file", true, {"D:\\x.ini"}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        tk::OpenDialog::SetHook([&](tk::OpenDialog& d) {
            EXPECT_EQ("Please select file(s)...", d.Title);
            EXPECT_EQ("Alle Dateien|*.*|", d.Filter);
            EXPECT_TRUE(d.AllowMultiSelect);
            EXPECT_TRUE(d.ReadOnlyChecked);
            EXPECT_TRUE(d.Files().empty()) << "nothing is left from the last time";
            d.SetFiles(c.files);
            return c.answer;
        });
        EXPECT_EQ(c.picked, dialog.Execute());
        EXPECT_EQ(c.picked ? c.files : std::vector<std::string>{}, dialog.Files());
        if (c.picked)
        {
            EXPECT_EQ(c.files.front(), dialog.FileName);
        }
    }
    tk::OpenDialog::SetHook(nullptr);
}

} // namespace
