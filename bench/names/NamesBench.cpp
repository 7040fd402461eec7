// Prints how fast the Names window fills from a 100,000-line track database
// with 20 rules and how much memory it takes: the time until the first rows
// are shown, until the whole list is in, and until the list has followed a
// change of the rules; then the peak memory of the process and what the list
// itself holds. The real window runs offscreen, driven by its own event loop.
// Not a test: it only prints figures.
#include "gui/CNamesDlg.h"
#include "gui/NamesFilterModel.h"
#include "gui/RuleFileKeeper.h"
#include "model/UserChoices.h"
#include "BenchClock.h"
#include "PrintingMessageBox.h"
#include "generate/NameCatalogue.h"
#include "model/UserTexts.h"
#include "substitute/PerlEvaluator.h"
#include "substitute/SubstitutionSet.h"
#include "speech/VoiceRegistry.h"
#include "BenchRules.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace quorvane;
using bench::cpuMs;
using bench::peakMegabytes;

constexpr int kLines = 100000;

// A catalogue in the shapes a large collection has: every title its own,
// artists and albums shared by several tracks, a few dozen genres, names
// the rules change and names they leave.
void writeDrive(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "TTS");
    std::filesystem::create_directories(root / "Profiles" / "Default");
    std::ofstream database(root / "artist.db", std::ios::binary);
    const char* shapes[] = {"Song %d",        "Track #%d (Remastered 2009)",
                            "Vol. %d & More", "Hey %d feat. Someone",
                            "Live - Part %d", "Caf\xE9 %d"};
    for (int i = 0; i < kLines; ++i) {
        char title[64];
        std::snprintf(title, sizeof title, shapes[i % 6], i);
        database << i << '\t' << title << "\tArtist " << i / 20 << (i % 7 == 0 ? " & Band" : "")
                 << "\tAlbum " << i / 10 << "\tGenre " << i % 40 << "\r\n";
    }
    // A prompt for every tenth artist already made.
    for (int artist = 0; artist < kLines / 20; artist += 10)
        std::ofstream(root / "TTS" / ("Artist " + std::to_string(artist) + ".wav")) << "RIFF";
    for (int list = 0; list < 20; ++list)
        std::ofstream(root / "Profiles" / "Default" / ("List " + std::to_string(list) + ".pbx"))
            << "[playlist]\r\nplaylist_title=List " << list << "\r\n";
}

void writeRules(const std::filesystem::path& path, const std::string& last) {
    std::ofstream file(path);
    for (std::size_t i = 0; i + 1 < kBenchRules.size(); ++i)
        file << kBenchRules[i] << '\n';
    file << last << '\n';
}

// What the main window gives the list, as far as it needs it: the drive above and
// its rules, Regexps on; nothing is spoken or asked.
class BenchHost : public CNamesDlg::Host, public RuleFileKeeper::Host {
public:
    BenchHost(const std::filesystem::path& root, PerlEvaluator& perl, MessageBox& messages)
        : m_root(root), m_keeper(*this, m_choices, perl, messages, {}) {
        m_choices.useRegExp = true;
        m_choices.ruleFile = (root / "rules.txt").string();
    }

    NameSources nameSources() override {
        return NameSources{(m_root / "artist.db").string(), m_root / "Profiles" / "Default",
                           CategoryFlags{true, true, true, true, true}, (m_root / "TTS").string(),
                           std::nullopt};
    }
    void speak(const std::string&) override {}
    std::optional<std::filesystem::path> saveAsWave(QWidget*, const std::string&,
                                                    const std::string&) override {
        return std::nullopt;
    }
    std::string voiceName(const std::string& tokenId) override { return tokenId; }
    RuleFileKeeper& ruleFile() override { return m_keeper; }
    void readControls() override {}
    void showChoices() override {}
    std::optional<std::filesystem::path> chooseFile(bool, const FileRequest&, QWidget*) override {
        return std::nullopt;
    }
    void endProgram() override {}

private:
    std::filesystem::path m_root;
    UserChoices m_choices;
    RuleFileKeeper m_keeper;
};

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    PerlEvaluator perl;
    bench::PrintingMessageBox messages;

    const auto root = std::filesystem::temp_directory_path() / "quorvane-names-bench";
    std::filesystem::remove_all(root);
    writeDrive(root);
    const auto rulePath = root / "rules.txt";
    writeRules(rulePath, kBenchRules.back());
    BenchHost host(root, perl, messages);
    SubstitutionSet& rules = host.ruleFile().rules();
    rules.SetRuleFile(rulePath.string());
    const auto applyRules = [&](const std::string& text) { return host.ruleFile().apply(text); };

    // The list without the window, for comparison: the reading and the rules alone.
    QElapsedTimer clock;
    clock.start();
    double cpu = cpuMs();
    std::size_t catalogueRows = 0;
    std::size_t catalogueBytes = 0;
    {
        NameCatalogue alone(host.nameSources(), applyRules, messages, passReportText);
        alone.open();
        while (!alone.fillSome(4096)) {
        }
        catalogueRows = alone.size();
        catalogueBytes = alone.bytesHeld();
    }
    const qint64 aloneMs = clock.elapsed();
    const double aloneCpu = cpuMs() - cpu;
    clock.restart();
    cpu = cpuMs();
    {
        NameCatalogue noRules(host.nameSources(), {}, messages, passReportText);
        noRules.open();
        while (!noRules.fillSome(4096)) {
        }
    }
    const qint64 noRulesMs = clock.elapsed();
    const double noRulesCpu = cpuMs() - cpu;

    // The main window has started the engines long before its Names window
    // opens; the words of the voice (and the dictionary, read once) are the
    // window's to pay for.
    VoiceRegistry::installed();
    const double before = peakMegabytes();
    clock.restart();
    cpu = cpuMs();
    double firstRowsCpu = -1;
    CNamesDlg window(messages, host, nullptr);
    window.show();
    auto* table = window.findChild<QTableView*>("tableNames");
    qint64 firstRows = -1;
    while (window.fillingList()) {
        QApplication::processEvents();
        if (firstRows < 0 && table->model()->rowCount() > 0) {
            firstRows = clock.elapsed();
            firstRowsCpu = cpuMs() - cpu;
        }
    }
    const qint64 full = clock.elapsed();
    const double fullCpu = cpuMs() - cpu;
    const int rows = table->model()->rowCount();

    // Typing into Find and sorting by a column, once the list is in.
    auto* filter = window.findChild<NamesFilterModel*>();
    clock.restart();
    cpu = cpuMs();
    filter->setText("artist 12");
    const qint64 filterMs = clock.elapsed();
    const double filterCpu = cpuMs() - cpu;
    const int filtered = filter->rowCount();
    filter->setText({});
    clock.restart();
    cpu = cpuMs();
    table->sortByColumn(1, Qt::AscendingOrder);
    const qint64 sortMs = clock.elapsed();
    const double sortCpu = cpuMs() - cpu;
    table->sortByColumn(-1, Qt::AscendingOrder);

    // A change of the last rule on disk, as an editor makes it.
    writeRules(rulePath, R"(s/Genre/Style/g)");
    clock.restart();
    cpu = cpuMs();
    rules.LoadRules();
    window.rulesChanged();
    while (window.fillingList())
        QApplication::processEvents();
    const qint64 refresh = clock.elapsed();
    const double refreshCpu = cpuMs() - cpu;

    std::printf("names window, %d database lines, %zu rules: %d names listed\n", kLines,
                kBenchRules.size(), rows);
    std::printf("                        wall ms   CPU ms\n");
    const auto line = [](const char* what, qint64 wall, double cpuTime) {
        std::printf("  %-20s %8lld %8.0f\n", what, static_cast<long long>(wall), cpuTime);
    };
    line("first rows shown", firstRows, firstRowsCpu);
    line("full list", full, fullCpu);
    line("after a rule change", refresh, refreshCpu);
    line("find \"artist 12\"", filterMs, filterCpu);
    line("sort by name", sortMs, sortCpu);
    line("list alone, rules", aloneMs, aloneCpu);
    line("list alone, none", noRulesMs, noRulesCpu);
    std::printf("  find kept %d rows\n", filtered);
    std::printf("  the list holds %zu rows in %.1f MB\n", catalogueRows,
                static_cast<double>(catalogueBytes) / (1024.0 * 1024.0));
    std::printf("  peak memory           %6.1f MB (%.1f MB before the window)\n", peakMegabytes(),
                before);
    std::filesystem::remove_all(root);
    return EXIT_SUCCESS;
}
