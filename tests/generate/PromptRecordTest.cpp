/*
 * Checks how the record of generated prompts is written, read back and used to judge the files in
 * a folder. Most tests build a record in memory, save it under a temporary directory, load it with
 * the folder's identity and look at both the entries and the optional problem. Others feed
 * hand-written or damaged bytes to the loader, or compare fingerprints and file facts directly.
 * Tests that touch the cache point XDG_CACHE_HOME at a temporary directory before any cache path
 * is asked for, because the record, lock and journal paths are derived from it.
 */
#include "generate/PassLock.h"
#include "generate/PromptFingerprint.h"
#include "generate/PromptJournal.h"
#include "generate/PromptRecord.h"
#include "model/UserTexts.h"

#include "common/Hash64.h"
#include "device/FolderIdentity.h"

#include "speech/AudioFormatTable.h"

#include "ScopedVariable.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <set>
#include <unistd.h>

using namespace quorvane;
namespace fs = std::filesystem;

namespace {

// The cache file names expected further down belong to exactly this string, so changing it changes
// them too.
const std::string kFolder = "uuid 1234-ABCD /TTS";

// The fingerprint comes from the text and default settings, so a test gets an equal one with
// promptFingerprint(text, {}). The size 1000 is relied on elsewhere: one test searches the saved
// bytes for it, another builds matching file facts from it. The last two strings stay empty until
// a test fills them.
RecordedPrompt prompt(const std::string& name, const std::string& text) {
    RecordedPrompt made{name, promptFingerprint(text, {}), 1000, 1'700'000'000'000'000'000, text,
                        "flite rms", "", ""};
    return made;
}

// Binary mode and stream buffer iterators keep each byte, whitespace included; formatted reading
// would skip spaces and newlines and shift the offsets computed from the result.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PromptRecordTest, KeepsEveryByteOfNamesAndTextsAcrossASave) {
    test::TempDir dir;
    PromptRecord record(kFolder);
    // Tab separates fields and newline ends a prompt's line, and backslash starts an escape, so
    // this text comes back whole only if all of them are escaped on saving.
    record.put(prompt("AC DC.wav", "AC\\DC\tlive\r\n<break/>"));
    record.put(prompt("Caf\xC3\xA9.wav", ""));
    // The folder "sub" does not exist yet, so saving has to create it.
    record.save(dir / "sub/record.txt");
    std::optional<RecordProblem> problem;
    const PromptRecord loaded = PromptRecord::load(dir / "sub/record.txt", kFolder, problem);
    EXPECT_FALSE(problem);
    ASSERT_EQ(loaded.size(), 2u);
    const RecordedPrompt* acdc = loaded.find("ac dc.WAV"); // one file as FAT sees it
    ASSERT_NE(acdc, nullptr);
    // The lookup ignores case, but the entry keeps the spelling it was stored with.
    EXPECT_EQ(acdc->fileName, "AC DC.wav");
    EXPECT_EQ(acdc->text, "AC\\DC\tlive\r\n<break/>");
    EXPECT_EQ(acdc->voice, "flite rms");
    EXPECT_EQ(acdc->mtimeNs, 1'700'000'000'000'000'000);
    // No file: an empty record, nothing to say.
    EXPECT_EQ(PromptRecord::load(dir / "none.txt", kFolder, problem).size(), 0u);
    EXPECT_FALSE(problem);
}

// Anything but a whole record of this folder is ignored, and the reason given.
TEST(PromptRecordTest, ADamagedOrForeignRecordIsIgnoredWithItsReason) {
    test::TempDir dir;
    PromptRecord record(kFolder);
    record.put(prompt("One.wav", "One"));
    record.put(prompt("Two.wav", "Two"));
    record.save(dir / "good.txt");
    const std::string good = fileBytes(dir / "good.txt");
    // Offset of the closing line, which carries the number of prompts. Cutting here leaves the
    // header and both prompts, ready for another ending to be attached.
    const std::size_t end = good.rfind("end ");
    const std::size_t second = good.find('\n', good.find('\n') + 1) + 1; // the first prompt
    struct Case {
        const char* what;
        std::string bytes;
        // Cases that leave this out are loaded for the folder they were saved for, so only their
        // bytes can be the cause of the rejection.
        std::string identity = kFolder;
    };
    std::string badNumber = good;
    // Overwrites the first size field with text of the same length, so the rest of the line keeps
    // its place.
    badNumber.replace(badNumber.find("\t1000\t"), 6, "\t10x0\t");
    std::string badEscape = good;
    badEscape.insert(second, "\\q");
    // Each entry starts from the good bytes and breaks one rule. The repeated prompt ends with
    // "end 3" because the file then holds three prompt lines: the count is right and only the
    // duplicate is left to object to. In the wrong count, the same ending follows two lines. The
    // binary case passes its length, 4, since a plain C string would stop at the leading zero
    // byte.
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() - 3)},
        {"without its end", good.substr(0, end)},
        {"another program's", "something else\n" + good},
        {"another folder's", good, "uuid 9999-0000 /TTS"},
        {"a wrong count", good.substr(0, end) + "end 3\n"},
        {"more after the end", good + "end 2\n"},
        {"a prompt twice", good.substr(0, end) +
                               good.substr(second, good.find('\n', second) + 1 - second) +
                               "end 3\n"},
        {"a number that is not one", badNumber},
        {"an unknown escape", badEscape},
        {"a file name with a slash",
         good.substr(0, second) + "../x.wav" + good.substr(good.find('\t', second))},
        {"empty", ""},
        {"binary", std::string("\0\xff\n\n", 4)},
    };
    for (const Case& c : cases) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is loaded.
        std::ofstream(dir / "bad.txt", std::ios::binary | std::ios::trunc) << c.bytes;
        std::optional<RecordProblem> problem;
        const PromptRecord loaded = PromptRecord::load(dir / "bad.txt", c.identity, problem);
        EXPECT_EQ(loaded.size(), 0u) << c.what;
        EXPECT_TRUE(problem) << c.what;
    }
    std::optional<RecordProblem> problem;
    fs::create_directory(dir / "folder.txt");
    PromptRecord::load(dir / "folder.txt", kFolder, problem);
    EXPECT_TRUE(problem) << "a folder read as a record";
    // Larger than any record: not read at all.
    fs::resize_file(dir / "bad.txt", PromptRecord::kMaxFileBytes + 1);
    PromptRecord::load(dir / "bad.txt", kFolder, problem);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->fault, RecordFault::TooLarge);
}

TEST(PromptRecordTest, StatesFollowTheFileTheRecordAndWhatWouldBeSpokenNow) {
    const RecordedPrompt recorded = prompt("One.wav", "One");
    // Size and time equal to the recorded ones, which means the file has not been touched since it
    // was written.
    const FileFacts asWritten{1000, recorded.mtimeNs};
    struct Case {
        const char* what;
        const RecordedPrompt* recorded;
        std::optional<FileFacts> file;
        std::string fingerprint;
        PromptState state;
    };
    // FAT keeps modification times in steps of two seconds, so a time can come back a little
    // earlier than it was set. A difference of 1,999,999,999 ns therefore still counts as the same
    // file, while 2,000,000,000 ns counts as an edit. Different words with matching file facts
    // give Changed, and a file without an entry gives Elsewhere, even though its fingerprint is
    // the one that would be made now.
    const Case cases[] = {
        {"no file", &recorded, std::nullopt, recorded.fingerprint, PromptState::Missing},
        {"as recorded", &recorded, asWritten, recorded.fingerprint, PromptState::Current},
        {"time read back from FAT", &recorded, FileFacts{1000, recorded.mtimeNs - 1'999'999'999},
         recorded.fingerprint, PromptState::Current},
        {"other words", &recorded, asWritten, promptFingerprint("Won", {}), PromptState::Changed},
        {"not recorded", nullptr, asWritten, recorded.fingerprint, PromptState::Elsewhere},
        {"other size", &recorded, FileFacts{1001, recorded.mtimeNs}, recorded.fingerprint,
         PromptState::Edited},
        {"other time", &recorded, FileFacts{1000, recorded.mtimeNs + 2'000'000'000},
         recorded.fingerprint, PromptState::Edited},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PromptRecord::stateOf(c.recorded, c.file, c.fingerprint), c.state) << c.what;
}

TEST(PromptRecordTest, EveryRenderSettingChangesTheFingerprint) {
    RenderSettings base;
    base.voiceTokenId = "flite rms";
    base.hasOutputFormat = true;
    FormatFromCode(AudioFormatTable::row(10).code, base.format);
    const std::string original = promptFingerprint("Song", base);
    // A copy with equal values must give an equal fingerprint; otherwise unchanged prompts would
    // look out of date.
    EXPECT_EQ(promptFingerprint("Song", RenderSettings(base)), original);
    std::vector<std::pair<const char*, std::function<void(RenderSettings&)>>> changes = {
        {"voice", [](RenderSettings& s) { s.voiceTokenId = "flite slt"; }},
        {"rate", [](RenderSettings& s) { s.rate = 1; }},
        {"volume", [](RenderSettings& s) { s.volume = 99; }},
        {"format",
         [](RenderSettings& s) { FormatFromCode(AudioFormatTable::row(11).code, s.format); }},
        {"no format", [](RenderSettings& s) { s.hasOutputFormat = false; }},
        {"trimmed and levelled", [](RenderSettings& s) { s.trimAndLevel = true; }},
        {"levelled to another target",
         [](RenderSettings& s) {
             // The target enters the fingerprint only while levelling is on, so both have to be
             // set here.
             s.trimAndLevel = true;
             s.loudnessTarget = -23;
         }},
    };
    for (const auto& [what, change] : changes) {
        // A fresh copy for each change keeps the changes from adding up, so a difference is due to
        // the one named.
        RenderSettings changed = base;
        change(changed);
        EXPECT_NE(promptFingerprint("Song", changed), original) << what;
    }
    // Even a trailing space makes it another text.
    EXPECT_NE(promptFingerprint("Song ", base), original);
    // Without levelling the target is not used: those prompts stay current.
    RenderSettings otherTarget = base;
    otherTarget.loudnessTarget = -23;
    EXPECT_EQ(promptFingerprint("Song", otherTarget), original);
}

// The settings beside the text and the voice come back from the record, and
// a record an older version wrote (six fields, no settings) is still read.
TEST(PromptRecordTest, KeepsTheSettingsAndReadsRecordsWithoutThem) {
    test::TempDir dir;
    RenderSettings settings;
    settings.rate = -2;
    settings.trimAndLevel = true;
    settings.loudnessTarget = -14;
    RecordedPrompt made = prompt("One.wav", "One");
    made.settings = recordedSettingsText(settings);
    // Volume and format were not set above, so they show the defaults. The voice is absent because
    // the entry has a field of its own for it.
    EXPECT_EQ(made.settings, "rate=-2 volume=100 format=none trim=1 loudness=-14");
    PromptRecord record(kFolder);
    record.put(made);
    record.save(dir / "record.txt");
    std::optional<RecordProblem> problem;
    const PromptRecord loaded = PromptRecord::load(dir / "record.txt", kFolder, problem);
    ASSERT_NE(loaded.find("One.wav"), nullptr) << (problem ? recordProblemText(*problem) : "");
    EXPECT_EQ(loaded.find("One.wav")->settings, made.settings);

    // Written by hand so the layout does not depend on save(). The six fields are name,
    // fingerprint, size, time in nanoseconds, voice and text.
    std::ofstream(dir / "older.txt", std::ios::binary)
        << "quorvane prompt record 1\nfolder " << kFolder << "\nOne.wav\t" << made.fingerprint
        << "\t1000\t1700000000000000000\tflite rms\tOne\nend 1\n";
    const PromptRecord old = PromptRecord::load(dir / "older.txt", kFolder, problem);
    EXPECT_FALSE(problem);
    ASSERT_NE(old.find("One.wav"), nullptr);
    EXPECT_EQ(old.find("One.wav")->settings, "");
}

// A record of the version before content hashes is still read, and a
// prompt made from what is not known stays so across a save: the program's
// own, and changed whatever would be spoken now.
TEST(PromptRecordTest, ReadsTheOlderVersionAndKeepsWhatIsNotKnown) {
    test::TempDir dir;
    const std::string fingerprint = promptFingerprint("One", {});
    std::ofstream(dir / "old.txt", std::ios::binary)
        << "quorvane prompt record 1\nfolder " << kFolder << "\nOne.wav\t" << fingerprint
        << "\t1000\t1700000000000000000\tflite rms\tOne\nend 1\n";
    std::optional<RecordProblem> problem;
    PromptRecord record = PromptRecord::load(dir / "old.txt", kFolder, problem);
    EXPECT_FALSE(problem);
    ASSERT_NE(record.find("One.wav"), nullptr);
    EXPECT_EQ(record.find("One.wav")->fingerprint, fingerprint);
    EXPECT_EQ(record.find("One.wav")->text, "One");
    EXPECT_EQ(record.find("One.wav")->contentHash, "");

    // Only name, size and time are set. Without a fingerprint there is nothing to say what the
    // prompt was made from, and madeFromKnown() has to be false after loading as well.
    RecordedPrompt cut;
    cut.fileName = "Cut.wav";
    cut.size = 44;
    cut.mtimeNs = 1'700'000'000'000'000'000;
    record.put(cut);
    RecordedPrompt made = prompt("Made.wav", "Made");
    made.contentHash = Hash64::hexOf("RIFF");
    record.put(made);
    record.save(dir / "new.txt");
    const PromptRecord loaded = PromptRecord::load(dir / "new.txt", kFolder, problem);
    EXPECT_FALSE(problem);
    ASSERT_NE(loaded.find("Cut.wav"), nullptr);
    EXPECT_FALSE(loaded.find("Cut.wav")->madeFromKnown());
    EXPECT_EQ(loaded.find("Made.wav")->contentHash, made.contentHash);
    const FileFacts asCut{44, cut.mtimeNs};
    // The file facts are judged before the fingerprint. With the recorded size of 44 the file is
    // untouched and the entry is Changed; with 45 it is Edited, whatever the entry knows of its
    // origin.
    EXPECT_EQ(PromptRecord::stateOf(loaded.find("Cut.wav"), asCut, fingerprint),
              PromptState::Changed);
    EXPECT_EQ(PromptRecord::stateOf(loaded.find("Cut.wav"), FileFacts{45, cut.mtimeNs}, fingerprint),
              PromptState::Edited);
}

// Records made before keep their names: the folder's record is found again.
TEST(PromptRecordTest, TheCacheFilesOfAFolderKeepTheirNames) {
    test::TempDir cache;
    test::ScopedVariable cacheHome("XDG_CACHE_HOME", cache.path().string());
    // The digits are derived from the folder's identity, and the second argument replaces the
    // ".txt" ending, so a folder's files share one stem. Another derivation would leave existing
    // records unfound.
    EXPECT_EQ(PromptRecord::fileFor(kFolder), cache / "quorvane/prompts-33d9f24588595d81.txt");
    EXPECT_EQ(PromptRecord::fileFor(kFolder, ".lock"),
              cache / "quorvane/prompts-33d9f24588595d81.lock");
}

// What a save killed halfway leaves goes, in the cache folder only and of
// exactly that name; a folder's whose pass is running stays.
TEST(PromptRecordTest, LeftoversOfAKilledSaveAreRemovedAndNothingElse) {
    test::TempDir cache;
    test::ScopedVariable cacheHome("XDG_CACHE_HOME", cache.path().string());
    const fs::path folder = cache / "quorvane";
    fs::create_directories(folder);
    const std::string held = "held folder";
    // Held until the test ends, so the general cleanup below meets a folder whose pass is still
    // running.
    const PassLock lock = PassLock::take(held);
    ASSERT_TRUE(lock.taken());
    const std::string heldTemporary = PromptRecord::fileFor(held).filename().string() + ".Zz99Yy";
    // The two accepted forms: the record's name followed by a dot and six characters, and the
    // hidden one with "quorvane-", six characters and ".tmp".
    const std::set<std::string> removed = {
        "prompts-0123456789abcdef.txt.Ab12Cd",
        ".prompts-0123456789abcdef.txt.quorvane-Ab12Cd.tmp",
    };
    // Near misses, such as five characters instead of six, a "g" among the hex digits, too few
    // digits, or something after the suffix. The last one has a matching name and stays only
    // because its folder is locked.
    const std::set<std::string> kept = {
        "prompts-0123456789abcdef.txt",
        "prompts-0123456789abcdef.txt.Ab12C",
        "prompts-0123456789abcdeg.txt.Ab12Cd",
        "prompts-0123.txt.Ab12Cd",
        "notes.txt.Ab12Cd",
        "prompts-0123456789abcdef.txt.Ab12Cd.bak",
        ".prompts-0123456789abcdef.txt.quorvane-Ab12Cd",
        ".prompts-0123456789abcdef.lock.quorvane-Ab12Cd.tmp",
        heldTemporary,
    };
    for (const auto& name : removed)
        std::ofstream(folder / name) << "x";
    for (const auto& name : kept)
        std::ofstream(folder / name) << "x";
    // A directory and a symlink whose names do match: the name alone is not enough for removal.
    fs::create_directory(folder / "prompts-1111111111111111.txt.Ab12Cd");
    fs::create_symlink(folder / "prompts-0123456789abcdef.txt",
                       folder / "prompts-2222222222222222.txt.Ab12Cd");
    fs::create_directory(cache / "elsewhere");
    std::ofstream(cache / "elsewhere/prompts-0123456789abcdef.txt.Ab12Cd") << "x";

    EXPECT_EQ(PromptRecord::removeLeftovers(), removed.size());
    for (const auto& name : removed)
        EXPECT_FALSE(fs::exists(folder / name)) << name;
    for (const auto& name : kept)
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_TRUE(fs::is_directory(folder / "prompts-1111111111111111.txt.Ab12Cd"));
    EXPECT_TRUE(fs::is_symlink(folder / "prompts-2222222222222222.txt.Ab12Cd"));
    EXPECT_TRUE(fs::exists(cache / "elsewhere/prompts-0123456789abcdef.txt.Ab12Cd"));
    // The pass that holds the folder removes its own.
    EXPECT_EQ(PromptRecord::removeLeftovers(held), 1u);
    EXPECT_FALSE(fs::exists(folder / heldTemporary));
}

// The prompts a cut pass noted are the program's own, made from what is
// not known; one whose file is gone is dropped; a line cut short named no
// job that went out. A journal of another folder discards the record.
TEST(PromptRecordTest, AJournalMakesItsPromptsTheProgramsOwnFromWhatIsNotKnown) {
    test::TempDir cache;
    test::ScopedVariable cacheHome("XDG_CACHE_HOME", cache.path().string());
    test::TempDir output;
    // openFor() is given the path and not the identity, so the record must be saved under the
    // identity this folder really has, or it would not be found.
    const std::string identity = FolderIdentity::of(output.path());
    PromptRecord record(identity);
    for (const char* name : {"One.wav", "Two.wav", "Four.wav"}) {
        output.write(name, "RIFF");
        // The facts are read after the file is written and copied into the entry, so the three
        // prompts start out as untouched files.
        const auto facts = PromptRecord::factsAt(AT_FDCWD, (output / name).string());
        RecordedPrompt made = prompt(name, name);
        made.size = facts->size;
        made.mtimeNs = facts->mtimeNs;
        record.put(made);
    }
    record.save(PromptRecord::fileFor(identity));
    fs::remove(output / "Four.wav");
    // Never put in the record; only the journal will name it.
    output.write("Three.wav", "RIFF three");
    const fs::path journalFile = PromptRecord::fileFor(identity, ".journal");
    {
        // The inner scope destroys the journal object before the file is appended to by other
        // means.
        PromptJournal journal(journalFile, identity);
        journal.note({"Two.wav", "Three.wav"});
        journal.note({"Four.wav"});
    }
    // No newline follows, as when writing stops midway. The fragment must not count as a name, and
    // One.wav must stay a prompt of known origin.
    std::ofstream(journalFile, std::ios::app) << "One.w";

    PromptRecord::FolderRecord kept = PromptRecord::openFor(output.path(), output.path().string());
    EXPECT_FALSE(kept.problem);
    EXPECT_TRUE(kept.journalTaken);
    ASSERT_NE(kept.record.find("One.wav"), nullptr);
    EXPECT_TRUE(kept.record.find("One.wav")->madeFromKnown());
    for (const char* name : {"Two.wav", "Three.wav"}) {
        const RecordedPrompt* unknown = kept.record.find(name);
        ASSERT_NE(unknown, nullptr) << name;
        EXPECT_FALSE(unknown->madeFromKnown()) << name;
        const auto facts = PromptRecord::factsAt(AT_FDCWD, (output / name).string());
        // Two.wav had a full entry with this same fingerprint, so Changed shows that the journal
        // overrides it. Three.wav had none and would be Elsewhere without the journal.
        EXPECT_EQ(PromptRecord::stateOf(unknown, facts, promptFingerprint(name, {})),
                  PromptState::Changed)
            << name;
    }
    EXPECT_EQ(kept.record.find("Four.wav"), nullptr);

    // The journal is well formed here except that it names another folder. Reopening then gives an
    // empty record, although the record file itself was saved for this folder.
    std::ofstream(journalFile, std::ios::trunc) << "quorvane prompt journal 1\nfolder other\nOne.wav\n";
    kept = PromptRecord::openFor(output.path(), output.path().string());
    ASSERT_TRUE(kept.problem);
    EXPECT_EQ(kept.problem->why.fault, RecordFault::OtherFolder);
    EXPECT_EQ(kept.problem->why.journal, journalFile);
    EXPECT_EQ(kept.record.size(), 0u);
}

} // namespace
