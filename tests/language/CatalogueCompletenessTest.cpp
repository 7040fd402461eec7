// The committed catalogues against the sources as they are now: lupdate
// reads the sources into copies of the catalogues, as
// scripts/update-translations.sh does, and every text it finds must have a
// finished German translation with all its plural forms, and every count
// its English plural forms. A text added without a translation is named
// here, with its context, before a German user meets it in English.
#include "TempDir.h"

#include <QFile>
#include <QRegularExpression>
#include <QProcess>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kSource = QUORVANE_SOURCE_DIR;

// One message of a catalogue as lupdate left it.
struct Message {
    std::string context;
    std::string source;
    std::string type; // "", "unfinished", "vanished" or "obsolete"
    bool numerus = false;
    std::vector<std::string> forms; // the translation, or its plural forms
};

std::vector<Message> messagesOf(const std::filesystem::path& catalogue) {
    QFile file(QString::fromStdString(catalogue.string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << catalogue;
    QXmlStreamReader xml(&file);
    std::vector<Message> messages;
    std::string context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText().toStdString();
        } else if (xml.name() == u"message") {
            messages.push_back(
                {context, "", "", xml.attributes().value("numerus") == u"yes", {}});
        } else if (xml.name() == u"source") {
            messages.back().source = xml.readElementText().toStdString();
        } else if (xml.name() == u"translation") {
            messages.back().type = xml.attributes().value("type").toString().toStdString();
            if (!messages.back().numerus)
                messages.back().forms.push_back(xml.readElementText().toStdString());
        } else if (xml.name() == u"numerusform") {
            messages.back().forms.push_back(xml.readElementText().toStdString());
        }
    }
    EXPECT_FALSE(xml.hasError()) << catalogue << ": " << xml.errorString().toStdString();
    return messages;
}

// Why `message` would not be worded in its catalogue's language, or "".
std::string gapIn(const Message& message, std::size_t pluralForms) {
    if (message.type == "unfinished")
        return message.forms.empty() || message.forms.front().empty() ? "no translation"
                                                                      : "unfinished";
    if (message.numerus && message.forms.size() != pluralForms)
        return std::to_string(message.forms.size()) + " of " + std::to_string(pluralForms) +
               " plural forms";
    for (const std::string& form : message.forms)
        if (form.empty())
            return "an empty form";
    return {};
}

// The gaps of `catalogue` after lupdate read the sources into a copy of it.
std::vector<std::string> gapsOf(const std::filesystem::path& catalogues, const char* name,
                                std::size_t pluralForms) {
    std::vector<std::string> gaps;
    for (const Message& message : messagesOf(catalogues / name)) {
        // Kept for its translation, but no longer asked for.
        if (message.type == "vanished" || message.type == "obsolete")
            continue;
        const std::string gap = gapIn(message, pluralForms);
        if (!gap.empty())
            gaps.push_back(message.context + ": \"" + message.source + "\": " + gap);
    }
    return gaps;
}

class CatalogueCompletenessTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"quorvane_de.ts", "quorvane_en.ts"})
            std::filesystem::copy_file(kSource / "translations" / name, copies.path() / name);
        QProcess lupdate;
        lupdate.start("bash", {QString::fromStdString(
                                   (kSource / "scripts/update-translations.sh").string()),
                               "--catalogues", QString::fromStdString(copies.path().string()),
                               QUORVANE_LUPDATE});
        ASSERT_TRUE(lupdate.waitForFinished(100000));
        ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    }
    quorvane::test::TempDir copies;
};

TEST_F(CatalogueCompletenessTest, EveryTextHasItsGermanTranslation) {
    const std::vector<std::string> gaps = gapsOf(copies.path(), "quorvane_de.ts", 2);
    for (const std::string& gap : gaps)
        ADD_FAILURE() << gap;
    EXPECT_TRUE(gaps.empty()) << gaps.size()
                              << " texts are not translated: scripts/update-translations.sh "
                                 "adds them to translations/quorvane_de.ts";
}

TEST_F(CatalogueCompletenessTest, EveryCountHasItsEnglishPluralForms) {
    const std::vector<std::string> gaps = gapsOf(copies.path(), "quorvane_en.ts", 2);
    for (const std::string& gap : gaps)
        ADD_FAILURE() << gap;
    EXPECT_TRUE(gaps.empty()) << "scripts/update-translations.sh adds them to "
                                 "translations/quorvane_en.ts";
}

// A C++ string literal's text: the escapes the sources use undone.
std::string unescaped(const QString& literal) {
    std::string text;
    const std::string bytes = literal.toStdString();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\\' || i + 1 == bytes.size()) {
            text += bytes[i];
            continue;
        }
        const char escaped = bytes[++i];
        text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
    }
    return text;
}

// lupdate passes over a call it cannot read (one with a template argument,
// such as static_cast<int>(n), among its arguments) without a word, and
// that text would then be English in every language, unseen by the tests
// above.
TEST_F(CatalogueCompletenessTest, EveryMarkedTextReachesTheCatalogue) {
    std::set<std::pair<std::string, std::string>> found;
    for (const Message& message : messagesOf(copies.path() / "quorvane_de.ts"))
        found.insert({message.context, message.source});
    const QRegularExpression call(
        R"re(\btranslated\(\s*"([^"]+)",\s*((?:"(?:[^"\\]|\\.)*"\s*)+))re");
    const QRegularExpression piece(R"re("((?:[^"\\]|\\.)*)")re");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSource / "src")) {
        const std::string extension = entry.path().extension().string();
        // The interface's own examples sit in a comment.
        if ((extension != ".cpp" && extension != ".h") ||
            entry.path().filename() == "Translation.h")
            continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        const QString source = QString::fromStdString(text.str());
        for (auto calls = call.globalMatch(source); calls.hasNext();) {
            const QRegularExpressionMatch marked = calls.next();
            std::string words;
            for (auto pieces = piece.globalMatch(marked.captured(2)); pieces.hasNext();)
                words += unescaped(pieces.next().captured(1));
            const std::string context = marked.captured(1).toStdString();
            if (!found.count({context, words}))
                ADD_FAILURE() << entry.path().string() << ": " << context << ": \"" << words
                              << "\" is marked, but lupdate did not read it";
        }
    }
}

// The check itself: a text added to the sources, and a translation taken
// back, are both caught.
TEST(CatalogueGapTest, AnUnfinishedOrShortEntryIsAGap) {
    const struct {
        Message message;
        const char* expected;
    } cases[] = {
        // context, source, type, numerus, forms
        {{"C", "a", "", false, {"b"}}, ""},
        {{"C", "a", "unfinished", false, {""}}, "no translation"},
        {{"C", "a", "unfinished", false, {"b"}}, "unfinished"},
        {{"C", "%n a", "", true, {"%n b", "%n bs"}}, ""},
        {{"C", "%n a", "", true, {"%n b"}}, "1 of 2 plural forms"},
        {{"C", "%n a", "", true, {"%n b", ""}}, "an empty form"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gapIn(c.message, 2), c.expected) << c.message.source;
}

} // namespace
