// The shipped example rule file, loaded and applied by the program's own
// SubstitutionSet, against the table of catalogue names it is meant to fix.
#include "substitute/SubstitutionSet.h"

#include "common/FileError.h"
#include "common/LineReader.h"
#include "common/TextFile.h"

#include "RecordingMessageBox.h"
#include "SharedEvaluator.h"

#include <gtest/gtest.h>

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

} // namespace
