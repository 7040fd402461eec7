// Measures what the speech layer adds to espeak-ng's own rendering time:
// the same 500 short names rendered (i) by the engine into memory and (ii)
// through SpeakToWaveFile into WAV files in two formats.
#include "common/MessageBox.h"
#include "speech/AudioFormatTable.h"
#include "speech/EngineThread.h"
#include "speech/EspeakEngine.h"
#include "speech/SpeechEngine.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace quorvane;

namespace {

constexpr int kNameCount = 500;
constexpr int kRounds = 5;

class CountingMessageBox : public MessageBox {
public:
    MessageAnswer show(const std::string& text, unsigned, const std::string&) override {
        ++shown;
        std::fprintf(stderr, "message: %s\n", text.c_str());
        return MessageAnswer::Ok;
    }
    int shown = 0;
};

std::vector<std::string> shortNames() {
    const std::array<const char*, 10> first = {"Blue",     "Midnight", "Golden", "Silent",
                                               "Electric", "Summer",   "Broken", "Crystal",
                                               "Velvet",   "Northern"};
    const std::array<const char*, 10> second = {"River",   "Highway", "Garden",  "Echoes",
                                                "Dreams",  "Station", "Horizon", "Letters",
                                                "Shadows", "Lights"};
    std::vector<std::string> names;
    for (int i = 0; i < kNameCount; ++i)
        names.push_back(std::string(first[static_cast<std::size_t>(i % 10)]) + " " +
                        second[static_cast<std::size_t>((i / 10) % 10)] + " " +
                        std::to_string(i / 100 + 1));
    return names;
}

struct Timing {
    double wall = 1e30; // seconds
    double cpu = 1e30;  // seconds of processor time of the whole process, all threads

    void keepBest(const Timing& other) {
        wall = std::min(wall, other.wall);
        cpu = std::min(cpu, other.cpu);
    }
};

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

Timing seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = processCpuSeconds();
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            processCpuSeconds() - cpuStart};
}

} // namespace

int main() {
    const auto names = shortNames();
    auto espeak = EspeakEngine::instance();
    std::shared_ptr<SpVoice> voice;
    if (!espeak || CreateVoice(voice) != S_OK) {
        std::fprintf(stderr, "espeak-ng is not available\n");
        return 1;
    }
    // The layer must speak with the same espeak-ng voice as the raw engine,
    // not with the first voice of the list.
    for (const auto& entry : voice->registry()->voices()) {
        if (entry.engine == espeak && entry.voice.id == EspeakEngine::kDefaultVoiceId) {
            auto token = std::make_shared<SpObjectToken>(voice->registry());
            token->SetId(entry.tokenId);
            voice->SetVoice(token);
        }
    }

    std::size_t samples = 0;
    std::vector<std::int16_t> memory;
    auto rawRound = [&] {
        samples = 0;
        for (const std::string& name : names) {
            memory.clear();
            EngineThread::shared().call([&] {
                return espeak->synthesize(EspeakEngine::kDefaultVoiceId, name, true, 0,
                                          [&](const std::int16_t* s, std::size_t n) {
                                              memory.insert(memory.end(), s, s + n);
                                              return true;
                                          });
            });
            samples += memory.size();
        }
    };

    CountingMessageBox messages;
    SpeechEngine engine(voice, messages);
    // Files go to a memory filesystem where there is one, as (i) renders into
    // memory: the figures then weigh the layer's work, not the disk's.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    const auto folder = base / "quorvane-speech-bench";
    auto layerRound = [&](int code) {
        StreamFormat format;
        FormatFromCode(code, format);
        auto audio = std::make_shared<SpAudio>();
        audio->SetFormat(format);
        voice->SetOutput(audio);
        // Every round writes into an empty folder, as a first generation does.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        return seconds([&] {
            for (const std::string& name : names)
                engine.SpeakToWaveFile(folder / (name + ".wav"), name);
        });
    };

    // The three kinds take turns, so that other work on the machine weighs
    // on each alike; each keeps its best round.
    Timing raw;
    Timing mono22;
    Timing stereo44;
    for (int round = 0; round < kRounds; ++round) {
        raw.keepBest(seconds(rawRound));
        mono22.keepBest(layerRound(22));
        stereo44.keepBest(layerRound(35));
    }
    std::filesystem::remove_all(folder);

    const double audioSeconds = static_cast<double>(samples) / espeak->sampleRate();
    std::printf("%d names, %.1f s of speech, best of %d rounds, files in %s\n", kNameCount,
                audioSeconds, kRounds, base.c_str());
    auto line = [&](const char* what, const Timing& timing) {
        std::printf("%-42s %7.1f names/s  ratio (ii)/(i) %.3f  | cpu %7.1f names/s  ratio %.3f\n",
                    what, kNameCount / timing.wall, timing.wall / raw.wall, kNameCount / timing.cpu,
                    timing.cpu / raw.cpu);
    };
    line("(i)  espeak-ng into memory", raw);
    line("(ii) SpeakToWaveFile 22kHz 16 Bit Mono", mono22);
    line("(ii) SpeakToWaveFile 44kHz 16 Bit Stereo", stereo44);
    return messages.shown == 0 ? 0 : 1;
}
