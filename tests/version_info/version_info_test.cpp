/*
 * Checks how TVersionInfoResource reads the version resource of DLLs that each test writes into a
 * scratch folder: the fixed block, translation list, string tables and build flags. Each test
 * drives the reader through SetFilename and then reads its accessors, linked labels, list view or
 * display rows. The cases cover failed loads clearing earlier results, rereading a rewritten file,
 * large resources, missing parts of a resource, and controls that are destroyed while the reader
 * still links them.
 */
#include "foundation/version_info.h"

#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"
#include "tests/support/version_resource.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"
#include "toolkit/win32.h"

namespace
{

using Rows = std::vector<std::pair<std::string, std::string>>;

// Fixture shared by every test: one scratch folder and one reader, reused across several
// SetFilename calls within a test.
class VersionReader : public ::testing::Test
{
protected:
    // Writes a DLL carrying the given version stamp under the scratch folder and returns its full
    // path, ready for SetFilename.
    std::string Dll(const std::string& name, const VersionStamp& stamp)
    {
        const std::string path = scratch.Path() + "\\" + name;
        WriteVersionedDll(path, stamp);
        return path;
    }

    ScratchFolder scratch;
    TVersionInfoResource reader;
};

TEST_F(VersionReader, ReadsFixedBlockAndStrings)
{
    VersionStamp stamp = FileVersion(4, 0, 1381, 1);
    stamp.product[0] = 5;
    stamp.product[1] = 2;
    stamp.product[2] = 3;
    // 65535 is the largest value a 16-bit version part holds, so the text must show it unsigned.
    stamp.product[3] = 65535;
    reader.SetFilename(Dll("nt.dll", stamp));

    EXPECT_EQ(reader.FileVersion().GetVersionText(), "4.0.1381.1");
    const int parts[] = {4, 0, 1381, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(reader.FileVersion().GetPart(i), parts[i]) << i;
    // Part indexes outside 0..3 read as 0 rather than failing.
    EXPECT_EQ(reader.FileVersion().GetPart(4), 0);
    EXPECT_EQ(reader.FileVersion().GetPart(-1), 0);
    EXPECT_EQ(reader.ProductVersion().GetVersionText(), "5.2.3.65535");
    EXPECT_EQ(reader.Translations(), (std::vector<std::string>{"040904E4"}));
    EXPECT_EQ(reader.CompanyName(), "Klarbo Test");
    EXPECT_EQ(reader.FileDescription(), "Test library");
    EXPECT_EQ(reader.GetStringValue(pdCompanyName), "Klarbo Test");
    // A name missing from the string table reads as an empty string.
    EXPECT_EQ(reader.ProductName(), "");
    // Indexes outside the predefined names give an empty string.
    EXPECT_EQ(reader.GetStringValue(11), "");
    EXPECT_EQ(reader.GetStringValue(-1), "");
}

TEST_F(VersionReader, FileWithoutResourceThenBackRestoresEverything)
{
    const std::string dll = Dll("a.dll", FileVersion(4, 0, 1381, 1));
    const std::string text = scratch.File("readme.txt", "no resource here");
    const std::string bare = scratch.Path() + "\\bare.dll";
    WriteBareDll(bare);

    // Three ways a load can fail: a file that is not a DLL, a DLL without a version resource, and
    // a path that does not exist.
    for (const std::string& path : {text, bare, scratch.Path() + "\\missing.dll"})
    {
        SCOPED_TRACE(path);
        // Loading the good DLL first each time shows that a failed load clears the earlier values
        // instead of keeping them.
        reader.SetFilename(dll);
        reader.SetFilename(path);
        EXPECT_EQ(reader.CompanyName(), "");
        EXPECT_EQ(reader.FileVersion().GetVersionText(), "");
        EXPECT_FALSE(reader.FileVersion().Valid());
        EXPECT_EQ(reader.FileVersion().GetPart(0), 0);
        EXPECT_TRUE(reader.Translations().empty());
        EXPECT_EQ(reader.FixedInfo().FileVersionHigh(), 0u);
    }
    // After the failures a good file reads in full again.
    reader.SetFilename(dll);
    EXPECT_EQ(reader.CompanyName(), "Klarbo Test");
    EXPECT_EQ(reader.FileVersion().GetVersionText(), "4.0.1381.1");
}

TEST_F(VersionReader, SameNameTwiceReadsTheFileAgain)
{
    const std::string path = Dll("twice.dll", FileVersion(1, 2, 3, 4));
    reader.SetFilename(path);
    ASSERT_EQ(reader.FileVersion().GetVersionText(), "1.2.3.4");
    // The file is rewritten under the same name, so a reader that skipped an unchanged name would
    // still show 1.2.3.4.
    WriteVersionedDll(path, FileVersion(5, 6, 7, 8));
    reader.SetFilename(path);
    EXPECT_EQ(reader.FileVersion().GetVersionText(), "5.6.7.8");
}

TEST_F(VersionReader, LargeResourceIsReadWhole)
{
    VersionStamp stamp = FileVersion(7, 6, 5, 4);
    // A 12000-character value makes the resource large; the strings after it and the fixed block
    // must still be found.
    const std::string comment(12000, 'k');
    stamp.tables = {{"040904E4", {{"Comments", comment}, {"CompanyName", "Klarbo Test"}}}};
    reader.SetFilename(Dll("large.dll", stamp));
    EXPECT_EQ(reader.Comments(), comment);
    EXPECT_EQ(reader.CompanyName(), "Klarbo Test");
    EXPECT_EQ(reader.FileVersion().GetVersionText(), "7.6.5.4");
}

TEST_F(VersionReader, StringsComeFromTheFirstListedTranslation)
{
    VersionStamp stamp = FileVersion(1, 0, 0, 0);
    // The translation list puts 0x0407 first, while the tables are written in the opposite order.
    stamp.translations = {{0x0407, 0x04E4}, {0x0409, 0x04E4}};
    stamp.tables = {{"040904E4", {{"FileDescription", "English"}}}, {"040704E4", {{"FileDescription", "Deutsch"}}}};
    reader.SetFilename(Dll("de.dll", stamp));
    // Each entry is written as language then code page in eight upper-case hex digits: {0x0407,
    // 0x04E4} becomes "040704E4".
    EXPECT_EQ(reader.Translations(), (std::vector<std::string>{"040704E4", "040904E4"}));
    EXPECT_EQ(reader.CurrentTranslation(), 0);
    // The strings follow the first entry of the translation list, not the order of the tables.
    EXPECT_EQ(reader.FileDescription(), "Deutsch");
}

TEST_F(VersionReader, ResourceWithoutTranslationsOrFixedBlock)
{
    VersionStamp noList = FileVersion(2, 0, 0, 7);
    // With no translation list no string table is chosen, so the strings read empty, but the fixed
    // block still gives the version.
    noList.translations.clear();
    reader.SetFilename(Dll("nolist.dll", noList));
    EXPECT_EQ(reader.CompanyName(), "");
    EXPECT_EQ(reader.FileVersion().GetVersionText(), "2.0.0.7");

    VersionStamp noBlock = FileVersion(9, 9, 9, 9);
    noBlock.fixedBlock = false;
    reader.SetFilename(Dll("noblock.dll", noBlock));
    EXPECT_FALSE(reader.FixedInfo().HasBlock());
    EXPECT_TRUE(reader.FileVersion().Valid());
    EXPECT_EQ(reader.FileVersion().GetVersionText(), "0.0.0.0");
    EXPECT_EQ(reader.CompanyName(), "Klarbo Test");
    EXPECT_EQ(reader.FixedInfo().GetBuildFlags(), 0);
}

TEST_F(VersionReader, BuildFlagsAreReadAsStoredInSetOrder)
{
    struct Case
    {
        uint32_t flags;
        uint32_t mask;
        const char* text;
    };
    // The names come out in alphabetical order, not in bit order: in the third case the 0x10 flag
    // is listed before the 0x02 flag.
    const Case cases[] = {
        {VS_FF_DEBUG | VS_FF_PATCHED, 0x3F, "Debug, Patched"},
        {0, 0x3F, ""},
        {VS_FF_SPECIALBUILD | VS_FF_INFOINFERRED | VS_FF_PRERELEASE | VS_FF_PRIVATEBUILD, 0x3F,
         "Info Inferred, Pre-Release, Private, Special"},
        {VS_FF_DEBUG, 0, "Debug"}, // the mask is not applied
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        VersionStamp stamp = FileVersion(1, 0, 0, 0);
        stamp.flags = c.flags;
        stamp.flagsMask = c.mask;
        reader.SetFilename(Dll("flags" + std::to_string(n++) + ".dll", stamp));
        EXPECT_EQ(reader.GetBuildFlagsText(), c.text);
    }
}

TEST_F(VersionReader, LinkedLabelsAndListRows)
{
    VersionStamp stamp = FileVersion(3, 1, 0, 2);
    stamp.flags = VS_FF_DEBUG;
    stamp.tables = {{"040904E4",
                    {{"CompanyName", "Firma"},
                     {"FileDescription", "Beschreibung"},
                     {"LegalCopyright", "(c) Firma"},
                     {"ProductName", "Produkt"},
                     {"Comments", "Kommentar"}}}};
    const std::string path = Dll("labels.dll", stamp);

    tk::Label version;
    tk::Label description;
    tk::Label copyright;
    tk::Label product;
    // The labels are linked before the file is read, so the read fills them.
    reader.SetVersionLabel(&version);
    reader.SetDescriptionLabel(&description);
    reader.SetCopyrightLabel(&copyright);
    reader.SetProductLabel(&product);
    reader.SetFilename(path);
    EXPECT_EQ(version.Caption(), "3.1.0.2");
    EXPECT_EQ(description.Caption(), "Beschreibung");
    EXPECT_EQ(copyright.Caption(), "(c) Firma");
    EXPECT_EQ(product.Caption(), "Produkt");
    // A linked label takes its row out of the list.
    EXPECT_EQ(reader.DisplayRows(), (Rows{{"ProductVersion", "1.0.0.0"},
                                          {"CompanyName", "Firma"},
                                          {"BuildFlags", "Debug"},
                                          {"Comments", "Kommentar"}}));

    TVersionInfoResource other;
    tk::ListView view;
    // SetShowResource takes a bit mask of predefined entries; only those two rows are shown, in
    // this order.
    other.SetShowResource(PreDefBit(pdCompanyName) | PreDefBit(pdFileVersion));
    other.SetVersionListView(&view);
    other.SetFilename(path);
    EXPECT_EQ(other.DisplayRows(), (Rows{{"CompanyName", "Firma"}, {"FileVersion", "3.1.0.2"}}));
    // Linking a list view sets it to report style with a name column and a value column.
    EXPECT_EQ(view.Style(), tk::ViewStyle::Report);
    ASSERT_EQ(view.ColumnCount(), 2);
    EXPECT_EQ(view.Column(0).caption, "Resource");
    EXPECT_EQ(view.Column(1).caption, "Value");
    ASSERT_EQ(view.RowCount(), 2);
    EXPECT_EQ(view.Row(0).caption, "CompanyName");
    EXPECT_EQ(view.Row(0).subItems, std::vector<std::string>{"Firma"});
    EXPECT_EQ(view.Row(1).caption, "FileVersion");
    EXPECT_EQ(view.Row(1).subItems, std::vector<std::string>{"3.1.0.2"});

    // Fewer members refill the rows under the same two columns.
    other.SetShowResource(PreDefBit(pdCompanyName));
    // Changing the mask refills the rows and adds no columns.
    EXPECT_EQ(view.ColumnCount(), 2);
    ASSERT_EQ(view.RowCount(), 1);
}

// The reader must drop its links to controls that are destroyed, so that a later read writes to
// none of them.
TEST_F(VersionReader, ForgetsLinkedControlsWhenTheyAreDestroyed)
{
    const std::string path = Dll("links.dll", FileVersion(2, 0, 0, 0));
    auto* version = new tk::Label;
    auto* description = new tk::Label;
    auto* view = new tk::ListView;
    reader.SetVersionLabel(version);
    reader.SetDescriptionLabel(description);
    reader.SetVersionListView(view);

    delete version;
    delete view;
    EXPECT_EQ(reader.VersionLabel(), nullptr);
    EXPECT_EQ(reader.VersionListView(), nullptr);
    EXPECT_EQ(reader.DescriptionLabel(), description);
    // Reading another file writes only to what is left.
    reader.SetFilename(path);
    // The description comes from the default stamp, as in ReadsFixedBlockAndStrings.
    EXPECT_EQ(description->Caption(), "Test library");

    // A label unlinked before it goes is forgotten; one owned by a window goes with the window.
    reader.SetDescriptionLabel(nullptr);
    delete description;
    {
        // The window owns the label, so leaving this scope destroys both. Since one label fills
        // two slots, both slots must be cleared.
        tk::Component window;
        auto* product = new tk::Label(&window);
        reader.SetProductLabel(product);
        reader.SetCopyrightLabel(product);
    }
    EXPECT_EQ(reader.ProductLabel(), nullptr);
    EXPECT_EQ(reader.CopyrightLabel(), nullptr);
    // Reading with every link cleared must touch no freed control.
    reader.SetFilename(path);
}

TEST_F(VersionReader, EmptyNameReadsTheRunningProgram)
{
    // The reader has no filename yet, so it reports the path of the running module.
    char own[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, own, sizeof own);
    EXPECT_EQ(reader.GetFilename(), std::string(own, n));
    // Forcing the EXE still gives the program's own path here.
    reader.SetForceEXE(true);
    EXPECT_EQ(reader.GetFilename(), std::string(own, n));
    // An explicit name is returned as it was given, even when no such file exists.
    reader.SetFilename("C:\\other.dll");
    EXPECT_EQ(reader.GetFilename(), "C:\\other.dll");
}

} // namespace
