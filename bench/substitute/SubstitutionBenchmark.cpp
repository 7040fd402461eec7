// Prints how many rule evaluations per second the program's substitution set
// manages on typical names with 20 rules, and how that compares with a
// stand-alone `perl -lpe` running the same rules over the same names, in wall
// time and in CPU time (the fairer figure on a shared machine). Each side is
// run a few times, in turns, and its best run counts. Not a test: it only prints figures.
#include "common/MessageBox.h"
#include "substitute/PerlEvaluator.h"
#include "substitute/SubstitutionSet.h"

#include "BenchRules.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

// Times one rule list over one list of names in two ways, in process through a SubstitutionSet and
// as a spawned perl one-liner, and prints both rates and their ratio. The main function writes the
// rules and names to a temporary folder, loads the set from the rule file, then alternates the two
// sides, keeping the lowest times of each. The last results of both sides are compared line by
// line, since a speed ratio means little when the outputs differ. The folder goes before the
// figures are printed, so perl's output has to be read back first.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kNameCount = 50000;
constexpr int kRuns = 5;

// Deterministic names in the shapes a music catalogue holds.
std::vector<std::string> makeNames(std::size_t count) {
    // Accented letters are spelled as UTF-8 bytes. A hex escape takes in every hex digit after it,
    // so a new name with a letter from a to f right after such a byte needs its literal split
    // there.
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
    // A linear congruential generator whose unsigned arithmetic wraps at 2^32. The low bits of
    // such a generator repeat after short periods, so the lowest eight are dropped before the
    // remainder is taken. From 12345 the first state is 87628868; shifted it is 342300, which
    // modulo 12 picks entry 0.
    auto next = [&state](std::size_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    };
    // Twelve artists and twelve titles give only 144 pairs; the running number keeps every name
    // distinct.
    for (std::size_t i = 0; i < count; ++i)
        names.push_back(artists[next(artists.size())] + " - " + titles[next(titles.size())] + " #" +
                        std::to_string(i));
    return names;
}

// Every box would mean a rule failed, which would spoil the comparison.
class CountingMessageBox : public quorvane::MessageBox {
public:
    quorvane::MessageAnswer show(const std::string&, unsigned, const std::string&) override {
        ++shown;
        return quorvane::MessageAnswer::Ok;
    }
    // Nothing resets this, so boxes from loading the rules and from all runs add up.
    int shown = 0;
};

struct Timing {
    double wall = 0;
    double cpu = 0;
};

// Each field takes its own minimum, so the wall and CPU figures of the result may come from
// different runs.
Timing best(const Timing& a, const Timing& b) {
    return {std::min(a.wall, b.wall), std::min(a.cpu, b.cpu)};
}

double seconds(Clock::duration elapsed) {
    return std::chrono::duration<double>(elapsed).count();
}

double seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + 1e-6 * static_cast<double>(time.tv_usec);
}

// Covers all threads of this process but not its children; perl's CPU time comes from wait4
// instead.
double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Runs perl with `arguments`, its output going to `output`, and measures it.
// Returns the exit status, or -1 when it could not run.
int runPerl(const std::vector<std::string>& arguments, const std::filesystem::path& output,
            Timing& timing) {
    // The pointers borrow the strings of the caller's vector, which outlives the spawn. The first
    // entry becomes the child's argv[0].
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 1 is the child's standard output. O_TRUNC makes each run replace the output of
    // the one before.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    const auto start = Clock::now();
    pid_t child = 0;
    const int error = posix_spawnp(&child, "perl", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return -1;
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child. A perl ended by a signal has no exit status and
    // counts as not run; timing then keeps the caller's values.
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status))
        return -1;
    timing.wall = seconds(Clock::now() - start);
    timing.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return WEXITSTATUS(status);
}

std::vector<std::string> readLines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The names through the program's own rule set, loaded from a rule file.
Timing applyAll(quorvane::SubstitutionSet& set, const std::vector<std::string>& names,
                std::vector<std::string>& results) {
    // Clearing and reserving happen before the clocks start, so growing the vector is not timed.
    results.clear();
    results.reserve(names.size());
    const auto start = Clock::now();
    const double cpuStart = processCpuSeconds();
    for (const std::string& name : names)
        results.push_back(set.Apply(name));
    return {seconds(Clock::now() - start), processCpuSeconds() - cpuStart};
}

} // namespace

// Optionally: a rule file and a file of names, one a line, to time instead
// of the built-in ones.
int main(int argc, char** argv) {
    if (argc != 1 && argc != 3) {
        std::cerr << "usage: substitution_bench [RULE-FILE NAMES-FILE]\n";
        return 2;
    }
    const std::vector<std::string> rules =
        argc == 3 ? readLines(argv[1]) : std::vector<std::string>(quorvane::kBenchRules);
    const std::vector<std::string> names = argc == 3 ? readLines(argv[2]) : makeNames(kNameCount);
    const double evaluations = static_cast<double>(names.size() * rules.size());

    // mkdtemp replaces the six X characters in place, so the path has to be a writable string.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quorvane-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::cerr << "cannot create a temporary folder\n";
        return 1;
    }
    const std::filesystem::path dir = pattern;
    const auto ruleFile = dir / "rules.txt";
    const auto input = dir / "names.txt";
    const auto output = dir / "out.txt";
    // Each rule becomes a statement of its own, and perl runs them in order on every line, as -p
    // loops over the input.
    std::string program;
    for (const std::string& rule : rules)
        program += rule + ";\n";
    {
        // The enclosing block closes both streams, so their contents are flushed before the set
        // and perl read the files.
        std::ofstream ruleOut(ruleFile, std::ios::binary);
        for (const std::string& rule : rules)
            ruleOut << rule << '\n';
        std::ofstream out(input, std::ios::binary);
        for (const std::string& name : names)
            out << name << '\n';
    }

    quorvane::PerlEvaluator evaluator;
    CountingMessageBox boxes;
    quorvane::SubstitutionSet set(evaluator, boxes);
    // Loading is timed apart from Apply, whereas perl compiles the rules within every timed run.
    const auto loadStart = Clock::now();
    set.SetRuleFile(ruleFile.string());
    const double loadSeconds = seconds(Clock::now() - loadStart);

    // Taken in turns, so that a change in the machine's load falls on both.
    std::vector<std::string> embedded;
    // Starting values larger than any real run, so the first measurement replaces them.
    Timing embeddedTime{1e30, 1e30};
    Timing perlTime{1e30, 1e30};
    int status = 0;
    // The first non-zero perl status ends the loop.
    for (int run = 0; run < kRuns && status == 0; ++run) {
        embeddedTime = best(embeddedTime, applyAll(set, names, embedded));
        Timing timing;
        // With -l perl strips the line end before the rules run and puts it back on output, so
        // they see the bare name, as Apply does.
        status = runPerl({"perl", "-lpe", program, input.string()}, output, timing);
        perlTime = best(perlTime, timing);
    }
    const bool same = status == 0 && readLines(output) == embedded;
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);

    std::printf("%zu names x %zu rules = %.0f rule evaluations, best of %d runs\n", names.size(),
                rules.size(), evaluations, kRuns);
    std::printf("loading the rule file (compile and try each rule): %.2f ms\n", 1e3 * loadSeconds);
    // The rate is taken from CPU time: 1,000,000 evaluations in 0.5 s would print as 2000000 per
    // second and 0.50 us each.
    std::printf("SubstitutionSet::Apply: %.3f s wall, %.3f s CPU = %.0f rule evaluations/s "
                "(%.2f us each)\n",
                embeddedTime.wall, embeddedTime.cpu, evaluations / embeddedTime.cpu,
                1e6 * embeddedTime.cpu / evaluations);
    if (status != 0) {
        std::printf("perl -lpe: could not run (status %d)\n", status);
        return 1;
    }
    std::printf("perl -lpe, whole process: %.3f s wall, %.3f s CPU = %.0f rule evaluations/s\n",
                perlTime.wall, perlTime.cpu, evaluations / perlTime.cpu);
    // Below 1 means Apply was faster. Perl's side also carries its startup and its reading and
    // writing of files.
    std::printf("Apply / perl -lpe: %.2f in wall time, %.2f in CPU time\n",
                embeddedTime.wall / perlTime.wall, embeddedTime.cpu / perlTime.cpu);
    std::printf("failure boxes: %d; results identical: %s\n", boxes.shown, same ? "yes" : "NO");
    return same && boxes.shown == 0 ? 0 : 1;
}
