/*
 * Checks how SpeechEngine fills a voice list from a token category and how the tokens attached to
 * the entries behave afterwards. A recording list keeps what the engine adds, attaches and
 * selects, so the tests can compare texts, tokens and selections by index. The fixture's tests
 * speak through a voice made over the installed engines, so their expectations depend on which
 * voices are installed. The tests that need an exact set of voices build a registry around a
 * ToneEngine instead. In both, the voice must exist before the SpeechEngine that is constructed
 * with it.
 */
#include "RecordingMessageBox.h"
#include "TempDir.h"
#include "WaveTestSupport.h"
#include "speech/SpeechEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace quorvane;
using namespace quorvane::test;

namespace {

// A drop-down list without widgets; `refuse` makes it answer CB_ERR for
// entries with that text.
class RecordingVoiceList : public VoiceList {
public:
    // A refused text is turned away before anything is recorded, so indices stay dense. Entries
    // and tokens grow together, which keeps tokens[i] beside entries[i]; the token stays null
    // until setItemData fills it.
    int addString(const std::string& text) override {
        if (text == refuse)
            return CB_ERR;
        entries.push_back(text);
        tokens.emplace_back();
        return static_cast<int>(entries.size()) - 1;
    }
    // The checked access throws for an index that addString never returned. A negative one becomes
    // a huge size_t and throws too, so attaching a token to a refused entry cannot go unnoticed.
    void setItemData(int index, std::shared_ptr<SpObjectToken> token) override {
        tokens.at(static_cast<std::size_t>(index)) = std::move(token);
    }
    // Every selection is kept, not just the last, so a test can tell one selection from several.
    void setCurSel(int index) override { selections.push_back(index); }

    std::string refuse;
    std::vector<std::string> entries;
    std::vector<std::shared_ptr<SpObjectToken>> tokens;
    std::vector<int> selections;
};

class VoiceListTest : public ::testing::Test {
protected:
    // A fatal failure here keeps GoogleTest from running the test body, so the tests can use the
    // voice without checking it.
    void SetUp() override { ASSERT_EQ(CreateVoice(voice), S_OK); }

    RecordingMessageBox messages;
    std::shared_ptr<SpVoice> voice;
};

TEST_F(VoiceListTest, ListsReadableDescriptionsInAStableOrderWithTheFirstSelected) {
    SpeechEngine engine(voice, messages);
    RecordingVoiceList first;
    RecordingVoiceList second;
    ASSERT_EQ(engine.FillVoiceList(first, SPCAT_VOICES), S_OK);
    ASSERT_EQ(engine.FillVoiceList(second, SPCAT_VOICES), S_OK);

    // flite's voices first, in their own order, then Festival's HTS voice,
    // then espeak-ng's, its English (America) first.
    ASSERT_GT(first.entries.size(), 10u);
    EXPECT_EQ(first.entries, second.entries);
    // Taking six entries is within bounds because the assertion above has already required more
    // than ten.
    const std::vector<std::string> leading(first.entries.begin(), first.entries.begin() + 6);
    EXPECT_EQ(leading, (std::vector<std::string>{
                           "English (America), male, rms", "English (America), female, slt",
                           "English (Scotland), male, awb", "English (America), male, kal16",
                           "English (America), female, slt HTS", "English (America)"}));
    EXPECT_EQ(first.selections, std::vector<int>{0});
    for (std::size_t i = 0; i < first.entries.size(); ++i) {
        const std::string& text = first.entries[i];
        EXPECT_FALSE(text.empty());
        // A slash or an underscore would mean that an engine's raw id, such as gmw/en-US or
        // cmu_us_slt_arctic_hts, had reached the list in place of a description.
        EXPECT_EQ(text.find('/'), std::string::npos) << text;
        EXPECT_EQ(text.find('_'), std::string::npos) << text;
        ASSERT_TRUE(first.tokens[i]) << text;
        std::string description;
        EXPECT_EQ(first.tokens[i]->GetStringValue("", description), S_OK);
        EXPECT_EQ(description, text);
    }
}

TEST_F(VoiceListTest, ListedVoicesSpeak) {
    SpeechEngine engine(voice, messages);
    RecordingVoiceList list;
    ASSERT_EQ(engine.FillVoiceList(list, SPCAT_VOICES), S_OK);
    TempDir dir;
    // The first two entries and the last one reach both ends of the list, flite's voices and
    // espeak-ng's. Each element is a std::size_t because a braced list needs a single type to be
    // deduced.
    for (std::size_t i : {std::size_t{0}, std::size_t{1}, list.tokens.size() - 1}) {
        ASSERT_EQ(voice->SetVoice(list.tokens[i]), S_OK) << list.entries[i];
        const auto path = dir / ("voice" + std::to_string(i) + ".wav");
        engine.SpeakToWaveFile(path, "1 2 3");
        // readWave returns no samples for a file it cannot open, and their rms is 0, so a missing
        // file fails here just as a silent one does.
        EXPECT_GT(readWave(path).rms(), 0.02) << list.entries[i];
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(VoiceListTest, UnknownCategoryLeavesTheListUntouched) {
    SpeechEngine engine(voice, messages);
    RecordingVoiceList list;
    // An id that names no category is an error, unlike a category that exists but holds no voices,
    // which answers S_OK in the next test.
    EXPECT_EQ(engine.FillVoiceList(list, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Nowhere"),
              SPERR_NO_MORE_ITEMS);
    EXPECT_TRUE(list.entries.empty());
    EXPECT_TRUE(list.selections.empty());
}

TEST(VoiceListCategories, EmptyCategoryAnswersOkAndLeavesTheListEmpty) {
    RecordingMessageBox messages;
    auto engines = engineStore(std::make_shared<ToneEngine>());
    std::shared_ptr<SpVoice> voice;
    ASSERT_EQ(CreateVoice(voice, engines), S_OK);
    const std::string id = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane\\NoVoices";
    SpObjectTokenCategory category(engines);
    // Passing true creates the category. It is made in the registry the voice was built on, which
    // is how the SpeechEngine below can find it.
    ASSERT_EQ(category.SetId(id, true), S_OK);

    RecordingVoiceList list;
    EXPECT_EQ(SpeechEngine(voice, messages).FillVoiceList(list, id), S_OK);
    EXPECT_TRUE(list.entries.empty());
    EXPECT_TRUE(list.selections.empty());
}

// The result follows the last entry alone: a refusal earlier in the list is forgotten once a later
// entry is added.
TEST(VoiceListCategories, RefusedEntryIsSkippedAndCountsOnlyWhenLast) {
    RecordingMessageBox messages;
    auto engines = engineStore(std::make_shared<ToneEngine>(
        S_OK,
        std::vector<EngineVoice>{{"a", "Alpha", "en"}, {"b", "Beta", "en"}, {"c", "Gamma", "en"}}));
    std::shared_ptr<SpVoice> voice;
    ASSERT_EQ(CreateVoice(voice, engines), S_OK);
    SpeechEngine engine(voice, messages);

    RecordingVoiceList refusedFirst;
    refusedFirst.refuse = "Alpha";
    EXPECT_EQ(engine.FillVoiceList(refusedFirst, SPCAT_VOICES), S_OK);
    EXPECT_EQ(refusedFirst.entries, (std::vector<std::string>{"Beta", "Gamma"}));
    // The selected index counts the entries that were accepted, so 0 is Beta here, not the refused
    // Alpha.
    EXPECT_EQ(refusedFirst.selections, std::vector<int>{0});

    RecordingVoiceList refusedLast;
    refusedLast.refuse = "Gamma";
    // The call reports failure although Alpha and Beta were added, and they stay in the list; an
    // error does not mean an empty list.
    EXPECT_EQ(engine.FillVoiceList(refusedLast, SPCAT_VOICES), E_OUTOFMEMORY);
    EXPECT_EQ(refusedLast.entries, (std::vector<std::string>{"Alpha", "Beta"}));
}

TEST_F(VoiceListTest, VoiceHandsBackTheTokenItWasGiven) {
    SpeechEngine engine(voice, messages);
    RecordingVoiceList list;
    ASSERT_EQ(engine.FillVoiceList(list, SPCAT_VOICES), S_OK);

    std::shared_ptr<SpObjectToken> inUse;
    ASSERT_EQ(voice->GetVoice(inUse), S_OK);
    std::shared_ptr<SpObjectToken> again;
    ASSERT_EQ(voice->GetVoice(again), S_OK);
    // These compare pointers, not ids: asking twice must give the very same token object.
    EXPECT_EQ(inUse, again);
    EXPECT_NE(inUse, list.tokens[0]); // another token object for the same voice
    std::string id;
    std::string listedId;
    inUse->GetId(id);
    list.tokens[0]->GetId(listedId);
    // Before any choice the voice in use is the one listed first, so the ids agree although the
    // objects differ.
    EXPECT_EQ(id, listedId);

    ASSERT_EQ(voice->SetVoice(list.tokens[3]), S_OK);
    ASSERT_EQ(voice->GetVoice(inUse), S_OK);
    EXPECT_EQ(inUse, list.tokens[3]);
    // A null token is no error: it puts the voice back to the default, the first one listed.
    ASSERT_EQ(voice->SetVoice(nullptr), S_OK);
    ASSERT_EQ(voice->GetVoice(inUse), S_OK);
    inUse->GetId(id);
    EXPECT_EQ(id, listedId);
}

TEST_F(VoiceListTest, TokensAnswerNotFoundForMissingValues) {
    SpObjectTokenCategory category(voice->registry());
    ASSERT_EQ(category.SetId(SPCAT_VOICES, false), S_OK);
    std::shared_ptr<SpEnumTokens> tokens;
    ASSERT_EQ(category.EnumTokens(tokens), S_OK);
    std::shared_ptr<SpObjectToken> token;
    ASSERT_EQ(tokens->Next(token), S_OK);
    std::string value;
    EXPECT_EQ(token->GetStringValue("NoSuchValue", value), SPERR_NOT_FOUND);
    std::shared_ptr<SpAudio> audio;
    // A voice token cannot create an audio object; the call is refused and the pointer stays null.
    EXPECT_EQ(token->CreateInstance(audio), E_INVALIDARG);
    EXPECT_FALSE(audio);

    unsigned long count = 0;
    ASSERT_EQ(tokens->GetCount(count), S_OK);
    // The loop starts at 1 because one token was already taken above: with a count of 5 it takes
    // the other four.
    for (unsigned long i = 1; i < count; ++i)
        ASSERT_EQ(tokens->Next(token), S_OK);
    // Running past the end answers S_FALSE, which is not a failure code, and clears the token. A
    // caller that tests only for failure would go on with a null token.
    EXPECT_EQ(tokens->Next(token), S_FALSE);
    EXPECT_FALSE(token);
}

TEST_F(VoiceListTest, DefaultAudioOutputHasTheEnginesFormat) {
    SpeechEngine engine(voice, messages);
    std::shared_ptr<SpAudio> audio;
    ASSERT_EQ(engine.CreateDefaultAudioOutput(SPCAT_AUDIOOUT, audio), S_OK);
    ASSERT_TRUE(audio);
    StreamFormat format;
    ASSERT_EQ(audio->GetFormat(format), S_OK);
    ASSERT_EQ(format.formatId(), SPDFID_WaveFormatEx);
    EXPECT_EQ(*format.waveFormat(), engineWaveFormat());

    std::shared_ptr<SpAudio> none;
    // A category without an output must leave the caller's pointer null as well as report the
    // error.
    EXPECT_EQ(
        engine.CreateDefaultAudioOutput("HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane\\Empty", none),
        SPERR_NOT_FOUND);
    EXPECT_FALSE(none);
}

TEST_F(VoiceListTest, OutputFormatBeforeAnyChoiceIsTheEnginesOwn) {
    // The result is held by value, so it outlives the temporary SpeechEngine that produced it.
    const OutputFormat current = SpeechEngine(voice, messages).GetOutputFormat();
    ASSERT_TRUE(current.obtained);
    EXPECT_EQ(current.formatResult, S_OK);
    ASSERT_TRUE(current.format.waveFormat());
    EXPECT_EQ(*current.format.waveFormat(), engineWaveFormat());
}

TEST(CreateVoice, FailsWithoutVoices) {
    std::shared_ptr<SpVoice> voice;
    // Failing HRESULTs are negative, so any error code passes; what matters besides is that no
    // voice is handed out.
    EXPECT_LT(CreateVoice(voice, engineStore(std::make_shared<ToneEngine>(
                                     S_OK, std::vector<EngineVoice>{}))),
              0);
    EXPECT_FALSE(voice);
}

} // namespace
