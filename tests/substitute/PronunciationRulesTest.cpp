// The shipped example rule file, loaded and applied by the program's own
// SubstitutionSet, against the table of catalogue names it is meant to fix.
#include "substitute/SubstitutionSet.h"

#include "common/FileError.h"
#include "common/LineReader.h"
#include "common/TextFile.h"

#include "AdversarialNames.h"
#include "RecordingMessageBox.h"
#include "SanitizerBuild.h"
#include "SharedEvaluator.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <numeric>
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
// hostile-names benchmark prints the figures). How fast a machine is says
// nothing about the rule, so the test holds each rule's time on a name to its
// time on the same kind of name a quarter as long, in the same process: a
// linear rule takes about 4 times as long, a quadratic one 16 times.
constexpr std::size_t kLongName = 64 * 1024;
constexpr std::size_t kQuarterName = kLongName / 4;
constexpr double kMostGrowthOfALinearRule = 10.0;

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

// The least of `runs` runs, so that a page fault or a cache miss of one run
// does not count; CPU time of this thread, so that a busy machine does not.
double leastCpuSeconds(SubstitutionSet& rule, const std::string& name, int runs) {
    double least = 0;
    for (int run = 0; run < runs; ++run) {
        const double started = threadCpuSeconds();
        rule.Apply(name);
        const double seconds = threadCpuSeconds() - started;
        if (run == 0 || seconds < least)
            least = seconds;
    }
    return least;
}

// glibc gives a block past its mmap threshold (128 KiB at first, then
// moving) fresh pages from the kernel on every call, and faulting them in
// costs more than the rule: Perl's work space for a 64 KiB name crosses it
// where that for 16 KiB does not, a step of ten times or more that says
// nothing about the rule. Held in the heap, both lengths cost what the rule
// costs.
void keepLargeBlocksInTheHeap() {
    constexpr int kFarPastAnyName = 256 << 20;
    mallopt(M_MMAP_THRESHOLD, kFarPastAnyName);
    mallopt(M_TRIM_THRESHOLD, kFarPastAnyName);
}

// The one rule of `ruleLine`, loaded as the program loads a rule file.
class OneRule {
public:
    explicit OneRule(const std::string& ruleLine) {
        m_dir.write("rule.txt", ruleLine + "\n");
        m_rule.SetRuleFile((m_dir / "rule.txt").string());
    }
    SubstitutionSet& rule() { return m_rule; }
    std::vector<std::string> boxes() const { return m_boxes.texts(); }

private:
    test::TempDir m_dir;
    test::RecordingMessageBox m_boxes;
    SubstitutionSet m_rule{test::sharedEvaluator(), m_boxes};
};

// Each name of `longNames` on which the rule took more than the factor
// times as long as on the same name of `quarterNames`, with its figures.
std::vector<std::string>
namesOfQuadraticGrowth(SubstitutionSet& rule, const std::vector<test::AdversarialName>& longNames,
                       const std::vector<test::AdversarialName>& quarterNames) {
    keepLargeBlocksInTheHeap();
    std::vector<double> quarterSeconds;
    for (const test::AdversarialName& name : quarterNames)
        quarterSeconds.push_back(leastCpuSeconds(rule, name.text, 2));
    // Times of a few microseconds vary by more than the factor; the rule's
    // mean over the short names is allowed as the noise they may have.
    const double noise = std::accumulate(quarterSeconds.begin(), quarterSeconds.end(), 0.0) /
                         static_cast<double>(quarterSeconds.size());
    std::vector<std::string> slow;
    for (std::size_t i = 0; i < longNames.size(); ++i) {
        const auto grewTooMuch = [&](double seconds) {
            return seconds > kMostGrowthOfALinearRule * quarterSeconds[i] + noise;
        };
        double seconds = leastCpuSeconds(rule, longNames[i].text, 2);
        if (grewTooMuch(seconds)) { // a second look, before calling it slow
            quarterSeconds[i] =
                std::min(quarterSeconds[i], leastCpuSeconds(rule, quarterNames[i].text, 4));
            seconds = std::min(seconds, leastCpuSeconds(rule, longNames[i].text, 4));
        }
        if (grewTooMuch(seconds))
            slow.push_back(longNames[i].label + ": " + std::to_string(seconds * 1e3) +
                           " ms, a quarter as long " + std::to_string(quarterSeconds[i] * 1e3) +
                           " ms");
    }
    return slow;
}

constexpr const char* kTimingSkipped =
    "the sanitizer's allocator changes how time grows with a name's length; the normal build "
    "checks it";

class ExampleRuleOnHostileNames : public testing::TestWithParam<std::string> {};

TEST_P(ExampleRuleOnHostileNames, TakesLinearTimeOnEveryLongName) {
    if (test::kSanitizedBuild)
        GTEST_SKIP() << kTimingSkipped;
    OneRule one(GetParam());
    ASSERT_EQ(one.rule().rules().size(), 1u) << "the rule did not load";
    const auto longNames = test::adversarialNames(kLongName);
    const auto quarterNames = test::adversarialNames(kQuarterName);
    ASSERT_EQ(longNames.size(), quarterNames.size());
    EXPECT_EQ(namesOfQuadraticGrowth(one.rule(), longNames, quarterNames),
              std::vector<std::string>{});
    EXPECT_EQ(one.boxes(), std::vector<std::string>{});
}

// The check above has teeth: a rule that backtracks on a run of "(" (in
// cubic time, so that a name of 256 characters shows it) is caught.
TEST(BacktrackingRuleOnHostileNames, IsCaughtByItsGrowth) {
    if (test::kSanitizedBuild)
        GTEST_SKIP() << kTimingSkipped;
    OneRule one(R"(s/\(.*?\(.*?\b\d//)");
    ASSERT_EQ(one.rule().rules().size(), 1u) << "the rule did not load";
    const auto runOf = [](std::size_t bytes) {
        return std::vector<test::AdversarialName>{{"run of '('", std::string(bytes, '(')}};
    };
    EXPECT_EQ(namesOfQuadraticGrowth(one.rule(), runOf(256), runOf(64)).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(ExampleFile, ExampleRuleOnHostileNames,
                         testing::ValuesIn(exampleRuleLines()),
                         [](const auto& info) { return "Rule" + std::to_string(info.index + 1); });

} // namespace
