// The catalogues as the program loads them: without an application object
// (a usage error is said before there is one), and in one made later.
#include "common/Translation.h"
#include "language/ProgramLanguage.h"
#include "TempDir.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quorvane {
namespace {

const std::filesystem::path kFixtures = QUORVANE_FIXTURE_CATALOGUES;

class ProgramLanguageTest : public ::testing::Test {
protected:
    // Back to what every test program words in (tests/support/EnglishPlurals.cpp).
    ~ProgramLanguageTest() override {
        ProgramLanguage::use(std::make_unique<ProgramLanguage>(QUORVANE_BUILT_TRANSLATIONS,
                                                               std::vector<std::string>{}));
    }
    static void use(std::vector<std::string> languages) {
        ProgramLanguage::use(std::make_unique<ProgramLanguage>(kFixtures, languages));
    }
};

TEST_F(ProgramLanguageTest, WordsEachTextAndCountFromTheFirstCatalogueThatHasIt) {
    const struct {
        std::vector<std::string> languages;
        const char* source;
        int n;
        const char* expected;
    } cases[] = {
        {{"de"}, "Hello", -1, "Hallo"},
        {{"de"}, "%n prompt(s)", 1, "1 Ansage"},
        {{"de"}, "%n prompt(s)", 2, "2 Ansagen"},
        {{"de"}, "%n prompt(s)", 0, "0 Ansagen"},
        // What German lacks is English, counts too, never "1 file(s)".
        {{"de"}, "%n file(s)", 1, "1 file"},
        {{"de"}, "%n file(s)", 12, "12 files"},
        {{"de"}, "Not yet", -1, "Not yet"},
        {{"de"}, "Unknown to every catalogue", -1, "Unknown to every catalogue"},
        // A language without a catalogue is skipped; none left is English.
        {{"xx", "de"}, "Hello", -1, "Hallo"},
        {{"xx"}, "Hello", -1, "Hello"},
        {{}, "%n prompt(s)", 1, "1 prompt"},
        {{}, "%n prompt(s)", 0, "0 prompts"},
        {{}, "Hello", -1, "Hello"},
    };
    for (const auto& c : cases) {
        use(c.languages);
        EXPECT_EQ(translated("Fixture", c.source, nullptr, c.n), c.expected)
            << c.source << " " << c.n;
    }
}

TEST_F(ProgramLanguageTest, NamesTheLanguagesItFoundCataloguesFor) {
    EXPECT_EQ(ProgramLanguage(kFixtures, {"de_AT", "de"}).languages(),
              std::vector<std::string>{"de"});
    EXPECT_TRUE(ProgramLanguage(kFixtures, {"xx"}).languages().empty());
    EXPECT_TRUE(ProgramLanguage(kFixtures / "missing", {"de"}).languages().empty());
}

// tr() and the forms ask the application: one made after the language was
// chosen gets it, and choosing again replaces it there.
TEST_F(ProgramLanguageTest, AnApplicationMadeLaterWordsTheSame) {
    use({"de"});
    int argc = 1;
    char name[] = "language_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    EXPECT_EQ(QCoreApplication::translate("Fixture", "Hello").toStdString(), "Hallo");
    EXPECT_EQ(QCoreApplication::translate("Fixture", "%n prompt(s)", nullptr, 2).toStdString(),
              "2 Ansagen");
    EXPECT_EQ(QCoreApplication::translate("Fixture", "%n file(s)", nullptr, 1).toStdString(),
              "1 file");
    use({});
    EXPECT_EQ(QCoreApplication::translate("Fixture", "Hello").toStdString(), "Hello");
    EXPECT_EQ(QCoreApplication::translate("Fixture", "%n prompt(s)", nullptr, 1).toStdString(),
              "1 prompt");
}

TEST(CatalogueFolderTest, IsTheInstalledDataFoldersOrElseBesideTheProgram) {
    const test::TempDir scratch;
    const std::filesystem::path root = scratch.path();
    std::filesystem::create_directories(root / "usr/bin");
    EXPECT_EQ(ProgramLanguage::catalogueFolder(root / "usr/bin"), root / "usr/bin/translations")
        << "a build folder";
    std::filesystem::create_directories(root / "usr/share/quorvane/translations");
    EXPECT_EQ(ProgramLanguage::catalogueFolder(root / "usr/bin"),
              root / "usr/share/quorvane/translations")
        << "an installation";
}

} // namespace
} // namespace quorvane
