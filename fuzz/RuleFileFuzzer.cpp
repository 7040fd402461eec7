// Loads arbitrary rule files with the real embedded Perl and applies the
// rules that load to one name.
//
// A rule is Perl code, and one the fuzzer writes could run a program, remove
// files, loop or stop the process. So only inputs whose every line that could
// be taken as a rule is a plain substitution are run: s, a delimiter, a
// pattern and a replacement without variables, code or escapes, and flags
// without /e. Such a rule cannot run anything, whatever its bytes; it can
// still be invalid (an unclosed class, a missing delimiter), which is what the
// loader's prompt is for. Other inputs are rejected before Perl sees them.
#include "FuzzSupport.h"

#include "RecordingMessageBox.h"
#include "common/LineReader.h"
#include "substitute/PerlEvaluator.h"
#include "substitute/SubstitutionSet.h"

#include <cstdio>
#include <memory>

using namespace quorvane;

namespace {

// Rules stay short and few, so every input runs in milliseconds.
constexpr std::size_t kMaxInput = 4096;

// Delimiters Perl takes right after "s" with no other meaning.
constexpr std::string_view kDelimiters = "/|!,:;%~^#";
// What would interpolate a variable, open a code block or escape a
// delimiter; parentheses are out so a rule cannot close the expression the
// evaluator wraps it in.
constexpr std::string_view kNeverInRules = "$@`{}()\\";
// Flags that only change how the pattern matches.
constexpr std::string_view kHarmlessFlags = "gimsx";

bool isPlainSubstitution(std::string_view line) {
    if (line.size() < 2 || line[0] != 's' || kDelimiters.find(line[1]) == std::string_view::npos)
        return false;
    const char delimiter = line[1];
    std::size_t pos = 2;
    // The pattern and the replacement; a missing closing delimiter is an
    // invalid rule that Perl reports, with nothing after it to run.
    for (int part = 0; part < 2; ++part) {
        const std::size_t end = line.find(delimiter, pos);
        const std::string_view body =
            line.substr(pos, end == std::string_view::npos ? end : end - pos);
        if (body.find_first_of(kNeverInRules) != std::string_view::npos)
            return false;
        if (end == std::string_view::npos)
            return true;
        pos = end + 1;
    }
    return line.substr(pos).find_first_not_of(kHarmlessFlags) == std::string_view::npos;
}

struct StreamCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};

// Cuts the input into lines exactly as the loader does and checks each one
// the loader could take for a rule. A line is checked from its first
// non-blank byte, which covers a loader that skips leading blanks too.
bool everyRuleIsPlain(std::string bytes) {
    std::unique_ptr<std::FILE, StreamCloser> stream(fmemopen(bytes.data(), bytes.size(), "r"));
    fuzz::require(stream != nullptr, "fmemopen opens the input");
    LineReader reader(stream.get(), SubstitutionSet::kMaxLineLength);
    std::string line;
    while (reader.readLine(line)) {
        if (line.find('\0') != std::string::npos && line.find('s') != std::string::npos)
            return false; // a NUL could hide the rest of a line from this check
        const std::size_t first = line.find_first_not_of(" \t\r\v\f");
        if (first == std::string::npos || line[first] != 's')
            continue;
        if (!isPlainSubstitution(std::string_view(line).substr(first)))
            return false;
    }
    return true;
}

PerlEvaluator& evaluator() {
    static PerlEvaluator perl;
    return perl;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::asText(data, size);
    if (size > kMaxInput || !everyRuleIsPlain(std::string(bytes)))
        return -1; // not kept in the corpus

    const auto ruleFile = fuzz::scratch().write("rules.txt", bytes);
    test::RecordingMessageBox messages; // answers OK: skip each invalid rule
    SubstitutionSet rules(evaluator(), messages);
    rules.SetRuleFile(ruleFile.string());
    fuzz::require(messages.shown.size() + rules.rules().size() <= size,
                  "one rule or one prompt per line at most");

    const std::size_t promptsWhileLoading = messages.shown.size();
    rules.Apply("Rock & Roll <Live> caf\xc3\xa9 1999");
    // Every rule that loaded worked on the empty name; a failure on a real
    // name still gives one box per rule at most.
    fuzz::require(messages.shown.size() - promptsWhileLoading <= rules.rules().size(),
                  "at most one failure box per rule");
    return 0;
}
