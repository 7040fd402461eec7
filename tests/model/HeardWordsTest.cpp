// The list of words the user heard and found right, per voice, in its file.
#include "model/HeardWords.h"

#include "common/FileError.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

using namespace quorvane;
using namespace quorvane::test;

namespace {

// Every test gets its own folder, so no list is carried from one test to the next.
class HeardWordsTest : public ::testing::Test {
protected:
    TempDir folder;
    // Built from folder, which must therefore stay declared before it. The subfolder does not
    // exist at first; the first add has to create it.
    std::filesystem::path file = folder / "quorvane" / "heard-words.txt";
};

// A word belongs to the voice it was heard with: hozier marked for flite/kal16 stays unheard for
// the festival voice.
TEST_F(HeardWordsTest, KeepsEachWordPerVoiceAcrossARestart) {
    {
        HeardWords heard(file);
        EXPECT_EQ(heard.load(), std::nullopt); // no file yet: an empty list
        heard.add("flite/kal16", "metallica");
        heard.add("flite/kal16", "hozier");
        heard.add("festival/cmu_us_slt_arctic_hts", "metallica");
    }
    // The file is sorted by voice and then by word, whatever the order of the calls: hozier was
    // added after metallica but stands before it.
    EXPECT_EQ(readFile(file), "festival/cmu_us_slt_arctic_hts\tmetallica\n"
                              "flite/kal16\thozier\nflite/kal16\tmetallica\n");
    HeardWords again(file);
    EXPECT_EQ(again.load(), std::nullopt);
    EXPECT_TRUE(again.contains("flite/kal16", "hozier"));
    EXPECT_FALSE(again.contains("festival/cmu_us_slt_arctic_hts", "hozier"));
    EXPECT_FALSE(again.contains("flite/rms", "metallica"));
    EXPECT_EQ(again.wordsOf("flite/kal16"), (std::vector<std::string>{"hozier", "metallica"}));
    again.remove("flite/kal16", "hozier");
    // The object named again is still alive here, so this passes only if remove writes the file at
    // once and does not wait for the destructor.
    HeardWords third(file);
    third.load();
    EXPECT_FALSE(third.contains("flite/kal16", "hozier"));
    EXPECT_TRUE(third.contains("flite/kal16", "metallica"));
}

TEST_F(HeardWordsTest, ADamagedFileIsNotUsedSaidOnceAndKeptWhenAWordIsMarked) {
    const struct {
        const char* bytes;
        const char* why;
    } cases[] = {
        {"flite/kal16\tmetallica\nno tab here\n", "line 2 has no TAB"},
        {"flite/kal16\t\n", "line 1 has an empty word"},
        {"\tmetallica\n", "line 1 has an empty voice"},
        {"flite/kal16\tmeta\x1blica\n", "line 1 has a control character in the word"},
        {"flite/kal16\tmetal\tlica\n", "line 1 has a control character in the word"},
    };
    for (const auto& entry : cases) {
        folder.write("quorvane/heard-words.txt", entry.bytes);
        HeardWords heard(file);
        const auto why = heard.load();
        // ASSERT, because the lines below dereference the reason.
        ASSERT_TRUE(why.has_value()) << entry.bytes;
        EXPECT_NE(why->find(entry.why), std::string::npos) << *why;
        EXPECT_NE(why->find(file.string()), std::string::npos) << *why;
        EXPECT_EQ(heard.size(), 0u);
        EXPECT_FALSE(heard.contains("flite/kal16", "metallica"));
    }
    // The file still has the bytes of the last case. Loading finds the damage, and the add that
    // follows moves those bytes to the .damaged file before it writes a new list.
    HeardWords heard(file);
    ASSERT_TRUE(heard.load().has_value());
    heard.add("flite/kal16", "hozier");
    EXPECT_EQ(readFile(file), "flite/kal16\thozier\n");
    EXPECT_EQ(readFile(folder / "quorvane" / "heard-words.txt.damaged"),
              "flite/kal16\tmetal\tlica\n");
}

TEST_F(HeardWordsTest, IsBoundedAndReadsLineEndsOfEitherKind) {
    // The first line ends in CR LF and the last has no line end; a CR left on the word would make
    // the lookup of metallica fail.
    folder.write("quorvane/heard-words.txt", "flite/kal16\tmetallica\r\nflite/kal16\thozier");
    HeardWords heard(file);
    EXPECT_EQ(heard.load(), std::nullopt);
    EXPECT_TRUE(heard.contains("flite/kal16", "metallica"));
    EXPECT_TRUE(heard.contains("flite/kal16", "hozier"));

    // One byte over the bound. The text has no TAB either, so the reason is checked to be the size
    // and not the line.
    folder.write("quorvane/heard-words.txt",
                 std::string(HeardWords::kMaxFileBytes + 1, 'a'));
    HeardWords tooLarge(file);
    const auto why = tooLarge.load();
    ASSERT_TRUE(why.has_value());
    EXPECT_NE(why->find("larger than"), std::string::npos) << *why;

    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    HeardWords folderInstead(file);
    EXPECT_TRUE(folderInstead.load().has_value());
    // A folder now stands in the file's place, yet the error is about the argument: the word is
    // checked before anything is written. A line break in a word would make two lines of one
    // entry.
    EXPECT_THROW(heard.add("flite/kal16", std::string(300, 'a')), std::invalid_argument);
    EXPECT_THROW(heard.add("flite/kal16", "two\nlines"), std::invalid_argument);
}

} // namespace
