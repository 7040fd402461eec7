#include "ProgramLanguage.h"

#include "UserLanguages.h"
#include "common/DataFolder.h"
#include "common/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include <system_error>

namespace quorvane {

namespace {

std::unique_ptr<ProgramLanguage>& inUse() {
    static std::unique_ptr<ProgramLanguage> language;
    return language;
}

// QTranslator::load() on its own would take quorvane_de.qm for a missing
// quorvane_de_AT.qm: each name the user lists is looked for as it is, and
// the language alone comes next in the list anyway (userLanguages()).
std::unique_ptr<QTranslator> loaded(const QString& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file.toStdString(), error))
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file))
        return nullptr;
    return translator;
}

QString catalogueFile(const std::filesystem::path& folder, const std::string& name) {
    return QString::fromStdString((folder / ("quorvane_" + name + ".qm")).string());
}

QString qtCatalogueFile(const std::string& name) {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_" +
           QString::fromStdString(name) + ".qm";
}

// What QCoreApplication::translate() does with a count: %n is the number,
// %Ln the number as the locale writes it.
QString withCount(QString text, int n) {
    if (n < 0)
        return text;
    text.replace(QLatin1String("%Ln"), QLocale().toString(n));
    return text.replace(QLatin1String("%n"), QString::number(n));
}

// A QCoreApplication made after use() gets the catalogues in use too.
void installInNewApplication() {
    ProgramLanguage::installInApplication();
}
Q_COREAPP_STARTUP_FUNCTION(installInNewApplication)

} // namespace

ProgramLanguage::ProgramLanguage(const std::filesystem::path& folder,
                                 const std::vector<std::string>& languages) {
    for (const std::string& language : languages) {
        std::unique_ptr<QTranslator> catalogue = loaded(catalogueFile(folder, language));
        if (!catalogue)
            continue;
        m_languages.push_back(language);
        m_catalogues.push_back(std::move(catalogue));
        // Qt's own words: the buttons of its boxes, its file chooser.
        if (std::unique_ptr<QTranslator> qt = loaded(qtCatalogueFile(language)))
            m_qtCatalogues.push_back(std::move(qt));
    }
    // Without it a count would be worded "1 prompt(s)"; a build that lost it
    // is caught by the tests, which word their counts through it.
    if (std::unique_ptr<QTranslator> plurals = loaded(catalogueFile(folder, "en")))
        m_catalogues.push_back(std::move(plurals));
}

ProgramLanguage::~ProgramLanguage() = default;

std::string ProgramLanguage::translated(const char* context, const char* source,
                                        const char* disambiguation, int n) const {
    for (const std::unique_ptr<QTranslator>& catalogue : m_catalogues) {
        const QString text = catalogue->translate(context, source, disambiguation, n);
        if (!text.isEmpty())
            return withCount(text, n).toStdString();
    }
    return withCount(QString::fromUtf8(source), n).toStdString();
}

void ProgramLanguage::use(std::unique_ptr<ProgramLanguage> language) {
    auto* application = QCoreApplication::instance();
    if (application != nullptr && inUse())
        inUse()->removeFrom(*application);
    inUse() = std::move(language);
    if (!inUse()) {
        Translation::install({});
        return;
    }
    if (application != nullptr)
        inUse()->addTo(*application);
    const ProgramLanguage* now = inUse().get();
    Translation::install([now](const char* context, const char* source,
                               const char* disambiguation, int n) {
        return now->translated(context, source, disambiguation, n);
    });
}

void ProgramLanguage::useUserLanguage(const std::filesystem::path& programFolder) {
    use(std::make_unique<ProgramLanguage>(catalogueFolder(programFolder),
                                          userLanguages(LocaleVariables::fromEnvironment())));
}

std::filesystem::path ProgramLanguage::catalogueFolder(const std::filesystem::path& programFolder) {
    const std::filesystem::path installed = installedDataFolder(programFolder);
    if (!installed.empty())
        return installed / "translations";
    return programFolder / "translations";
}
std::filesystem::path ProgramLanguage::runningProgramFolder() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

void ProgramLanguage::installInApplication() {
    if (inUse() && QCoreApplication::instance() != nullptr)
        inUse()->addTo(*QCoreApplication::instance());
}

void ProgramLanguage::addTo(QCoreApplication& application) const {
    // The application asks the translator installed last first: the plural
    // forms go in first, the most wanted language last.
    for (auto catalogue = m_catalogues.rbegin(); catalogue != m_catalogues.rend(); ++catalogue)
        application.installTranslator(catalogue->get());
    for (auto qt = m_qtCatalogues.rbegin(); qt != m_qtCatalogues.rend(); ++qt)
        application.installTranslator(qt->get());
}

void ProgramLanguage::removeFrom(QCoreApplication& application) const {
    for (const std::unique_ptr<QTranslator>& catalogue : m_catalogues)
        application.removeTranslator(catalogue.get());
    for (const std::unique_ptr<QTranslator>& qt : m_qtCatalogues)
        application.removeTranslator(qt.get());
}

} // namespace quorvane
