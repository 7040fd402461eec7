// `quorvane names --guessed` and the voice options of `names`, run as a
// script runs them: the built program on a copy of the sample drive, with a
// configuration folder of its own.
#include "ProgramOutcome.h"
#include "SampleDriveCopy.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace quorvane::test;

namespace {

// Members are built in the order they are declared: drive and configHome take their paths from
// work, so work must stay first. XDG_CONFIG_HOME points into the temporary folder before SetUp
// runs and is put back before that folder's object is destroyed.
class ConsoleWordsTest : public testing::Test {
protected:
    void SetUp() override {
        copySampleDrive(drive);
        // Written after the sample has been copied, so that these rows stand. Hozier and Metallica
        // are each both an artist and an album, Rammstein an artist only, which is where the
        // counts 2, 2 and 1 expected below come from.
        work.write("drive/artist.db", "1\tNothing Else Matters\tMetallica\tMetallica\tRock\r\n"
                                      "2\tSonne\tRammstein\tMutter\tMetal\r\n"
                                      "3\tTake Me to Church\tHozier\tHozier\tRock\r\n");
    }

    ProgramOutcome names(QStringList more) {
        return runWithoutDisplay(
            QUORVANE_PROGRAM,
            QStringList{"names", "--drive", QString::fromStdString(drive.string())} + more,
            work.path());
    }

    TempDir work;
    std::filesystem::path drive = work.path() / "drive";
    ConfigHomeAt configHome{work.path() / "config"};
};

TEST_F(ConsoleWordsTest, ListsTheGuessedWordsWithTheirNamesAndWhetherTheyWereHeard) {
    // Words are noted as heard for one voice at a time. Rammstein is noted under rms, so a list
    // asked for with slt must still show it as not heard; the lower-case hozier must match Hozier.
    work.write("config/quorvane/heard-words.txt", "flite/slt\thozier\nflite/rms\trammstein\n");
    const ProgramOutcome listed =
        names({"--guessed", "--voice", "slt", "--artist", "--album", "--no-rules"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.err, "");
    EXPECT_EQ(listed.out, "Hozier\t2\theard\tHozier\n"
                          "Metallica\t2\tnot heard\tMetallica\n"
                          "Rammstein\t1\tnot heard\tRammstein\n");

    // A rule that spells a word out takes it off the list.
    work.write("rules.txt", "s/(?<!\\w)Metallica(?!\\w)/Metal Licker/gi\n");
    // Without --album only the artist names count, so Hozier falls from 2 to 1.
    const ProgramOutcome fixed =
        names({"--guessed", "--voice", "slt", "--artist", "--rules", "rules.txt"});
    ASSERT_EQ(fixed.status, 0) << fixed.err;
    EXPECT_EQ(fixed.out, "Hozier\t1\theard\tHozier\nRammstein\t1\tnot heard\tRammstein\n");

    // A damaged list of heard words is said once and not used.
    work.write("config/quorvane/heard-words.txt", "flite/slt hozier\n");
    // The line now has a space where the TAB belongs, so Hozier goes back to not heard, while the
    // command still ends with 0.
    const ProgramOutcome damaged = names({"--guessed", "--voice", "slt", "--artist"});
    ASSERT_EQ(damaged.status, 0) << damaged.err;
    EXPECT_NE(damaged.err.find("line 1 has no TAB"), std::string::npos) << damaged.err;
    EXPECT_NE(damaged.out.find("Hozier\t1\tnot heard\tHozier\n"), std::string::npos)
        << damaged.out;
}

TEST_F(ConsoleWordsTest, APromptIsJudgedWithTheVoiceTheLineNames) {
    const ProgramOutcome made = runWithoutDisplay(
        QUORVANE_PROGRAM,
        {"generate", "--drive", QString::fromStdString(drive.string()), "--artist", "--no-rules",
         "--voice", "kal16"},
        work.path());
    ASSERT_EQ(made.status, 0) << made.err;
    const ProgramOutcome same = names({"--artist", "--no-rules", "--voice", "kal16"});
    ASSERT_EQ(same.status, 0) << same.err;
    EXPECT_NE(same.out.find("Artist\tHozier\tHozier\tHozier.wav\tcurrent\t1"), std::string::npos)
        << same.out;
    // No prompt is made again between these calls: the same file turns from current to changed
    // only because the line asks for another voice or, below, another rate.
    const ProgramOutcome other = names({"--artist", "--no-rules", "--voice", "slt"});
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_NE(other.out.find("Artist\tHozier\tHozier\tHozier.wav\tchanged\t1"), std::string::npos)
        << other.out;
    const ProgramOutcome slower =
        names({"--artist", "--no-rules", "--voice", "kal16", "--rate=-3"});
    EXPECT_NE(slower.out.find("\tchanged\t"), std::string::npos) << slower.out;
    // A status of 2 also shows that the program exited by itself, since a crash would give -1.
    EXPECT_EQ(names({"--voice", "no-such-voice"}).status, 2);
}

} // namespace
