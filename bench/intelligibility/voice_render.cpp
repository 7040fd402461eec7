// Renders lines of text with one voice of flite, Festival or espeak-ng, in
// this process through Quorvane's engines, into mono WAV files at the
// engine's own rate, for the intelligibility benchmark. When done it prints
// "rendered N files in S seconds" on standard error: synthesis alone, on one
// core, without writing the files.
//
// usage: voice_render ENGINE VOICE OUTPUT-FOLDER [RATE] < lines
// ENGINE is flite, festival or espeak-ng. Each input line is "ID<TAB>TEXT";
// the text goes to OUTPUT-FOLDER/ID.wav. RATE is the Rate setting, -10 to
// 10 (default 0, the voice's own). With VOICE "list" it prints the
// engine's voices, one "id<TAB>description" a line.
#include "speech/EspeakEngine.h"
#include "speech/FestivalEngine.h"
#include "speech/FliteEngine.h"

#include <sndfile.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

using namespace quorvane;

namespace {

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

// Writes the samples to a temporary name and renames it into place, so a
// failed run never leaves a half-written file under the final name.
bool writeWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples,
              int sampleRate) {
    const std::filesystem::path partial = path.string() + ".part";
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open(partial.c_str(), SFM_WRITE, &info));
    if (!file) {
        std::cerr << "cannot create " << partial << ": " << sf_strerror(nullptr) << '\n';
        return false;
    }
    const auto count = static_cast<sf_count_t>(samples.size());
    if (sf_write_short(file.get(), samples.data(), count) != count) {
        std::cerr << "cannot write " << partial << ": " << sf_strerror(file.get()) << '\n';
        return false;
    }
    if (sf_close(file.release()) != 0) {
        std::cerr << "cannot close " << partial << '\n';
        return false;
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error) {
        std::cerr << "cannot rename " << partial << ": " << error.message() << '\n';
        return false;
    }
    return true;
}

} // namespace

std::shared_ptr<SynthesisEngine> makeEngine(const std::string& name) {
    if (name == "flite")
        return std::make_shared<FliteEngine>();
    if (name == "festival")
        return std::make_shared<FestivalEngine>();
    if (name == "espeak-ng")
        return EspeakEngine::instance();
    return nullptr;
}

int main(int argc, char** argv) {
    constexpr const char* kUsage =
        "usage: voice_render flite|festival|espeak-ng VOICE FOLDER [RATE] < lines\n";
    if (argc < 3) {
        std::cerr << kUsage;
        return 2;
    }
    const std::shared_ptr<SynthesisEngine> engine = makeEngine(argv[1]);
    if (!engine) {
        std::cerr << "no engine " << argv[1] << "\n" << kUsage;
        return 2;
    }
    const std::string voice = argv[2];
    if (voice == "list") {
        for (const auto& v : engine->voices())
            std::cout << v.id << '\t' << v.description << '\n';
        return 0;
    }
    if (argc < 4) {
        std::cerr << kUsage;
        return 2;
    }
    const std::filesystem::path folder = argv[3];
    const int rate = argc > 4 ? std::atoi(argv[4]) : 0;

    std::string line;
    int failures = 0;
    int rendered = 0;
    std::chrono::steady_clock::duration busy{};
    while (std::getline(std::cin, line)) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        const std::string id = line.substr(0, tab);
        const std::string text = line.substr(tab + 1);
        std::vector<std::int16_t> samples;
        const auto start = std::chrono::steady_clock::now();
        const HRESULT hr = engine->synthesize(voice, text, false, rate,
                                              [&](const std::int16_t* data, std::size_t count) {
                                                  samples.insert(samples.end(), data, data + count);
                                                  return true;
                                              });
        busy += std::chrono::steady_clock::now() - start;
        if (FAILED(hr)) {
            std::cerr << argv[1] << " could not render \"" << text << "\" with " << voice << '\n';
            ++failures;
            continue;
        }
        ++rendered;
        if (!writeWav(folder / (id + ".wav"), samples, engine->sampleRate()))
            ++failures;
    }
    std::cerr << "rendered " << rendered << " files in "
              << std::chrono::duration<double>(busy).count() << " seconds\n";
    return failures == 0 ? 0 : 1;
}
