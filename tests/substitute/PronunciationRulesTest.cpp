// The shipped example rule file, loaded and applied by the program's own
// SubstitutionSet, against the table of catalogue names it is meant to fix.
#include "substitute/SubstitutionSet.h"

#include "common/FileError.h"
#include "common/LineReader.h"
#include "common/TextFile.h"

#include "AdversarialNames.h"
#include "RecordingMessageBox.h"
#include "SharedEvaluator.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

using namespace quorvane;

namespace {

const std::filesystem::path kSourceDir = QUORVANE_SOURCE_DIR;
const std::filesystem::path kRuleFile = kSourceDir / "examples" / "pronunciation.txt";
const std::filesystem::path kCaseFile =
    kSourceDir / "tests" / "speech" / "flite" / "pronunciation_cases.tsv";

struct PronunciationCase {
    int line = 0;
    std::string input;
    std::string expected;
};

void PrintTo(const PronunciationCase& c, std::ostream* out) {
    *out << "line " << c.line << ": \"" << c.input << "\"";
}

// The rows "input TAB expected"; lines starting with '#' are notes. A row
// without a tab is kept with an empty expectation so that it fails loudly
// instead of vanishing from the table.
std::vector<PronunciationCase> readCases() {
    std::vector<PronunciationCase> cases;
    TextFile file = TextFile::openForReading(kCaseFile);
    LineReader reader(file.stream(), LineReader::kNoLimit, file.path());
    std::string line;
    for (int number = 1; reader.readLine(line); ++number) {
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos)
            cases.push_back({number, line, "(a row needs a tab between input and expected text)"});
        else
            cases.push_back({number, line.substr(0, tab), line.substr(tab + 1)});
    }
    return cases;
}

// For the table's instantiation: a table that cannot be read gives no rows
// here, and TableIsReadable fails with the reason.
std::vector<PronunciationCase> casesOrNone() {
    try {
        return readCases();
    } catch (const FileError&) {
        return {};
    }
}

// The rules are loaded once per process, as the program does, on the one
// evaluator the process may have.
class PronunciationRules : public testing::Test {
protected:
    static void SetUpTestSuite() {
        boxes = new test::RecordingMessageBox;
        rules = new SubstitutionSet(test::sharedEvaluator(), *boxes);
        rules->SetRuleFile(kRuleFile.string());
    }
    static void TearDownTestSuite() {
        delete rules;
        delete boxes;
        rules = nullptr;
        boxes = nullptr;
    }
    void SetUp() override { boxes->shown.clear(); }

    static test::RecordingMessageBox* boxes;
    static SubstitutionSet* rules;
};

test::RecordingMessageBox* PronunciationRules::boxes = nullptr;
SubstitutionSet* PronunciationRules::rules = nullptr;

TEST_F(PronunciationRules, EveryRuleOfTheExampleFileLoads) {
    SubstitutionSet fresh(test::sharedEvaluator(), *boxes);
    fresh.SetRuleFile(kRuleFile.string());
    EXPECT_EQ(boxes->texts(), std::vector<std::string>{});
    EXPECT_GT(fresh.rules().size(), 10u);
    EXPECT_EQ(fresh.rules(), rules->rules());
}

TEST(PronunciationCases, TableIsReadable) {
    std::vector<PronunciationCase> cases;
    ASSERT_NO_THROW(cases = readCases()) << kCaseFile;
    EXPECT_GT(cases.size(), 20u);
}

class PronunciationCaseRow : public PronunciationRules,
                             public testing::WithParamInterface<PronunciationCase> {};

TEST_P(PronunciationCaseRow, IsRewrittenAsExpectedWithoutAnyBox) {
    ASSERT_FALSE(rules->rules().empty());
    EXPECT_EQ(rules->Apply(GetParam().input), GetParam().expected);
    EXPECT_EQ(boxes->texts(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Table, PronunciationCaseRow, testing::ValuesIn(casesOrNone()),
                         [](const auto& info) { return "Line" + std::to_string(info.param.line); });

// Every rule of the example file alone, on names as long as the catalogue
// lets a name be, made to find slow paths. A rule that backtracks
// quadratically takes tens of seconds on one such name (the first rule once
// took 31 s on a run of 64,000 "("); a linear one takes milliseconds (the
// substitution benchmark prints the figures). The bound is on the CPU time
// of this thread, so a busy machine does not make it fail.
constexpr double kGenerousSecondsPerName = 1.0;

std::vector<std::string> exampleRuleLines() {
    std::vector<std::string> lines;
    try {
        TextFile file = TextFile::openForReading(kRuleFile);
        LineReader reader(file.stream(), LineReader::kNoLimit, file.path());
        std::string line;
        while (reader.readLine(line))
            if (line.starts_with('s'))
                lines.push_back(line);
    } catch (const FileError&) {
        // EveryRuleOfTheExampleFileLoads reports the unreadable file.
    }
    return lines;
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class ExampleRuleOnHostileNames : public testing::TestWithParam<std::string> {};

TEST_P(ExampleRuleOnHostileNames, TakesLinearTimeOnEveryLongName) {
    test::TempDir dir;
    dir.write("rule.txt", GetParam() + "\n");
    test::RecordingMessageBox boxes;
    SubstitutionSet rule(test::sharedEvaluator(), boxes);
    rule.SetRuleFile((dir / "rule.txt").string());
    ASSERT_EQ(rule.rules().size(), 1u) << "the rule did not load";
    for (const test::AdversarialName& name : test::adversarialNames()) {
        const double started = threadCpuSeconds();
        rule.Apply(name.text);
        const double seconds = threadCpuSeconds() - started;
        ASSERT_LT(seconds, kGenerousSecondsPerName) << name.label;
    }
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(ExampleFile, ExampleRuleOnHostileNames,
                         testing::ValuesIn(exampleRuleLines()),
                         [](const auto& info) { return "Rule" + std::to_string(info.index + 1); });

} // namespace
