// Prints what telling the words a voice guesses costs on 100,000 generated
// names (words of the CMU dictionary mixed with made-up words): the time to
// read the dictionary and what it holds, the time until the Words view is
// filled, and the counts (names, distinct words, guessed words). The real
// view runs offscreen. Not a test: it only prints figures.
#include "gui/CWordsView.h"
#include "BenchClock.h"
#include "PrintingMessageBox.h"
#include "generate/GuessedWordTable.h"
#include "generate/NameCatalogue.h"
#include "model/UserTexts.h"
#include "speech/PronouncingDictionary.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using namespace quorvane;
using bench::cpuMs;
using bench::peakMegabytes;

constexpr int kNames = 100000;

// The dictionary's own words, as a name would hold them.
std::vector<std::string> dictionaryWords() {
    std::ifstream file(std::filesystem::path(PronouncingDictionary::kCmuFolder) /
                       PronouncingDictionary::kCmuFile);
    std::vector<std::string> words;
    for (std::string line; std::getline(file, line);)
        if (line.starts_with("(\""))
            words.push_back(line.substr(2, line.find('"', 2) - 2));
    return words;
}

// A word no dictionary holds: syllables of letters, some with an accent.
std::string madeUpWord(std::mt19937& random) {
    static const char* const kSyllables[] = {"zor", "qua", "vex", "rhy", "blo", "tisk",
                                             "ny",  "gru", "phe", "kst", "\xC3\xB6r", "ell"};
    std::string word;
    const int syllables = 2 + static_cast<int>(random() % 3);
    for (int i = 0; i < syllables; ++i)
        word += kSyllables[random() % std::size(kSyllables)];
    word[0] = static_cast<char>(word[0] - 'a' + 'A');
    return word;
}

// One track name a line: two to five words, one in six made up, the made-up
// words drawn from a smaller pool so that several names share each.
void writeDrive(const std::filesystem::path& root, const std::vector<std::string>& dictionary) {
    std::filesystem::create_directories(root / "TTS");
    std::mt19937 random(34);
    std::vector<std::string> madeUp;
    for (int i = 0; i < 8000; ++i)
        madeUp.push_back(madeUpWord(random));
    std::ofstream database(root / "artist.db", std::ios::binary);
    for (int i = 0; i < kNames; ++i) {
        std::string name;
        const int words = 2 + static_cast<int>(random() % 4);
        for (int w = 0; w < words; ++w) {
            name += w == 0 ? "" : " ";
            if (random() % 6 == 0)
                name += madeUp[random() % madeUp.size()];
            else
                name += dictionary[random() % dictionary.size()];
        }
        database << i << '\t' << name << " " << i << "\r\n";
    }
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    bench::PrintingMessageBox messages;
    if (!std::filesystem::exists(std::filesystem::path(PronouncingDictionary::kCmuFolder) /
                                 PronouncingDictionary::kCmuFile)) {
        std::fprintf(stderr, "festlex-cmu is not installed: sudo apt install festlex-cmu\n");
        return EXIT_FAILURE;
    }

    const double memoryBefore = peakMegabytes();
    QElapsedTimer clock;
    clock.start();
    double cpu = cpuMs();
    const auto dictionary = std::make_shared<const PronouncingDictionary>(
        PronouncingDictionary::read(PronouncingDictionary::kCmuFolder));
    const qint64 loadMs = clock.elapsed();
    const double loadCpu = cpuMs() - cpu;
    const double memoryAfter = peakMegabytes();

    const auto root = std::filesystem::temp_directory_path() / "quorvane-words-bench";
    std::filesystem::remove_all(root);
    writeDrive(root, dictionaryWords());
    NameCatalogue names(NameSources{(root / "artist.db").string(), {},
                                    CategoryFlags{false, true, false, false, false},
                                    (root / "TTS").string(), std::nullopt},
                        {}, messages, passReportText);
    names.open();
    while (!names.fillSome(4096)) {
    }

    // The table alone, then the real view filled from the same names.
    clock.restart();
    cpu = cpuMs();
    GuessedWordTable table;
    table.build(names, GuessedWords(dictionary));
    const qint64 tableMs = clock.elapsed();
    const double tableCpu = cpuMs() - cpu;

    CWordsView view(WordsServices{messages}, nullptr);
    view.setVoice(VoiceWords::forVoice("flite/slt", "flite", "en-us", dictionary));
    view.show();
    clock.restart();
    cpu = cpuMs();
    view.build(names);
    QApplication::processEvents();
    const qint64 viewMs = clock.elapsed();
    const double viewCpu = cpuMs() - cpu;
    const int shownRows = view.findChild<QTableView*>("tableWords")->model()->rowCount();

    std::unordered_set<std::string> distinct;
    for (std::size_t row = 0; row < names.size(); ++row) {
        std::string_view text = names.row(row).asWritten;
        while (!text.empty()) {
            const std::size_t end = text.find(' ');
            if (!std::isdigit(static_cast<unsigned char>(text[0]))) // the line's own number
                distinct.emplace(text.substr(0, end));
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        }
    }

    std::printf("words a voice guesses, %zu names\n", names.size());
    std::printf("                                wall ms   CPU ms\n");
    const auto line = [](const char* what, qint64 wall, double cpuTime) {
        std::printf("  %-28s %8lld %8.0f\n", what, static_cast<long long>(wall), cpuTime);
    };
    line("read the dictionary", loadMs, loadCpu);
    line("guessed words of every name", tableMs, tableCpu);
    line("Words view filled", viewMs, viewCpu);
    std::printf("  dictionary: %zu words in %.2f MB (peak memory grew %.1f MB while reading)\n",
                dictionary->size(), static_cast<double>(dictionary->bytesHeld()) / 1048576.0,
                memoryAfter - memoryBefore);
    std::printf("  names %zu, distinct words %zu, guessed words %zu, rows shown %d\n",
                names.size(), distinct.size(), table.words().size(), shownRows);
    std::printf("  peak memory %.1f MB\n", peakMegabytes());
    std::filesystem::remove_all(root);
    return EXIT_SUCCESS;
}
