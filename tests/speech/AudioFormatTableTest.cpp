/*
 * Checks the conversion between numeric format codes and wave descriptions, in both directions.
 * The table rows cover the PCM codes 4 to 39, which convert both ways. Other codes are special: 0
 * and 1 give formats without a wave description, while codes such as 2, 3, 40 and 68 can come out
 * of CodeFromFormat but are refused by FormatFromCode.
 */
#include "speech/AudioFormatTable.h"

#include <gtest/gtest.h>

using namespace quorvane;

namespace {

// A row's index is its code minus 4, so 36 rows span codes 4 to 39. Inserting or reordering a row
// would shift the codes after it.
TEST(AudioFormatTable, RowsAreInCodeOrderWithExactLabels) {
    const auto& rows = AudioFormatTable::rows();
    ASSERT_EQ(rows.size(), 36u);
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].code, i + 4);
    EXPECT_EQ(rows[0].label, "8kHz 8 Bit Mono");
    // Row 7 has code 7 + 4 = 11, the same format that NamedCodes checks field by field.
    EXPECT_EQ(rows[7].label, "11kHz 16 Bit Stereo");
    EXPECT_EQ(rows[18].label, "22kHz 16 Bit Mono");
    EXPECT_EQ(rows[31].label, "44kHz 16 Bit Stereo");
    EXPECT_EQ(rows[35].label, "48kHz 16 Bit Stereo");
}

// Takes each row from code to description and back, then compares the description with the words
// of the label, so table, label and conversion cannot drift apart.
TEST(AudioFormatTable, EveryRowRoundTripsAndMatchesItsLabel) {
    for (const auto& row : AudioFormatTable::rows()) {
        StreamFormat format;
        // ASSERT stops before waveFormat is dereferenced below, since a failed conversion leaves
        // it null.
        ASSERT_EQ(FormatFromCode(row.code, format), S_OK);
        ASSERT_EQ(format.formatId(), SPDFID_WaveFormatEx);
        const WaveFormatEx& wave = *format.waveFormat();
        EXPECT_EQ(CodeFromFormat(format), row.code) << row.label;
        EXPECT_EQ(AudioFormatTable::rowOfCode(row.code), row.code - 4);

        // The label names the rate (rounded down to kHz), the bits and the channels.
        const std::string label(row.label);
        // Integer division drops the remainder: 11025 / 1000 gives 11, as in "11kHz".
        EXPECT_EQ(label.substr(0, label.find("kHz")), std::to_string(wave.nSamplesPerSec / 1000));
        // The spaces around the number keep 8 from being found inside a longer number such as 48.
        EXPECT_NE(label.find(" " + std::to_string(wave.wBitsPerSample) + " Bit "),
                  std::string::npos);
        EXPECT_EQ(label.ends_with("Stereo"), wave.nChannels == 2);
        EXPECT_EQ(wave.wFormatTag, WAVE_FORMAT_PCM);
        // A block is one sample for every channel, in bytes: 2 channels of 16 bits give 2 * 16 / 8
        // = 4.
        EXPECT_EQ(wave.nBlockAlign, wave.nChannels * wave.wBitsPerSample / 8);
        EXPECT_EQ(wave.nAvgBytesPerSec, wave.nSamplesPerSec * wave.nBlockAlign);
        EXPECT_EQ(wave.cbSize, 0);
    }
}

TEST(AudioFormatTable, NamedCodes) {
    StreamFormat format;
    ASSERT_EQ(FormatFromCode(11, format), S_OK);
    // Fields in order are tag, channels, rate, bytes per second, block size, bits and extra size.
    // The fourth follows from the others: 11025 * 4 = 44100.
    EXPECT_EQ(*format.waveFormat(), (WaveFormatEx{1, 2, 11025, 44100, 4, 16, 0}));
    ASSERT_EQ(FormatFromCode(39, format), S_OK);
    EXPECT_EQ(format.waveFormat()->nSamplesPerSec, 48000u);
    EXPECT_EQ(format.waveFormat()->nChannels, 2);
    EXPECT_EQ(format.waveFormat()->nBlockAlign, 4);
}

TEST(AudioFormatTable, SpecialAndInvalidCodes) {
    StreamFormat format;
    // Filling the format with a valid code first makes the next check meaningful: a failed call
    // must clear what was there, not leave it.
    FormatFromCode(20, format);
    EXPECT_EQ(FormatFromCode(-1, format), E_INVALIDARG);
    EXPECT_EQ(format.formatId(), GUID_NULL);
    EXPECT_EQ(format.waveFormat(), nullptr);
    // These lie just outside 4 to 39 or far beyond it. 40 and 68 are still valid answers of
    // CodeFromFormat, as the rows further down show.
    for (int code : {2, 3, 40, 68, 69, 1000})
        EXPECT_EQ(FormatFromCode(code, format), E_INVALIDARG) << code;

    FormatFromCode(20, format); // refilling frees the old description first
    // Code 0 succeeds but leaves the format empty, so S_OK alone does not mean that there is a
    // wave description to read.
    EXPECT_EQ(FormatFromCode(0, format), S_OK);
    EXPECT_EQ(format.formatId(), GUID_NULL);
    EXPECT_EQ(format.waveFormat(), nullptr);
    EXPECT_EQ(FormatFromCode(1, format), S_OK);
    EXPECT_EQ(format.formatId(), SPDFID_Text);
    EXPECT_EQ(format.waveFormat(), nullptr);
    EXPECT_EQ(AudioFormatTable::rowOfCode(3), std::nullopt);
    EXPECT_EQ(AudioFormatTable::rowOfCode(40), std::nullopt);
}

// Leaves bytes per second and block size at 0, because the rows using it expect a match on tag,
// channels, rate and bits alone.
WaveFormatEx wave(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                  std::uint16_t bits) {
    return WaveFormatEx{tag, channels, rate, 0, 0, bits, 0};
}

// An empty wave means that the format is built without a description, as for text.
struct CodeCase {
    const char* name;
    FormatId id;
    std::optional<WaveFormatEx> wave;
    int code;
};

class CodeFromFormatCases : public testing::TestWithParam<CodeCase> {};

TEST_P(CodeFromFormatCases, GivesCode) {
    const CodeCase& c = GetParam();
    // The pointer refers into the test parameter, which outlives the format built here.
    const StreamFormat format(c.id, c.wave ? &*c.wave : nullptr);
    EXPECT_EQ(CodeFromFormat(format), c.code);
}

const FormatId kOtherId{1, 2, 3, {}};

// Code 2 stands for an unrecognized format id, and code 3 for a wave description that fits no
// known row. The first PCM row has odd values for bytes per second, block size and extra size, yet
// must still give 22. Other rows change one property of a known format, such as 16 bits for A-law
// or stereo for GSM, and so fall to 3.
INSTANTIATE_TEST_SUITE_P(
    Formats, CodeFromFormatCases,
    testing::Values(CodeCase{"null_id", GUID_NULL, std::nullopt, 0},
                    CodeCase{"text", SPDFID_Text, std::nullopt, 1},
                    CodeCase{"other_id", kOtherId, std::nullopt, 2},
                    CodeCase{"pcm_wrong_align_still_matches", SPDFID_WaveFormatEx,
                             WaveFormatEx{1, 1, 22050, 7, 9, 16, 3}, 22},
                    CodeCase{"pcm_odd_rate", SPDFID_WaveFormatEx, wave(1, 1, 22000, 16), 3},
                    CodeCase{"pcm_24_bit", SPDFID_WaveFormatEx, wave(1, 1, 22050, 24), 3},
                    CodeCase{"pcm_6_channels", SPDFID_WaveFormatEx, wave(1, 6, 22050, 16), 3},
                    CodeCase{"truespeech", SPDFID_WaveFormatEx, wave(34, 1, 8000, 1), 40},
                    CodeCase{"alaw_8k_mono", SPDFID_WaveFormatEx, wave(6, 1, 8000, 8), 41},
                    CodeCase{"alaw_44k_stereo", SPDFID_WaveFormatEx, wave(6, 2, 44100, 8), 48},
                    CodeCase{"alaw_16_bit", SPDFID_WaveFormatEx, wave(6, 1, 8000, 16), 3},
                    CodeCase{"mulaw_11k_stereo", SPDFID_WaveFormatEx, wave(7, 2, 11025, 8), 52},
                    CodeCase{"adpcm_22k_mono", SPDFID_WaveFormatEx, wave(2, 1, 22050, 4), 61},
                    CodeCase{"adpcm_48k", SPDFID_WaveFormatEx, wave(2, 1, 48000, 4), 3},
                    CodeCase{"gsm_44k", SPDFID_WaveFormatEx, wave(49, 1, 44100, 0), 68},
                    CodeCase{"gsm_stereo", SPDFID_WaveFormatEx, wave(49, 2, 8000, 0), 3},
                    CodeCase{"unknown_tag", SPDFID_WaveFormatEx, wave(85, 2, 44100, 16), 3}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
