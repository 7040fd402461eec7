// Prints, for each rule of a rule file (the shipped example by default), the
// CPU time it takes on each name of the hostile-name set (names of 64 KiB
// made to find backtracking paths), its slowest name and its total. The
// test of the example rules checks only how each rule's time grows with a
// name's length, which no machine changes; the time itself, which every
// machine and build changes, is shown here. Not a test: it only prints figures.
//
//     hostile_names_bench [RULE_FILE]
#include "common/LineReader.h"
#include "common/MessageBox.h"
#include "common/TextFile.h"
#include "substitute/PerlEvaluator.h"
#include "substitute/SubstitutionSet.h"

#include "AdversarialNames.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class PrintingMessageBox : public quorvane::MessageBox {
public:
    quorvane::MessageAnswer show(const std::string& text, unsigned, const std::string&) override {
        std::fprintf(stderr, "box: %s\n", text.c_str());
        return quorvane::MessageAnswer::Ok;
    }
};

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::vector<std::string> ruleLines(const std::filesystem::path& file) {
    quorvane::TextFile text = quorvane::TextFile::openForReading(file);
    quorvane::LineReader reader(text.stream(), quorvane::LineReader::kNoLimit, file);
    std::vector<std::string> rules;
    std::string line;
    while (reader.readLine(line))
        if (line.starts_with('s'))
            rules.push_back(line);
    return rules;
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path file =
        argc > 1 ? std::filesystem::path(argv[1])
                 : std::filesystem::path(QUORVANE_SOURCE_DIR) / "examples" / "pronunciation.txt";
    std::vector<std::string> rules;
    try {
        rules = ruleLines(file);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    const auto names = quorvane::test::adversarialNames();
    std::printf("%zu rules of %s, %zu names of up to 64 KiB each; CPU time of this thread\n",
                rules.size(), file.c_str(), names.size());
    std::printf("%-5s %12s %12s  %s\n", "rule", "total ms", "slowest ms", "slowest name");
    PrintingMessageBox boxes;
    quorvane::PerlEvaluator perl;
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("hostile-names-" + std::to_string(::getpid()));
    double allRules = 0;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        std::ofstream(scratch) << rules[i] << "\n";
        quorvane::SubstitutionSet rule(perl, boxes);
        rule.SetRuleFile(scratch.string());
        double total = 0, slowest = 0;
        std::string slowestName;
        for (const auto& name : names) {
            const double started = cpuSeconds();
            rule.Apply(name.text);
            const double seconds = cpuSeconds() - started;
            total += seconds;
            if (seconds > slowest) {
                slowest = seconds;
                slowestName = name.label;
            }
        }
        allRules += total;
        std::printf("%-5zu %12.2f %12.2f  %s\n", i + 1, total * 1e3, slowest * 1e3,
                    slowestName.c_str());
        std::fflush(stdout);
    }
    std::filesystem::remove(scratch);
    std::printf("all   %12.2f\n", allRules * 1e3);
    return 0;
}
