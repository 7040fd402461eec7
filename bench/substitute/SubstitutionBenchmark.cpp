// Prints how many rule evaluations per second the embedded interpreter
// manages on typical names, and how long a stand-alone `perl -lpe` takes for
// the same rules over the same names. Not a test: it only prints figures.
#include "substitute/PerlEvaluator.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const std::vector<std::string> kRules = {
    R"(s/&/ and /g)",
    R"(s/\bfeat\.?\s/featuring /gi)",
    R"(s/\s*\[Explicit\]//i)",
    R"(s/\bVol\.\s*/Volume /g)",
    R"(s/#(\d+)/number $1/g)",
    R"(s/\bft\.\s/featuring /gi)",
    R"(s/\s*\((?:Remastered|Remaster)(?: \d{4})?\)//i)",
    R"(s/\bPt\.\s*/Part /g)",
    R"(s/\bNo\.\s*(\d+)/Number $1/g)",
    R"(s/\bDr\.\s/Doctor /g)",
    R"(s/\bSt\.\s/Saint /g)",
    R"(s/\bMr\.\s/Mister /g)",
    R"(s/\s+-\s+/, /g)",
    R"(s/_/ /g)",
    R"(s/\+/ plus /g)",
    R"(s{\bw/\s*}{with }gi)",
    R"(s/\bDJ\b/D J/g)",
    R"(s/(\d+)%/$1 percent/g)",
    R"(s/\s{2,}/ /g)",
    R"(s/^\s+|\s+$//g)",
};

// Deterministic names in the shapes a music catalogue holds.
std::vector<std::string> makeNames(std::size_t count) {
    const std::vector<std::string> artists = {"Simon & Garfunkel",
                                              "DJ Shadow",
                                              "Dr. Dre feat. Snoop Dogg",
                                              "Caf\xc3\xa9 Tacvba",
                                              "Mr. Bungle",
                                              "Earth, Wind & Fire",
                                              "St. Vincent",
                                              "Sigur R\xc3\xb3s",
                                              "Kruder_Dorfmeister",
                                              "Crosby, Stills + Nash",
                                              "Beyonc\xc3\xa9 ft. Jay-Z",
                                              "Bj\xc3\xb6rk"};
    const std::vector<std::string> titles = {"Greatest Hits Vol. 2",
                                             "Symphony No. 9",
                                             "Track #12",
                                             "Live - Part 1",
                                             "Hey Jude (Remastered 2009)",
                                             "Lose Yourself [Explicit]",
                                             "Pt. 3 w/ Friends",
                                             "100% Pure",
                                             "  Intro  ",
                                             "Come_Together",
                                             "Bohemian Rhapsody",
                                             "Feat. Nobody"};
    std::vector<std::string> names;
    names.reserve(count);
    std::uint32_t state = 12345;
    auto next = [&state](std::size_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    };
    for (std::size_t i = 0; i < count; ++i)
        names.push_back(artists[next(artists.size())] + " - " + titles[next(titles.size())] + " #" +
                        std::to_string(i));
    return names;
}

double seconds(Clock::duration elapsed) {
    return std::chrono::duration<double>(elapsed).count();
}

// Runs perl with `arguments`, its output going to `output`. Returns the exit status.
int runPerl(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t child = 0;
    const int error = posix_spawnp(&child, "perl", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::vector<std::string> readLines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

int main() {
    constexpr std::size_t kNameCount = 10000;
    const std::vector<std::string> names = makeNames(kNameCount);
    const std::size_t evaluations = names.size() * kRules.size();

    quorvane::PerlEvaluator evaluator;
    std::vector<quorvane::CompiledRule> compiled;
    for (const std::string& rule : kRules)
        compiled.push_back(evaluator.CompileSubstitution(rule));
    std::vector<std::string> embedded;
    embedded.reserve(names.size());
    const auto embeddedStart = Clock::now();
    for (std::string text : names) {
        for (const quorvane::CompiledRule& rule : compiled)
            evaluator.EvalSubstitution(text, rule);
        embedded.push_back(std::move(text));
    }
    const double embeddedSeconds = seconds(Clock::now() - embeddedStart);

    std::string pattern =
        (std::filesystem::temp_directory_path() / "quorvane-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::cerr << "cannot create a temporary folder\n";
        return 1;
    }
    const std::filesystem::path dir = pattern;
    const auto input = dir / "names.txt";
    const auto output = dir / "out.txt";
    {
        std::ofstream out(input, std::ios::binary);
        for (const std::string& name : names)
            out << name << '\n';
    }
    std::string program;
    for (const std::string& rule : kRules)
        program += rule + ";\n";
    const auto perlStart = Clock::now();
    const int status = runPerl({"perl", "-lpe", program, input.string()}, output);
    const double perlSeconds = seconds(Clock::now() - perlStart);
    const bool same = status == 0 && readLines(output) == embedded;
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);

    std::printf("%zu names x %zu rules = %zu rule evaluations\n", names.size(), kRules.size(),
                evaluations);
    std::printf("embedded libperl: %.3f s, %.0f rule evaluations/s (%.2f us each)\n",
                embeddedSeconds, evaluations / embeddedSeconds,
                1e6 * embeddedSeconds / evaluations);
    if (status != 0) {
        std::printf("perl -lpe: could not run (status %d)\n", status);
        return 1;
    }
    std::printf("perl -lpe (one process, rules compiled once): %.3f s, %.0f substitutions/s\n",
                perlSeconds, evaluations / perlSeconds);
    std::printf("embedded time / perl -lpe time: %.1f\n", embeddedSeconds / perlSeconds);
    std::printf("results identical: %s\n", same ? "yes" : "NO");
    return same ? 0 : 1;
}
