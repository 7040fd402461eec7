// Renders lines of text with one flite voice into 16 kHz mono WAV files, for
// the intelligibility benchmark.
//
// usage: flite_render VOICE OUTPUT-FOLDER < lines
// Each input line is "ID<TAB>TEXT"; the text goes to OUTPUT-FOLDER/ID.wav.
// With VOICE "list" it prints the voices, one "id<TAB>description" a line.
#include "speech/FliteEngine.h"

#include <sndfile.h>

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

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: flite_render VOICE OUTPUT-FOLDER < lines\n";
        return 2;
    }
    FliteEngine engine;
    const std::string voice = argv[1];
    if (voice == "list") {
        for (const auto& v : engine.voices())
            std::cout << v.id << '\t' << v.description << '\n';
        return 0;
    }
    if (argc < 3) {
        std::cerr << "usage: flite_render VOICE OUTPUT-FOLDER < lines\n";
        return 2;
    }
    const std::filesystem::path folder = argv[2];

    std::string line;
    int failures = 0;
    while (std::getline(std::cin, line)) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        const std::string id = line.substr(0, tab);
        const std::string text = line.substr(tab + 1);
        std::vector<std::int16_t> samples;
        const HRESULT hr = engine.synthesize(voice, text, false, 0,
                                             [&](const std::int16_t* data, std::size_t count) {
                                                 samples.insert(samples.end(), data, data + count);
                                                 return true;
                                             });
        if (FAILED(hr)) {
            std::cerr << "flite could not render \"" << text << "\" with " << voice << '\n';
            ++failures;
            continue;
        }
        if (!writeWav(folder / (id + ".wav"), samples, engine.sampleRate()))
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}
