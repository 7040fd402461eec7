#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class QCoreApplication;
class QTranslator;

namespace quorvane {

// The catalogues the program words its texts from: the English plural forms
// ("1 prompt", "2 prompts") always, and before them the program's and Qt's
// own catalogues of each language the user wants that the program has.
//
// One instance is in use at a time (use()). It answers both ways texts are
// looked up: translated() in the Qt-free code, through the hook it installs
// there, and tr() and the forms, through the translators it installs in the
// application object, also one made after use() (main() says a usage error
// before there is one, and the window and the commands each make their own).
class ProgramLanguage {
public:
    // Loads the catalogues from `folder` for `languages`, most wanted first
    // (userLanguages()); an empty list is English.
    ProgramLanguage(const std::filesystem::path& folder, const std::vector<std::string>& languages);
    ~ProgramLanguage();
    ProgramLanguage(const ProgramLanguage&) = delete;
    ProgramLanguage& operator=(const ProgramLanguage&) = delete;

    // `source` in this language, with its count in place of %n, as
    // QCoreApplication::translate() words it; as written where no
    // catalogue has it.
    std::string translated(const char* context, const char* source, const char* disambiguation,
                           int n) const;

    // The languages whose catalogues were found, most wanted first; empty
    // for English.
    const std::vector<std::string>& languages() const { return m_languages; }

    // Makes `language` the one every text is worded in, from now on.
    static void use(std::unique_ptr<ProgramLanguage> language);

    // The user's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) with the
    // catalogues of the program in `programFolder` (catalogueFolder()).
    static void useUserLanguage(const std::filesystem::path& programFolder);

    // Where the program in `programFolder` finds its compiled catalogues:
    // in its installed data folder, or, run from the build folder, beside it.
    static std::filesystem::path catalogueFolder(const std::filesystem::path& programFolder);

    // The folder of the running program.
    static std::filesystem::path runningProgramFolder();

    // Installs the translators of the language in use in the application
    // object; called by Qt when one is made.
    static void installInApplication();

private:
    void addTo(QCoreApplication& application) const;
    void removeFrom(QCoreApplication& application) const;

    std::vector<std::string> m_languages;
    // Looked in first to last; the application asks the last installed first.
    std::vector<std::unique_ptr<QTranslator>> m_catalogues;
    std::vector<std::unique_ptr<QTranslator>> m_qtCatalogues;
};

} // namespace quorvane
