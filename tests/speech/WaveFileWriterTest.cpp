#include "speech/AudioFormatTable.h"
#include "speech/SpeechErrors.h"
#include "speech/SpeechPlatform.h"
#include "speech/WaveFileWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <vector>

namespace quorvane {
namespace {

std::size_t openDescriptorCount() {
    const std::filesystem::directory_iterator entries("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

// The message for a prompt past its bound says five minutes: every format
// of the Format list must hold that much within the memory bound.
TEST(WaveFileWriterTest, EveryFormatOfTheListHoldsFiveMinutes) {
    for (const auto& row : AudioFormatTable::rows()) {
        StreamFormat format;
        ASSERT_EQ(FormatFromCode(row.code, format), S_OK);
        const WaveFormatEx& wave = *format.waveFormat();
        WaveFileWriter writer;
        ASSERT_EQ(writer.open(static_cast<int>(wave.nSamplesPerSec), wave.nChannels,
                              wave.wBitsPerSample),
                  S_OK);
        EXPECT_DOUBLE_EQ(writer.longestSeconds(), 300.0) << row.label;
    }
}

// Five minutes are written; one frame more fails the whole file, and no
// part of it is kept.
TEST(WaveFileWriterTest, AudioPastFiveMinutesFailsTheFileAndKeepsNothing) {
    WaveFileWriter writer;
    ASSERT_EQ(writer.open(8000, 1, 8), S_OK);
    const std::vector<std::int16_t> second(8000, 1000);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(writer.write(second.data(), second.size()), S_OK) << i;
    EXPECT_EQ(writer.write(second.data(), 1), WaveFileWriter::kTooLong);
    EXPECT_EQ(writer.write(second.data(), 1), WaveFileWriter::kTooLong);
    EXPECT_EQ(writer.close(), WaveFileWriter::kTooLong);
    EXPECT_TRUE(writer.bytes().empty());
    EXPECT_EQ(WaveFileWriter::kTooLong, HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE));
}

// The file is written when the stream closes: a full disk must read as a
// full disk, not as a bad format, and leave no descriptor behind.
TEST(WaveFileWriterTest, AFullDiskIsReportedAsAFullDisk) {
    const std::size_t before = openDescriptorCount();
    {
        StreamFormat format;
        ASSERT_EQ(FormatFromCode(22, format), S_OK);
        SpStream stream;
        ASSERT_EQ(stream.BindToFile("/dev/full", SPFM_CREATE_ALWAYS, format.formatId(),
                                    format.waveFormat()),
                  S_OK);
        EXPECT_EQ(stream.Close(), HRESULT_FROM_WIN32(ERROR_DISK_FULL));
        EXPECT_TRUE(stream.bytes().empty());
    }
    EXPECT_EQ(openDescriptorCount(), before);
}

// What the writer makes, the reader gives back sample for sample (8-bit
// files to the 16-bit value the 8 bits keep); what is no WAV file is refused.
TEST(WaveFileWriterTest, AFileWrittenReadsBackAsItsSamples) {
    const struct {
        int rate, channels, bits;
    } formats[] = {{22050, 1, 16}, {44100, 2, 16}, {8000, 1, 8}};
    for (const auto& format : formats) {
        std::vector<std::int16_t> frames;
        for (int i = 0; i < 1000 * format.channels; ++i)
            frames.push_back(static_cast<std::int16_t>((i * 97 % 512 - 256) * 64));
        WaveFileWriter writer;
        ASSERT_EQ(writer.open(format.rate, format.channels, format.bits), S_OK);
        ASSERT_EQ(writer.write(frames.data(), 1000), S_OK);
        ASSERT_EQ(writer.close(), S_OK);
        std::string why;
        const auto audio = readWaveFile(writer.bytes(), why);
        ASSERT_TRUE(audio) << why;
        EXPECT_EQ(audio->sampleRate, format.rate);
        EXPECT_EQ(audio->channels, format.channels);
        ASSERT_EQ(audio->samples.size(), frames.size());
        for (std::size_t i = 0; i < frames.size(); ++i)
            ASSERT_EQ(audio->samples[i], format.bits == 8 ? frames[i] & ~0xFF : frames[i]) << i;
    }
    for (const std::string& notWave : {std::string(), std::string("RIFF"),
                                       std::string("ID3\x03 an MP3 file")}) {
        std::string why;
        EXPECT_FALSE(readWaveFile(notWave, why));
        EXPECT_EQ(why, "it is not a WAV file");
    }
}

} // namespace
} // namespace quorvane
