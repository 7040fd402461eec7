// Real generation passes through the real main window (offscreen) over a
// generated catalogue, printing names handed over per second in Debug
// Output mode (without and with 20 rules), WAV files written per second, the
// WAV pass's time against raw espeak-ng synthesis of the same names, and the
// peak memory of Debug Output passes over growing databases.
#include "CPromptDlg.h"
#include "ComboVoiceList.h"
#include "ControlIds.h"
#include "FilePicker.h"
#include "speech/EngineThread.h"
#include "speech/EspeakEngine.h"
#include "substitute/PerlEvaluator.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace quorvane;
namespace fs = std::filesystem;

namespace {

class SilentMessageBox : public MessageBox {
public:
    MessageAnswer show(const std::string& text, unsigned, const std::string&) override {
        std::fprintf(stderr, "message: %s\n", text.c_str());
        return MessageAnswer::Ok;
    }
};

class NoFilePicker : public FilePicker {
public:
    std::optional<fs::path> openFile(QWidget*, const FileRequest&) override { return {}; }
    std::optional<fs::path> saveFile(QWidget*, const FileRequest&) override { return {}; }
};

const char* const kRules[] = {
    "s/\\s*[\\(\\[](?:\\d{4} )?Remaster(?:ed)?(?: \\d{4})?[\\)\\]]//i",
    "s/\\s*\\[Explicit\\]//i",
    "s/\\bfeat\\.?\\s/featuring /gi",
    "s/\\bft\\.\\s/featuring /gi",
    "s/\\s&\\s/ and /g",
    "s/\\s\\+\\s/ and /g",
    "s/#(\\d+)/number $1/g",
    "s/\\bVol\\.\\s*/Volume /g",
    "s/\\bNo\\.\\s*(\\d)/Number $1/g",
    "s/\\bPt\\.\\s*/Part /g",
    "s/\\bvs\\.?\\s/versus /gi",
    "s/(\\d{4})\\s*-\\s*(\\d{4})/$1 up to $2/g",
    "s/\\bDJ\\b/D J/g",
    "s/\\bMr\\.\\s/Mister /g",
    "s/\\bSt\\.\\s/Saint /g",
    "s/\\bDr\\.\\s/Doctor /g",
    "s/_/ /g",
    "s/\\s{2,}/ /g",
    "s/^\\s+//",
    "s/\\s+$//",
};

// A catalogue with the repeats of a real one: 2,000 tracks by 150 artists on
// 250 albums in 18 genres.
void writeCatalogue(const fs::path& drive, long tracks) {
    fs::create_directories(drive / "TTS");
    std::ofstream out(drive / "artist.db", std::ios::binary);
    for (long i = 0; i < tracks; ++i)
        out << i << "\tSong " << i << (i % 7 == 0 ? " (feat. Guest)" : "") << "\tArtist "
            << (i * 7) % 150 << (i % 11 == 0 ? " & Friends" : "") << "\tAlbum " << (i * 3) % 250
            << (i % 13 == 0 ? " Vol. 2" : "") << "\tGenre " << i % 18 << "\r\n";
}

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::vector<std::string> linesOf(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

struct Bench {
    fs::path folder;
    SilentMessageBox messages;
    NoFilePicker files;
    PerlEvaluator& perl;

    std::unique_ptr<CPromptDlg> window(const fs::path& drive) {
        PromptServices services{messages, files, perl};
        services.locateDevice = [drive](MessageBox&) {
            return DeviceLocation{(drive / "artist.db").string(), (drive / "TTS").string(), ""};
        };
        auto dialog = std::make_unique<CPromptDlg>(services);
        dialog->OnInitDialog();
        dialog->m_bTrack = dialog->m_bArtist = dialog->m_bAlbum = dialog->m_bGenre = true;
        dialog->UpdateData(false);
        return dialog;
    }

    void useDebugOutput(CPromptDlg& dialog, const fs::path& file) {
        dialog.m_bDebugOutput = true;
        dialog.m_strDebugFile = file.string();
        dialog.UpdateData(false);
    }
};

long peakKiBOfDebugPass(Bench& bench, long tracks) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        const fs::path drive = bench.folder / ("memory-" + std::to_string(tracks));
        writeCatalogue(drive, tracks);
        auto dialog = bench.window(drive);
        bench.useDebugOutput(*dialog, drive / "debug.txt");
        dialog->OnGo();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("  %8ld-line database, Debug Output pass: peak RSS %ld KiB\n", tracks,
                    usage.ru_maxrss);
        std::fflush(stdout);
        std::_Exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

} // namespace

int main(int argc, char* argv[]) {
    static PerlEvaluator perl;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Bench bench{fs::temp_directory_path() / "quorvane-generation-bench", {}, {}, perl};
    fs::remove_all(bench.folder);
    const fs::path drive = bench.folder / "drive";
    constexpr long kTracks = 2000;
    writeCatalogue(drive, kTracks);
    std::ofstream(bench.folder / "rules.txt") << [] {
        std::string text;
        for (const char* rule : kRules)
            text += std::string(rule) + "\n";
        return text;
    }();
    std::printf("Catalogue: %ld tracks, all four track categories on\n", kTracks);

    auto dialog = bench.window(drive);
    bench.useDebugOutput(*dialog, bench.folder / "debug.txt");
    const double plain = secondsOf([&] { dialog->OnGo(); });
    const auto names = linesOf(bench.folder / "debug.txt");
    std::printf("Debug Output, no rules:  %zu names in %.3f s = %.0f names/s\n", names.size(),
                plain, names.size() / plain);

    dialog->substitutions().SetRuleFile((bench.folder / "rules.txt").string());
    dialog->m_bRegexps = true;
    dialog->UpdateData(false);
    const double ruled = secondsOf([&] { dialog->OnGo(); });
    std::printf("Debug Output, 20 rules:  %zu names in %.3f s = %.0f names/s\n", names.size(),
                ruled, names.size() / ruled);
    dialog->m_bRegexps = false;
    dialog->m_bDebugOutput = false;
    dialog->UpdateData(false);

    // WAV mode with espeak-ng's English voice, so the raw engine is comparable.
    auto* voices = qobject_cast<QComboBox*>(dialog->control(IDC_VOICE));
    const int espeak = voices->findText("English (America)");
    voices->setCurrentIndex(espeak);
    dialog->OnSelchangeVoice();
    dialog->m_bAlwaysReplace = true;
    dialog->UpdateData(false);
    const double wave = secondsOf([&] { dialog->OnGo(); });
    std::printf("WAV mode (espeak-ng, Always Replace): %zu files in %.2f s = %.0f files/s\n",
                names.size(), wave, names.size() / wave);

    auto engine = EspeakEngine::instance();
    const auto voiceId = engine->voices().front().id;
    const double raw = secondsOf([&] {
        EngineThread::shared().call([&] {
            for (const auto& name : names)
                engine->synthesize(voiceId, name, true, 0,
                                   [](const std::int16_t*, std::size_t) { return true; });
            return 0;
        });
    });
    std::printf("Raw espeak-ng synthesis of the same names: %.2f s; WAV pass / raw = %.2f\n", raw,
                wave / raw);

    // flite renders far slower than espeak-ng; a smaller catalogue keeps the run short.
    const fs::path small = bench.folder / "small-drive";
    writeCatalogue(small, 250);
    dialog.reset();
    dialog = bench.window(small);
    const double flite = secondsOf([&] { dialog->OnGo(); });
    const auto made =
        std::distance(fs::directory_iterator(small / "TTS"), fs::directory_iterator());
    std::printf(
        "WAV mode (%s, 250 tracks): %ld files in %.2f s = %.1f files/s\n",
        qobject_cast<QComboBox*>(dialog->control(IDC_VOICE))->currentText().toStdString().c_str(),
        static_cast<long>(made), flite, made / flite);
    dialog.reset();

    std::printf("Peak memory of Debug Output passes (must not grow with the database):\n");
    for (const long tracks : {10'000L, 100'000L})
        peakKiBOfDebugPass(bench, tracks);
    fs::remove_all(bench.folder);
    return 0;
}
