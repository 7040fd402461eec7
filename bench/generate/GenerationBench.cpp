// Real generation passes over a generated catalogue, driven the way the
// window and the command line drive them (GenerationRun), printing side by
// side: names per second in Debug Output mode without and with 20 rules
// against `perl -lpe` running the same rules; WAV files per second with one
// and two render workers for espeak-ng and flite; renders performed against
// the distinct (file, text) pairs with Always Replace on; one worker's CPU
// time against raw synthesis of the same texts; peak memory, workers
// included, for growing databases; and the cost of the pass's final sync on
// a loop-mounted image, against a sync of each prompt and the folder; and
// each voice's prompts as the car plays them (loudness, silence before and
// after the speech, peaks), without and with Trim Silence and Level Loudness.
#include "PrintingMessageBox.h"
#include "BenchCatalogue.h"
#include "common/OutputFolder.h"
#include "generate/GenerationRun.h"
#include "model/UserTexts.h"
#include "speech/AudioFormatTable.h"
#include "speech/EngineThread.h"
#include "speech/LoudnessMeter.h"
#include "speech/PromptLeveller.h"
#include "speech/SpeechPlatform.h"
#include "speech/VoiceRegistry.h"
#include "substitute/PerlEvaluator.h"
#include "substitute/SubstitutionSet.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <thread>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

using namespace quorvane;
using quorvane::bench::writeCatalogue;
using quorvane::bench::PrintingMessageBox;
namespace fs = std::filesystem;

namespace {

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

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double cpuSeconds(int who, bool user = true, bool system = true) {
    rusage usage{};
    getrusage(who, &usage);
    double seconds = 0;
    if (user)
        seconds += double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6;
    if (system)
        seconds += double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) / 1e6;
    return seconds;
}

std::vector<std::string> linesOf(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string voiceOf(const std::string& engine, const std::string& id = {}) {
    for (const auto& voice : VoiceRegistry::installed()->voices())
        if (voice.engine->name() == engine && (id.empty() || voice.voice.id == id))
            return voice.tokenId;
    return {};
}

struct Bench {
    fs::path folder;
    PrintingMessageBox messages;
    PerlEvaluator& perl;

    RunOptions options(const fs::path& drive) const {
        RunOptions result;
        result.databaseFile = (drive / "artist.db").string();
        result.categories = {false, true, true, true, true};
        result.outputDir = (drive / "TTS").string();
        FormatFromCode(22, result.render.format); // 22kHz 16 Bit Mono
        result.render.hasOutputFormat = true;
        result.workerProgram = QUORVANE_RENDER_WORKER;
        return result;
    }

    // Runs one pass to its end; answers its wall time.
    double run(GenerationRun& pass) {
        return secondsOf([&] {
            if (pass.open())
                while (pass.step() == GenerationRun::State::Running) {
                }
            pass.finish();
        });
    }
};

std::size_t distinctPairs(const std::vector<std::string>& names) {
    std::set<std::string> pairs(names.begin(), names.end());
    return pairs.size();
}

// WAV passes with one and with two workers, side by side.
void compareWorkers(Bench& bench, const fs::path& drive, const std::string& voice,
                    const std::string& label) {
    double perSecond[2] = {0, 0};
    for (int workers : {1, 2}) {
        fs::remove_all(drive / "TTS");
        fs::create_directories(drive / "TTS");
        RunOptions asked = bench.options(drive);
        asked.render.voiceTokenId = voice;
        asked.workers = workers;
        GenerationRun pass(asked, bench.messages, [](const std::string& t) { return t; }, passReportText);
        const double seconds = bench.run(pass);
        perSecond[workers - 1] = double(pass.counts().filesWritten) / seconds;
        std::printf("  %-22s %d worker%s: %zu files in %.2f s = %.1f files/s\n", label.c_str(),
                    workers, workers == 1 ? " " : "s", pass.counts().filesWritten, seconds,
                    perSecond[workers - 1]);
    }
    std::printf("  %-22s 2 workers / 1 worker = %.2f\n", label.c_str(),
                perSecond[1] / perSecond[0]);
}

// Peak memory of this process and of its largest worker, in a child so
// that each figure starts from nothing.
void peakMemoryOfPass(Bench& bench, long tracks, bool wave) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        const fs::path drive = bench.folder / ("memory-" + std::to_string(tracks));
        writeCatalogue(drive, tracks);
        RunOptions asked = bench.options(drive);
        asked.render.voiceTokenId = voiceOf("espeak-ng");
        FormatFromCode(4, asked.render.format); // the smallest files: 8kHz 8 Bit Mono
        asked.debugOutput = !wave;
        asked.debugFile = (drive / "debug.txt").string();
        asked.categories = {false, true, true, false, false};
        GenerationRun pass(asked, bench.messages, [](const std::string& t) { return t; }, passReportText);
        const double seconds = bench.run(pass);
        rusage self{}, workers{};
        getrusage(RUSAGE_SELF, &self);
        getrusage(RUSAGE_CHILDREN, &workers);
        std::printf("  %7ld-line database, %s: peak RSS %ld KiB, largest worker %ld KiB (%.1f s)\n",
                    tracks, wave ? "WAV pass, 2 workers" : "Debug Output pass  ", self.ru_maxrss,
                    workers.ru_maxrss, seconds);
        std::fflush(stdout);
        fs::remove_all(drive);
        std::_Exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

// Fsyncs every file of the folder, then the folder: what syncing each
// prompt as it is made would cost, paid here at once. Answers 0 or an errno.
int syncEachFile(const OutputFolder& folder) {
    for (const auto& entry : fs::directory_iterator(folder.resolved())) {
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0)
            return errno;
        ::close(fd);
    }
    return ::fsync(folder.descriptor()) == 0 ? 0 : errno;
}

// One WAV pass of the catalogue at `drive` onto `mounted`, timing its final
// sync, then the same pass again with Always Replace, timing a sync of each
// file.
void timeFinalSync(Bench& bench, const fs::path& drive, const fs::path& mounted,
                   const std::string& label) {
    RunOptions asked = bench.options(drive);
    asked.categories = {false, true, false, false, false};
    asked.outputDir = (mounted / "TTS").string();
    asked.render.voiceTokenId = voiceOf("espeak-ng");
    asked.workers = 2;
    for (const bool eachFile : {false, true}) {
        double syncSeconds = 0;
        int failure = 0;
        asked.alwaysReplace = eachFile;
        asked.syncDrive = [&](const OutputFolder& folder) {
            syncSeconds =
                secondsOf([&] { failure = eachFile ? syncEachFile(folder) : folder.sync(); });
            return failure;
        };
        GenerationRun pass(asked, bench.messages, [](const std::string& t) { return t; }, passReportText);
        const double seconds = bench.run(pass);
        std::printf("  %-16s %-36s %.3f s (%zu files, whole pass %.1f s)%s\n", label.c_str(),
                    eachFile ? "fsync of each prompt and the folder:" : "one syncfs:", syncSeconds,
                    pass.counts().filesWritten, seconds,
                    failure != 0 ? (std::string(" failed: ") + std::strerror(failure)).c_str()
                                 : "");
    }
}

// The final sync of a pass of 2,002 prompts on a loop-mounted ext4 image
// and, where fusefat is installed, of 202 prompts on a FAT32 image through
// it (fusefat looks a name up by reading the whole folder, so 2,002 prompts
// take it over a quarter of an hour); in a child with a mount namespace of
// its own, so nothing else on the machine sees the mounts. Needs root.
void finalSyncOnImages(Bench& bench) {
    std::printf("Final sync of a pass (espeak-ng, 2 workers, 22kHz 16 Bit Mono):\n");
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0 ||
            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            std::printf("  skipped: mounting an image needs root and a mount namespace\n");
            std::fflush(stdout);
            std::_Exit(0);
        }
        const fs::path drive = bench.folder / "sync-drive";
        writeCatalogue(drive, 2000);
        const fs::path image = bench.folder / "sync.img";
        const fs::path mounted = bench.folder / "sync-mount";
        fs::create_directories(mounted);
        const std::string ext4 = "truncate -s 512M '" + image.string() + "' && mkfs.ext4 -q '" +
                                 image.string() + "' && mount -o loop '" + image.string() + "' '" +
                                 mounted.string() + "'";
        if (std::system(ext4.c_str()) == 0) {
            fs::create_directories(mounted / "TTS");
            timeFinalSync(bench, drive, mounted, "ext4 loop image");
            if (std::system(("umount '" + mounted.string() + "'").c_str()) != 0)
                std::printf("  could not unmount %s\n", mounted.c_str());
        } else {
            std::printf("  ext4 loop image: cannot mount\n");
        }
        fs::remove(image);
        const std::string fat = "truncate -s 512M '" + image.string() + "' && mkfs.vfat -F 32 '" +
                                image.string() + "' >/dev/null && fusefat -o rw+ '" +
                                image.string() + "' '" + mounted.string() + "' >/dev/null 2>&1";
        if (std::system(fat.c_str()) == 0) {
            fs::create_directories(mounted / "TTS");
            writeCatalogue(drive, 200);
            timeFinalSync(bench, drive, mounted, "FAT32, fusefat");
            if (std::system(("fusermount -u '" + mounted.string() + "'").c_str()) != 0)
                std::printf("  could not unmount %s\n", mounted.c_str());
        } else {
            std::printf("  FAT32 through fusefat: cannot mount\n");
        }
        fs::remove(image);
        std::fflush(stdout);
        std::_Exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

double perlSeconds(const fs::path& names, bool withRules) {
    std::string script;
    for (const char* rule : kRules)
        script += withRules ? std::string(rule) + ";" : std::string();
    const std::string command = "perl -lpe '" + script + "' '" + names.string() + "' > /dev/null";
    return secondsOf([&] {
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "perl -lpe failed\n");
    });
}

// One worker's CPU against the engine alone on the same texts.
void compareWorkerWithRawSynthesis(Bench& bench, const fs::path& drive,
                                   const std::vector<std::string>& names) {
    fs::remove_all(drive / "TTS");
    fs::create_directories(drive / "TTS");
    RunOptions one = bench.options(drive);
    one.render.voiceTokenId = voiceOf("espeak-ng");
    one.workers = 1;
    const double selfBefore = cpuSeconds(RUSAGE_SELF);
    const double workersBefore = cpuSeconds(RUSAGE_CHILDREN);
    const double workersSystemBefore = cpuSeconds(RUSAGE_CHILDREN, false, true);
    GenerationRun pass(one, bench.messages, [](const std::string& t) { return t; }, passReportText);
    bench.run(pass);
    const double worker = cpuSeconds(RUSAGE_CHILDREN) - workersBefore;
    const double workerSystem = cpuSeconds(RUSAGE_CHILDREN, false, true) - workersSystemBefore;
    const double driver = cpuSeconds(RUSAGE_SELF) - selfBefore;

    std::set<std::string> texts(names.begin(), names.end());
    texts.insert({"Empty Disc", "Unnamed Disc"});
    auto engines = VoiceRegistry::installed();
    const VoiceRegistry::Voice* voice = engines->findVoice(voiceOf("espeak-ng"));
    const double rawBefore = cpuSeconds(RUSAGE_SELF);
    EngineThread::shared().call([&] {
        for (const auto& text : texts)
            voice->engine->synthesize(voice->voice.id, text, true, 0,
                                      [](const std::int16_t*, std::size_t) { return true; });
        return 0;
    });
    const double raw = cpuSeconds(RUSAGE_SELF) - rawBefore;
    std::printf("One worker (espeak-ng, %zu texts): worker CPU %.2f s (%.2f s of it in the "
                "kernel: files), pass CPU %.2f s; raw synthesis CPU %.2f s; worker / raw = "
                "%.2f\n",
                texts.size(), worker, workerSystem, driver, raw, worker / raw);
    // The least any program that writes these files pays: the same
    // synthesis, each text's samples then written to a new file with one
    // write(), no header, no temporary file.
    const fs::path plainFolder = bench.folder / "plain-files";
    fs::create_directories(plainFolder);
    const double plainBefore = cpuSeconds(RUSAGE_SELF);
    EngineThread::shared().call([&] {
        std::vector<std::int16_t> samples;
        std::size_t index = 0;
        for (const auto& text : texts) {
            samples.clear();
            voice->engine->synthesize(voice->voice.id, text, true, 0,
                                      [&](const std::int16_t* data, std::size_t count) {
                                          samples.insert(samples.end(), data, data + count);
                                          return true;
                                      });
            const std::string path = (plainFolder / std::to_string(index++)).string();
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                const auto bytes = static_cast<std::size_t>(samples.size() * 2);
                if (::write(fd, samples.data(), bytes) != static_cast<ssize_t>(bytes))
                    std::fprintf(stderr, "plain write failed\n");
                ::close(fd);
            }
        }
        return 0;
    });
    const double plain = cpuSeconds(RUSAGE_SELF) - plainBefore;
    fs::remove_all(plainFolder);
    std::printf("  the same synthesis with each text written to its own file in one write: "
                "%.2f s; worker / that = %.2f\n",
                plain, worker / plain);

    // The same pass with Trim Silence and Level Loudness: its cost against
    // the synthesis.
    fs::remove_all(drive / "TTS");
    fs::create_directories(drive / "TTS");
    one.render.trimAndLevel = true;
    const double levelledBefore = cpuSeconds(RUSAGE_CHILDREN);
    GenerationRun levelledPass(one, bench.messages, [](const std::string& t) { return t; },
                               passReportText);
    bench.run(levelledPass);
    const double levelled = cpuSeconds(RUSAGE_CHILDREN) - levelledBefore;
    std::printf("  with Trim Silence and Level Loudness: worker CPU %.2f s; worker / raw = %.2f; "
                "cost over the pass without = %+.1f%% of raw synthesis\n",
                levelled, levelled / raw, 100 * (levelled - worker) / raw);
}

// The rules of a rule file: its lines that start with a lowercase "s".
std::vector<std::string> rulesOf(const fs::path& file) {
    std::vector<std::string> rules;
    for (const std::string& line : linesOf(file))
        if (!line.empty() && line[0] == 's')
            rules.push_back(line);
    return rules;
}

// perl -lp with each line flushed, as a Debug Output pass writes it, running
// `rules` over `names` into `output`.
double perlFlushedSeconds(const std::vector<std::string>& rules, const fs::path& names,
                          const fs::path& output) {
    const fs::path script = output.string() + ".pl";
    {
        std::ofstream out(script);
        out << "BEGIN { $| = 1 }\n";
        for (const std::string& rule : rules)
            out << rule << ";\n";
    }
    const std::string command =
        "perl -lp '" + script.string() + "' '" + names.string() + "' > '" + output.string() + "'";
    return secondsOf([&] {
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "perl -lp failed\n");
    });
}

// Debug Output over 100,000 names with the shipped rules and with four of
// them, against perl -lp flushing each line, best of three; the outputs
// must be the same.
void debugOutputAgainstPerl(Bench& bench) {
    const fs::path drive = bench.folder / "debug-drive";
    writeCatalogue(drive, 25'000);
    const std::vector<std::string> shipped =
        rulesOf(QUORVANE_SOURCE_DIR "/examples/pronunciation.txt");
    const std::vector<std::string> four(shipped.begin(), shipped.begin() + 4);
    RunOptions debug = bench.options(drive);
    debug.debugOutput = true;
    debug.debugFile = (bench.folder / "debug.txt").string();
    const auto bestOf3 = [](const std::function<double()>& once) {
        return std::min({once(), once(), once()});
    };
    // The names as the database gives them, in the pass's order.
    {
        GenerationRun pass(debug, bench.messages, [](const std::string& t) { return t; }, passReportText);
        bench.run(pass);
    }
    const fs::path names = bench.folder / "debug-names.txt";
    fs::rename(debug.debugFile, names);
    std::printf("Debug Output against perl -lp with $| = 1 (%zu names, best of 3):\n",
                linesOf(names).size());
    for (const auto* rules : {&shipped, &four}) {
        const fs::path ruleFile = bench.folder / "debug-rules.txt";
        {
            std::ofstream out(ruleFile);
            for (const std::string& rule : *rules)
                out << rule << "\n";
        }
        SubstitutionSet substitutions(bench.perl, bench.messages);
        substitutions.SetRuleFile(ruleFile.string());
        const double pass = bestOf3([&] {
            GenerationRun run(debug, bench.messages,
                              [&](const std::string& t) { return substitutions.Apply(t); },
                              passReportText);
            return bench.run(run);
        });
        const fs::path perlOutput = bench.folder / "perl-output.txt";
        const double perl = bestOf3([&] { return perlFlushedSeconds(*rules, names, perlOutput); });
        const bool same = linesOf(perlOutput) == linesOf(debug.debugFile);
        std::printf("  %2zu rules: Debug Output %.3f s, perl -lp %.3f s, ratio %.2f, output %s\n",
                    rules->size(), pass, perl, pass / perl, same ? "identical" : "DIFFERS");
    }
}

// An output that keeps the samples a voice hands it, at the engine's rate:
// what the format conversion would get.
class CollectingOutput : public SpStreamFormat {
public:
    HRESULT GetFormat(StreamFormat& format) override {
        format.clear();
        return S_OK;
    }
    HRESULT prepareRendering() override { return S_OK; }
    HRESULT beginRendering(int engineRate) override {
        rate = engineRate;
        samples.clear();
        return S_OK;
    }
    HRESULT writeSamples(const std::int16_t* from, std::size_t count) override {
        samples.insert(samples.end(), from, from + count);
        return S_OK;
    }
    HRESULT endRendering(HRESULT outcome) override { return outcome; }

    int rate = 0;
    std::vector<std::int16_t> samples;
};

// The names of the intelligibility benchmark (never tuned on here), then
// catalogue names like the generated drive's, 200 in all.
std::vector<std::string> levelNames() {
    std::vector<std::string> names;
    std::ifstream in(QUORVANE_SOURCE_DIR "/bench/intelligibility/names.tsv");
    for (std::string line; std::getline(in, line) && names.size() < 200;)
        if (!line.empty() && line[0] != '#')
            names.push_back(line.substr(line.find('\t') + 1, line.find('\t', line.find('\t') + 1) -
                                                                 line.find('\t') - 1));
    for (long i = 0; names.size() < 200; ++i)
        names.push_back(i % 2 == 0 ? "Song " + std::to_string(i) + " (feat. Guest)"
                                   : "Album " + std::to_string(i * 3) + " Vol. 2");
    return names;
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double dbfs(int peak) {
    return peak <= 0 ? -120.0 : 20 * std::log10(peak / 32767.0);
}

// How far the loudness the levelling estimates for the trimmed prompt lies
// from the full measure, in LU.
double estimateError(const std::vector<std::int16_t>& pcm, int rate) {
    std::vector<std::int16_t> trimmed = pcm;
    const auto sound = PromptLeveller::soundOf(trimmed.data(), trimmed.size());
    if (!sound)
        return 0;
    PromptLeveller(rate).trim(trimmed, *sound);
    const auto full = LoudnessMeter(rate).loudness(trimmed.data(), trimmed.size());
    const auto estimate = LoudnessMeter(rate, PromptLeveller::loudnessStep(rate))
                              .loudness(trimmed.data(), trimmed.size());
    return full && estimate ? std::abs(*estimate - *full) : 0;
}

struct VoiceLevels {
    double medianLoudness = 0;
    double medianBefore = 0;
    double cpu = 0;         // the whole rendering, this thread and the engine's
    double levellerCpu = 0; // PromptLeveller alone, on the rendered samples
    double estimateError = 0; // the largest, in LU
};

// Speaks every name with `tokenId` and prints the prompts' loudness, the
// silence before and after the speech and the highest peak.
VoiceLevels measureVoice(const std::string& label, const std::string& tokenId, bool trimAndLevel,
                         const std::vector<std::string>& names) {
    VoiceLevels result;
    std::shared_ptr<SpVoice> voice;
    if (FAILED(CreateVoice(voice))) {
        std::printf("  %-18s no voice\n", label.c_str());
        return result;
    }
    auto token = std::make_shared<SpObjectToken>(voice->registry());
    if (FAILED(token->SetId(tokenId)) || FAILED(voice->SetVoice(token))) {
        std::printf("  %-18s not installed\n", label.c_str());
        return result;
    }
    auto output = std::make_shared<CollectingOutput>();
    voice->SetOutput(output);
    voice->SetTrimAndLevel(trimAndLevel);
    std::vector<double> loudness, before, after;
    int peak = 0;
    for (const std::string& name : names) {
        const double start = cpuSeconds(RUSAGE_SELF);
        voice->Speak(name, SPF_IS_XML);
        result.cpu += cpuSeconds(RUSAGE_SELF) - start;
        const auto& pcm = output->samples;
        if (const auto measured = LoudnessMeter(output->rate).loudness(pcm.data(), pcm.size()))
            loudness.push_back(*measured);
        if (const auto sound = PromptLeveller::soundOf(pcm.data(), pcm.size())) {
            before.push_back(double(sound->first) / output->rate);
            after.push_back(double(pcm.size() - sound->end) / output->rate);
        }
        peak = std::max(peak, PromptLeveller::peakOf(pcm.data(), pcm.size()));
        if (!trimAndLevel) {
            result.estimateError = std::max(result.estimateError, estimateError(pcm, output->rate));
            std::vector<std::int16_t> copy = pcm;
            const double levellerStart = cpuSeconds(RUSAGE_SELF);
            PromptLeveller(output->rate).apply(copy);
            result.levellerCpu += cpuSeconds(RUSAGE_SELF) - levellerStart;
        }
    }
    const auto [low, high] = std::minmax_element(loudness.begin(), loudness.end());
    result.medianLoudness = median(loudness);
    result.medianBefore = median(before);
    std::printf("  %-18s %-3s loudness %6.1f LUFS (%5.1f .. %5.1f)  silence before %3.0f ms, "
                "after %3.0f ms  highest peak %5.1f dBFS\n",
                label.c_str(), trimAndLevel ? "on" : "off", result.medianLoudness,
                loudness.empty() ? 0 : *low, loudness.empty() ? 0 : *high,
                1000 * result.medianBefore, 1000 * median(after), dbfs(peak));
    if (!trimAndLevel && result.cpu > 0)
        std::printf("  %-18s     trimming and levelling these prompts alone: %.3f s CPU = %.1f%% "
                    "of their rendering; the levelling's loudness estimate (every %d. sample) "
                    "within %.2f LU of the full measure\n",
                    "", result.levellerCpu, 100 * result.levellerCpu / result.cpu,
                    PromptLeveller::loudnessStep(output->rate), result.estimateError);
    return result;
}

// Every voice of the program's engines that a drive is likely made with,
// over the same 200 names, Trim Silence and Level Loudness off and on.
void promptLevels(std::size_t count, const std::string& onlyVoice) {
    std::vector<std::string> names = levelNames();
    names.resize(std::min(count, names.size()));
    std::printf("Prompts as the car plays them (%zu names, medians; loudness integrated, EBU "
                "R128; target %d LUFS):\n",
                names.size(), PromptLeveller::kDefaultTarget);
    const std::pair<const char*, std::string> voices[] = {
        {"flite rms", voiceOf("flite", "rms")},    {"flite slt", voiceOf("flite", "slt")},
        {"flite awb", voiceOf("flite", "awb")},    {"flite kal16", voiceOf("flite", "kal16")},
        {"Festival slt HTS", voiceOf("festival")}, {"espeak-ng", voiceOf("espeak-ng", "gmw/en-US")},
    };
    for (const bool on : {false, true}) {
        std::vector<double> medians, silences;
        double synthesis = 0, leveller = 0, withOption = 0;
        for (const auto& [label, token] : voices) {
            if (!onlyVoice.empty() && onlyVoice != label)
                continue;
            const VoiceLevels levels = measureVoice(label, token, on, names);
            medians.push_back(levels.medianLoudness);
            silences.push_back(levels.medianBefore);
            synthesis += levels.cpu;
            leveller += levels.levellerCpu;
            withOption += levels.cpu;
        }
        if (medians.empty())
            return;
        const auto [low, high] = std::minmax_element(medians.begin(), medians.end());
        std::printf("  option %-3s: spread of the voices' median loudness %.1f dB, median "
                    "silence before speech %.0f ms, rendering CPU %.2f s\n",
                    on ? "on" : "off", *high - *low, 1000 * median(silences), withOption);
        if (!on)
            std::printf("  trimming and levelling the same prompts alone: %.3f s CPU = %.1f%% of "
                        "the rendering\n",
                        leveller, 100 * leveller / synthesis);
    }
}

} // namespace

// "generation_bench sync" measures only the final sync; "levels [N]" only the
// prompts' loudness and silences over N names (200), of one voice when a
// third argument names it ("levels 200 espeak-ng"); "debug" only Debug
// Output against perl -lp with flushed lines; "--worker-cpu" runs
// only one worker's CPU figure (and the Debug Output pass that gives its
// texts), for comparing one change to the writing of prompts.
int main(int argc, char** argv) {
    const bool workerCpuOnly = argc > 1 && std::string(argv[1]) == "--worker-cpu";
    static PerlEvaluator perl;
    Bench bench{fs::temp_directory_path() / "quorvane-generation-bench", {}, perl};
    fs::remove_all(bench.folder);
    if (argc > 1 && std::string(argv[1]) == "debug") {
        fs::create_directories(bench.folder);
        debugOutputAgainstPerl(bench);
        fs::remove_all(bench.folder);
        return 0;
    }
    if (argc > 1 && std::string(argv[1]) == "levels") {
        promptLevels(argc > 2 ? std::stoul(argv[2]) : 200, argc > 3 ? argv[3] : "");
        return 0;
    }
    if (argc > 1 && std::string(argv[1]) == "sync") {
        fs::create_directories(bench.folder);
        finalSyncOnImages(bench);
        fs::remove_all(bench.folder);
        return 0;
    }
    const fs::path drive = bench.folder / "drive";
    constexpr long kTracks = 2000;
    writeCatalogue(drive, kTracks);
    const fs::path rules = bench.folder / "rules.txt";
    {
        std::ofstream out(rules);
        for (const char* rule : kRules)
            out << rule << "\n";
    }
    std::printf("Catalogue: %ld tracks, all four track categories on\n", kTracks);

    // Debug Output, without and with the rules, beside perl -lpe; the best of
    // three runs each, and the rules' own share: the pass with rules less the
    // pass without, against perl with the rules less perl with none.
    RunOptions debug = bench.options(drive);
    debug.debugOutput = true;
    debug.debugFile = (bench.folder / "debug.txt").string();
    const auto bestOf3 = [](const std::function<double()>& once) {
        double best = once();
        for (int i = 0; i < 2; ++i)
            best = std::min(best, once());
        return best;
    };
    const double plain = bestOf3([&] {
        GenerationRun pass(debug, bench.messages, [](const std::string& t) { return t; }, passReportText);
        return bench.run(pass);
    });
    const auto names = linesOf(bench.folder / "debug.txt");
    std::printf("Debug Output, no rules:  %zu names in %.3f s = %.0f names/s\n", names.size(),
                plain, double(names.size()) / plain);
    if (workerCpuOnly) {
        compareWorkerWithRawSynthesis(bench, drive, names);
        fs::remove_all(bench.folder);
        return 0;
    }
    fs::copy_file(bench.folder / "debug.txt", bench.folder / "names.txt");
    SubstitutionSet substitutions(perl, bench.messages);
    substitutions.SetRuleFile(rules.string());
    // The rules' own time is also taken inside the pass, around each call.
    double insideApply = 1e30;
    const double ruled = bestOf3([&] {
        std::chrono::steady_clock::duration applying{};
        GenerationRun pass(debug, bench.messages, [&](const std::string& t) {
            const auto start = std::chrono::steady_clock::now();
            std::string text = substitutions.Apply(t);
            applying += std::chrono::steady_clock::now() - start;
            return text;
        }, passReportText);
        const double seconds = bench.run(pass);
        insideApply = std::min(insideApply, std::chrono::duration<double>(applying).count());
        return seconds;
    });
    const double perlRules = bestOf3([&] { return perlSeconds(bench.folder / "names.txt", true); });
    const double perlNone = bestOf3([&] { return perlSeconds(bench.folder / "names.txt", false); });
    std::printf("Debug Output, 20 rules:  %zu names in %.3f s = %.0f names/s (%zu rules loaded)\n",
                names.size(), ruled, double(names.size()) / ruled, substitutions.rules().size());
    std::printf("perl -lpe over the same names: %.3f s with the 20 rules, %.3f s without\n",
                perlRules, perlNone);
    std::printf("Rules alone: in the pass %.3f s, in perl %.3f s; ratio %.2f (whole pass with "
                "rules / perl with rules = %.2f)\n",
                ruled - plain, perlRules - perlNone, (ruled - plain) / (perlRules - perlNone),
                ruled / perlRules);
    std::printf("Rules alone, timed around each call inside the pass: %.3f s; / perl's %.3f s = "
                "%.2f\n",
                insideApply, perlRules - perlNone, insideApply / (perlRules - perlNone));

    // Every name once: renders against distinct (file, text) pairs.
    RunOptions replace = bench.options(drive);
    replace.alwaysReplace = true;
    replace.render.voiceTokenId = voiceOf("espeak-ng");
    GenerationRun replacing(replace, bench.messages, [](const std::string& t) { return t; }, passReportText);
    const double replaceSeconds = bench.run(replacing);
    std::printf("Always Replace on (espeak-ng, %d workers): %zu names handed over, %zu renders "
                "performed, %zu distinct (file, text) pairs, %.2f s\n",
                int(std::thread::hardware_concurrency()), replacing.counts().namesHandedOver,
                replacing.rendersSubmitted(), distinctPairs(names) + 2, replaceSeconds);

    std::printf("WAV mode, 22kHz 16 Bit Mono:\n");
    compareWorkers(bench, drive, voiceOf("espeak-ng"), "espeak-ng (2000 tracks)");
    const fs::path small = bench.folder / "small-drive";
    writeCatalogue(small, 150);
    compareWorkers(bench, small, voiceOf("flite", "rms"), "flite rms (150 tracks)");

    compareWorkerWithRawSynthesis(bench, drive, names);

    std::printf("Peak memory (must not grow with the database):\n");
    for (const long tracks : {10'000L, 100'000L})
        peakMemoryOfPass(bench, tracks, false);
    for (const long tracks : {10'000L, 100'000L})
        peakMemoryOfPass(bench, tracks, true);
    finalSyncOnImages(bench);
    debugOutputAgainstPerl(bench);
    promptLevels(200, "");
    fs::remove_all(bench.folder);
    return 0;
}
