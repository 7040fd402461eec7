/*
 * Converts between numeric format codes and wave descriptions. A PCM code packs the rate's
 * position, the sample width and the channel count into one number: pcmCode() packs it,
 * FormatFromCode() unpacks it, and the label rows follow the same order, so these must change
 * together. Compressed formats go one way: CodeFromFormat() gives them codes from 40 up, which
 * FormatFromCode() refuses.
 */
#include "AudioFormatTable.h"

#include <algorithm>

namespace quorvane {
namespace {

// A rate's position here is part of its code, so inserting or reordering rates renumbers the
// formats. Nine rates with four variants each make the 36 rows.
constexpr std::array<std::uint32_t, 9> kRates = {8000,  11025, 12000, 16000, 22050,
                                                 24000, 32000, 44100, 48000};
// The four rates of the compressed formats, in the order their codes use.
constexpr std::array<std::uint32_t, 4> kCompressedRates = {8000, 11025, 22050, 44100};

constexpr std::uint16_t kTagAdpcm = 2;
constexpr std::uint16_t kTagALaw = 6;
constexpr std::uint16_t kTagMuLaw = 7;
constexpr std::uint16_t kTagTrueSpeech = 34;
constexpr std::uint16_t kTagGsm610 = 49;

// These lie below kFirstCode, so they cannot collide with a PCM code. FormatFromCode() accepts
// only the first two back.
constexpr int kCodeNoFormat = 0;
constexpr int kCodeText = 1;
constexpr int kCodeNonWave = 2;
constexpr int kCodeUnknownWave = 3;

// Matches exactly: 44000 finds nothing, not the nearby 44100.
std::optional<std::size_t> indexOf(const auto& values, std::uint32_t value) {
    const auto it = std::find(values.begin(), values.end(), value);
    if (it == values.end())
        return std::nullopt;
    return static_cast<std::size_t>(it - values.begin());
}

int pcmCode(const WaveFormatEx& wave) {
    const auto rate = indexOf(kRates, wave.nSamplesPerSec);
    const bool channelsOk = wave.nChannels == 1 || wave.nChannels == 2;
    const bool bitsOk = wave.wBitsPerSample == 8 || wave.wBitsPerSample == 16;
    if (!rate || !channelsOk || !bitsOk)
        return kCodeUnknownWave;
    const int stereo = wave.nChannels == 2 ? 1 : 0;
    const int sixteen = wave.wBitsPerSample == 16 ? 1 : 0;
    // For example, 22050 Hz is position 4, so 16 bit stereo gives 4 + 16 + 2 + 1 = 23.
    return AudioFormatTable::kFirstCode + 4 * static_cast<int>(*rate) + 2 * sixteen + stereo;
}

// A-law, mu-law and ADPCM: eight codes each, by rate position and stereo.
int compressedCode(const WaveFormatEx& wave, int firstCode, std::uint16_t bits) {
    const auto rate = indexOf(kCompressedRates, wave.nSamplesPerSec);
    if (!rate || wave.wBitsPerSample != bits || (wave.nChannels != 1 && wave.nChannels != 2))
        return kCodeUnknownWave;
    // A-law at 44100 Hz stereo gives 41 + 6 + 1 = 48, right below the first mu-law code, 49.
    return firstCode + 2 * static_cast<int>(*rate) + (wave.nChannels == 2 ? 1 : 0);
}

// Mono only, so each rate takes a single code, 65 to 68; the sample width is not looked at.
int gsmCode(const WaveFormatEx& wave) {
    const auto rate = indexOf(kCompressedRates, wave.nSamplesPerSec);
    if (!rate || wave.nChannels != 1)
        return kCodeUnknownWave;
    return 65 + static_cast<int>(*rate);
}

} // namespace

const std::array<AudioFormatTable::Row, AudioFormatTable::kRowCount>& AudioFormatTable::rows() {
    // Labels shorten the rate: 11kHz stands for 11025 Hz, 22kHz for 22050 and 44kHz for 44100.
    static constexpr std::array<Row, kRowCount> kRows = {{
        {"8kHz 8 Bit Mono", 4},      {"8kHz 8 Bit Stereo", 5},    {"8kHz 16 Bit Mono", 6},
        {"8kHz 16 Bit Stereo", 7},   {"11kHz 8 Bit Mono", 8},     {"11kHz 8 Bit Stereo", 9},
        {"11kHz 16 Bit Mono", 10},   {"11kHz 16 Bit Stereo", 11}, {"12kHz 8 Bit Mono", 12},
        {"12kHz 8 Bit Stereo", 13},  {"12kHz 16 Bit Mono", 14},   {"12kHz 16 Bit Stereo", 15},
        {"16kHz 8 Bit Mono", 16},    {"16kHz 8 Bit Stereo", 17},  {"16kHz 16 Bit Mono", 18},
        {"16kHz 16 Bit Stereo", 19}, {"22kHz 8 Bit Mono", 20},    {"22kHz 8 Bit Stereo", 21},
        {"22kHz 16 Bit Mono", 22},   {"22kHz 16 Bit Stereo", 23}, {"24kHz 8 Bit Mono", 24},
        {"24kHz 8 Bit Stereo", 25},  {"24kHz 16 Bit Mono", 26},   {"24kHz 16 Bit Stereo", 27},
        {"32kHz 8 Bit Mono", 28},    {"32kHz 8 Bit Stereo", 29},  {"32kHz 16 Bit Mono", 30},
        {"32kHz 16 Bit Stereo", 31}, {"44kHz 8 Bit Mono", 32},    {"44kHz 8 Bit Stereo", 33},
        {"44kHz 16 Bit Mono", 34},   {"44kHz 16 Bit Stereo", 35}, {"48kHz 8 Bit Mono", 36},
        {"48kHz 8 Bit Stereo", 37},  {"48kHz 16 Bit Mono", 38},   {"48kHz 16 Bit Stereo", 39},
    }};
    return kRows;
}

std::optional<int> AudioFormatTable::rowOfCode(int code) {
    if (code < kFirstCode || code > kLastCode)
        return std::nullopt;
    // Plain subtraction is enough because the rows' codes run without gaps: code 23 is row 19.
    return code - kFirstCode;
}

HRESULT FormatFromCode(int code, StreamFormat& format) {
    // Cleared first, so a refused code leaves nothing of the earlier format.
    format.clear();
    if (code >= AudioFormatTable::kFirstCode && code <= AudioFormatTable::kLastCode) {
        // Undoes pcmCode(): code 23 gives k = 19, so rate position 4 (22050 Hz), 19 / 2 = 9 is odd
        // for 16 bit, and 19 is odd for stereo.
        const int k = code - AudioFormatTable::kFirstCode;
        const int stereo = k % 2;
        const int sixteen = (k / 2) % 2;
        const WaveFormatEx wave = pcmWaveFormat(kRates[static_cast<std::size_t>(k / 4)],
                                                static_cast<std::uint16_t>(1 + stereo),
                                                static_cast<std::uint16_t>(sixteen ? 16 : 8));
        format.assign(SPDFID_WaveFormatEx, &wave);
        return S_OK;
    }
    if (code == kCodeNoFormat)
        return S_OK;
    if (code == kCodeText) {
        format.assign(SPDFID_Text, nullptr);
        return S_OK;
    }
    return E_INVALIDARG;
}

int CodeFromFormat(const StreamFormat& format) {
    if (format.formatId() == GUID_NULL)
        return kCodeNoFormat;
    if (format.formatId() == SPDFID_Text)
        return kCodeText;
    // A wave format id without a description ends here too, which keeps the dereference below from
    // meeting null.
    if (format.formatId() != SPDFID_WaveFormatEx || format.waveFormat() == nullptr)
        return kCodeNonWave;
    const WaveFormatEx& wave = *format.waveFormat();
    switch (wave.wFormatTag) {
    case WAVE_FORMAT_PCM:
        return pcmCode(wave);
    // One code whatever the rate, width or channels.
    case kTagTrueSpeech:
        return 40;
    case kTagALaw:
        return compressedCode(wave, 41, 8);
    case kTagMuLaw:
        return compressedCode(wave, 49, 8);
    case kTagAdpcm:
        return compressedCode(wave, 57, 4);
    case kTagGsm610:
        return gsmCode(wave);
    default:
        return kCodeUnknownWave;
    }
}

} // namespace quorvane
