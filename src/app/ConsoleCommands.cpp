/*
 * Carries out the program's commands without a window. run() picks the command and hands it a
 * shortened argument list; each command parses that with its own parser and answers an exit
 * status. Generate and say share one path: the voice is created, its defaults are overlaid by the
 * stored settings and then by the options, and the rules are loaded last. A mistake on the line is
 * thrown as UsageError from any depth and turned into a message and a status in run() alone.
 */
#include "ConsoleCommands.h"

#include "ConsoleMessageBox.h"
#include "ConsoleNames.h"
#include "ConsoleProgress.h"
#include "ConsoleRules.h"
#include "ConsoleVoice.h"
#include "IniFile.h"
#include "PrefixSearch.h"
#include "SettingsKeys.h"
#include "common/FileError.h"
#include "device/DeviceLocator.h"
#include "generate/GenerationRun.h"
#include "speech/AudioFormatTable.h"
#include "substitute/PerlEvaluator.h"
#include "substitute/SubstitutionSet.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace quorvane {
namespace {

using Option = QCommandLineOption;

constexpr const char* kTtsFailureText =
    "Unable to initialize TTS engine. It probably isn't installed. The program will terminate.";

// A mistake on the command line: said with a pointer to the help.
struct UsageError {
    // Holds the bare reason; run() puts the command's name before it and the pointer to the help
    // after it.
    QString text;
};

// The type a signal handler may write to portably. The handler only sets it, and runPass() acts on
// it between two steps, so no cancelling happens inside the handler.
volatile std::sig_atomic_t interrupted = 0;

void onInterrupt(int) {
    interrupted = 1;
    // A second Ctrl+C ends the program at once.
    std::signal(SIGINT, SIG_DFL);
}

// The options that set up the voice and the rules, shared by generate and say.
struct VoiceOptions {
    // The parser keeps copies of these options. The members stay in use afterwards as the keys for
    // isSet() and value(), so the object must live as long as its parser is being asked.
    Option rules{"rules",
                 "Rewrite names with the substitution rules of FILE (turns the rules "
                 "on). Default: RegExpFile and UseRegExp of quorvane.ini.",
                 "FILE"};
    Option noRules{"no-rules", "Use no substitution rules, whatever quorvane.ini says."};
    Option voice{"voice",
                 "The voice whose name begins with NAME (case does not matter; see 'quorvane "
                 "voices'). Default: Voice of quorvane.ini, else the first voice.",
                 "NAME"};
    Option rate{"rate",
                "Speaking rate, -10 to 10. Default: Rate of quorvane.ini, else the "
                "voice's own.",
                "N"};
    Option volume{"volume",
                  "Volume, 0 to 100. Default: Volume of quorvane.ini, else the voice's own.", "N"};
    Option format{"format",
                  "The audio format: a text the Format list's item begins with, or its code (see "
                  "'quorvane formats'). Default: Format of quorvane.ini.",
                  "FORMAT"};

    void addTo(QCommandLineParser& parser) const {
        parser.addOptions({rules, noRules, voice, rate, volume, format});
    }
};

struct GenerateOptions {
    Option drive{"drive",
                 "The drive's root folder (or a copy of it): the database, the output folder and "
                 "the active profile's playlists are found there. Default: the mounted volume "
                 "labelled DUZOVI.",
                 "DIR"};
    Option database{"database", "The track database. Default: artist.db on the drive.", "FILE"};
    Option output{"output", "The folder the prompts go to. Default: TTS on the drive.", "DIR"};
    Option playlist{"playlist", "Speak the playlists' titles (needs the drive's profile)."};
    Option track{"track", "Speak the tracks' titles."};
    Option artist{"artist", "Speak the artists' names."};
    Option album{"album", "Speak the albums' titles."};
    Option genre{"genre", "Speak the genres."};
    Option all{"all", "Speak all five kinds of names. Without any of these five options, the "
                      "boxes ticked in quorvane.ini count."};
    Option alwaysReplace{"always-replace", "Speak names whose prompt exists again. Default: "
                                           "AlwaysReplace of quorvane.ini."};
    Option keepExisting{"keep-existing",
                        "Leave existing prompts alone, whatever quorvane.ini says."};
    Option debugOutput{
        "debug-output",
        "Write the names to FILE, one a line, instead of speaking them (\" - EXISTS\" "
        "marks a name whose prompt is there).",
        "FILE"};
    Option jobs{"jobs", "Render prompts in N worker processes. Default: one per core.", "N"};
    VoiceOptions voice;

    void addTo(QCommandLineParser& parser) const {
        parser.addOptions({drive, database, output, playlist, track, artist, album, genre, all,
                           alwaysReplace, keepExisting, debugOutput, jobs});
        voice.addTo(parser);
    }
};

void print(std::FILE* out, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), out);
}

// Qt's help names the program by its path; it is shown with its command.
QString helpOf(const QCommandLineParser& parser, const QString& command, const QString& usage) {
    // Qt's first line is cut off and replaced. The text is kept from the line break on, so the
    // description still starts on a line of its own.
    QString text = parser.helpText();
    const qsizetype lineEnd = text.indexOf('\n');
    return "Usage: quorvane " + command + " " + usage + text.mid(lineEnd);
}

void makeParser(QCommandLineParser& parser, const QString& description) {
    // Help is an ordinary option here: parse() neither prints nor exits for it, so each command
    // has to test isSet("help") itself before it judges the rest of its line.
    parser.setApplicationDescription(description);
    parser.addOption(Option({"h", "help"}, "Show this help and exit."));
}

void parseOrThrow(QCommandLineParser& parser, const QStringList& arguments) {
    if (!parser.parse(arguments))
        throw UsageError{parser.errorText()};
}

int integerIn(const QCommandLineParser& parser, const Option& option, int low, int high) {
    // The flag is needed because toInt() answers 0 for text that is no number, and 0 lies within
    // the ranges of --rate and --volume. Both bounds are allowed: with -10 to 10, "10" passes
    // while "11" and "fast" throw.
    bool number = false;
    const QString text = parser.value(option);
    const int value = text.toInt(&number);
    if (!number || value < low || value > high)
        throw UsageError{QString("--%1 takes a whole number from %2 to %3, not '%4'.")
                             .arg(option.names().first())
                             .arg(low)
                             .arg(high)
                             .arg(text)};
    return value;
}

// The Format list's text for --format: a code, or a text an item begins with.
std::string formatText(const QString& asked) {
    // Text that is a whole number is taken only as a code and never tried as the beginning of an
    // item: "12" is looked up among the codes, "12 k" among the texts. Both ways leave row at -1
    // when nothing fits. The answer is the item's full text, whichever form was given.
    bool isCode = false;
    const int code = asked.toInt(&isCode);
    const auto names = ConsoleVoice::formatNames();
    int row = -1;
    if (isCode)
        row = AudioFormatTable::rowOfCode(code).value_or(-1);
    else
        row = selectByPrefix(names, asked.toStdString(), -1);
    if (row < 0)
        throw UsageError{"No audio format is '" + asked + "'. See 'quorvane formats'."};
    return names[static_cast<std::size_t>(row)];
}

void applyVoiceOptions(const QCommandLineParser& parser, const VoiceOptions& options,
                       const ConsoleVoice& voice, SavedSettings& settings) {
    // Only options present on the line change a setting; the others keep what the caller put
    // there. A mistake may throw after some settings were changed, which does no harm as long as
    // callers drop the settings with the exception.
    if (parser.isSet(options.rules) && parser.isSet(options.noRules))
        throw UsageError{"--rules and --no-rules contradict each other."};
    if (parser.isSet(options.rules)) {
        // Naming a rule file also turns the rules on, so --rules works even when the stored
        // settings have them off.
        settings.ruleFile = parser.value(options.rules).toStdString();
        settings.useRegExp = true;
    }
    if (parser.isSet(options.noRules))
        settings.useRegExp = false;
    if (parser.isSet(options.voice)) {
        const std::string asked = parser.value(options.voice).toStdString();
        // The search serves only to reject a name that fits no voice, with -1 as the answer for no
        // match. The setting keeps the text as typed, not the full name found.
        if (selectByPrefix(voice.voiceNames(), asked, -1) < 0)
            throw UsageError{QString::fromStdString("No voice's name begins with '" + asked +
                                                    "'. See 'quorvane voices'.")};
        settings.voice = asked;
    }
    if (parser.isSet(options.rate))
        settings.rate = integerIn(parser, options.rate, -10, 10);
    if (parser.isSet(options.volume))
        settings.volume = integerIn(parser, options.volume, 0, 100);
    if (parser.isSet(options.format))
        settings.format = formatText(parser.value(options.format));
}

// The window's settings: what the voice starts with, then quorvane.ini.
SavedSettings storedSettings(const ConsoleVoice& voice) {
    SavedSettings settings;
    voice.fillDefaults(settings);
    // With an error_code, current_path() does not throw; it gives an empty path on failure, and
    // the settings file is then looked up by its bare name.
    std::error_code error;
    const auto path = std::filesystem::current_path(error) / kSettingsFileName;
    try {
        readSettings(IniFile::load(path), settings);
    } catch (const FileError&) {
        // An unreadable settings file is treated like a missing one, as in the window.
    }
    return settings;
}

bool voiceCreated(const ConsoleVoice& voice, MessageBox& messages) {
    if (!voice.created())
        messages.show(kTtsFailureText, MB_ICONWARNING);
    return voice.created();
}

// The voice and the rules as generate and say start them: quorvane.ini,
// then the options given. False, the reason shown, when either cannot be used.
bool startVoiceAndRules(const QCommandLineParser& parser, const VoiceOptions& options,
                        ConsoleVoice& voice, SavedSettings& settings, SubstitutionSet& rules,
                        PerlEvaluator& perl, MessageBox& messages) {
    // The voice has to exist first: it supplies the defaults and the names --voice is checked
    // against. The options come after the stored settings so that they win, and the voice gets the
    // result only when both are in.
    if (!voiceCreated(voice, messages))
        return false;
    settings = storedSettings(voice);
    applyVoiceOptions(parser, options, voice, settings);
    voice.apply(settings);
    return loadRules(settings, rules, perl, messages);
}

GenerationRun::Substitute substituteWith(const SavedSettings& settings, SubstitutionSet& rules) {
    // The switch is copied but the rule set is held by reference, so the set must outlive the
    // returned function. Later changes to settings.useRegExp have no effect on it.
    const bool useRules = settings.useRegExp;
    return
        [useRules, &rules](const std::string& text) { return useRules ? rules.Apply(text) : text; };
}

DeviceLocation locate(const QCommandLineParser& parser, const GenerateOptions& options,
                      MessageBox& messages) {
    DeviceLocation location;
    if (parser.isSet(options.drive)) {
        // The root is passed on with a closing slash, so "/mnt/car" and "/mnt/car/" lead to the
        // same call.
        std::string root = parser.value(options.drive).toStdString();
        if (!root.ends_with('/'))
            root += '/';
        location = DeviceLocator::LocationOf(root, messages);
    } else if (!parser.isSet(options.database) || !parser.isSet(options.output)) {
        // The mounted drive is looked for unless both --database and --output are given. With only
        // one of them the other still has to come from the drive; with both, no drive is needed
        // and profileDir stays as DeviceLocation starts it.
        location = locateSystemDevice(messages);
    }
    // Applied last, so a path given on the line replaces the one found on the drive, also together
    // with --drive.
    if (parser.isSet(options.database))
        location.databaseFile = parser.value(options.database).toStdString();
    if (parser.isSet(options.output))
        location.outputDir = parser.value(options.output).toStdString();
    return location;
}

void applyPassOptions(const QCommandLineParser& parser, const GenerateOptions& options,
                      SavedSettings& settings) {
    const bool all = parser.isSet(options.all);
    const bool anyCategory = all || parser.isSet(options.playlist) || parser.isSet(options.track) ||
                             parser.isSet(options.artist) || parser.isSet(options.album) ||
                             parser.isSet(options.genre);
    // One category option replaces the whole stored choice instead of adding to it. With track and
    // album stored, "--artist" alone speaks only artists. Without any of these options the five
    // settings are left as they are.
    if (anyCategory) {
        settings.playlist = all || parser.isSet(options.playlist);
        settings.track = all || parser.isSet(options.track);
        settings.artist = all || parser.isSet(options.artist);
        settings.album = all || parser.isSet(options.album);
        settings.genre = all || parser.isSet(options.genre);
    }
    if (parser.isSet(options.alwaysReplace) && parser.isSet(options.keepExisting))
        throw UsageError{"--always-replace and --keep-existing contradict each other."};
    if (parser.isSet(options.alwaysReplace))
        settings.alwaysReplace = true;
    if (parser.isSet(options.keepExisting))
        settings.alwaysReplace = false;
}

// The summary box's lines as one line: "Generation finished. Files written: 7, ...".
std::string summaryLine(const GenerationRun& run) {
    // A debug run has no audio files to report, so its line is built from the number of names
    // handed over and the file they went to.
    if (run.options().debugOutput)
        return (run.cancelled() ? "Generation cancelled. " : "Generation finished. ") +
               std::to_string(run.counts().namesHandedOver) + " names written to " +
               run.options().debugFile;
    std::string line;
    // The first line break follows the headline and becomes a space; later ones separate the
    // counts. "Done.\nA: 7\nB: 0" turns into "Done. A: 7, B: 0".
    bool first = true;
    for (const char c : run.summary()) {
        if (c == '\n') {
            line += first ? " " : ", ";
            first = false;
        } else {
            line.push_back(c);
        }
    }
    return line;
}

// Drives the pass as the progress window does, one step at a time.
int runPass(RunOptions runOptions, ConsoleMessageBox& messages,
            GenerationRun::Substitute substitute) {
    ConsoleProgress progress(stderr, ::isatty(STDERR_FILENO) == 1);
    // Takes the progress display off the terminal before a message is written, so that the two do
    // not share a line.
    messages.setBeforeMessage([&progress] { progress.clear(); });
    GenerationRun run(std::move(runOptions), messages, std::move(substitute));
    // Leaves before the signal handler is installed, so there is nothing to restore on this path.
    if (!run.open())
        return ConsoleCommands::kFailed;
    // Cleared before the handler goes in, so that an interrupt from an earlier pass cannot cancel
    // this one. The former handling of SIGINT is saved in previous and put back after the loop,
    // which also undoes the SIG_DFL that onInterrupt() may have set.
    interrupted = 0;
    struct sigaction previous = {};
    struct sigaction action = {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous);
    progress.show(run, true);
    while (run.step() == GenerationRun::State::Running) {
        // The flag stays set after Ctrl+C, so the second test keeps cancel() to one call.
        // Cancelling does not leave the loop: steps go on until the run itself reports that it is
        // no longer running.
        if (interrupted && !run.cancelled())
            run.cancel();
        progress.show(run);
    }
    progress.show(run, true);
    progress.clear();
    sigaction(SIGINT, &previous, nullptr);
    run.finish(false);
    std::printf("%s\n", summaryLine(run).c_str());
    std::fflush(stdout);
    // A cancelled pass counts as a failure even when no single name failed, so a script can tell
    // it from a complete one.
    const bool allDone = run.counts().failed == 0 && !run.passFailed() && !run.cancelled();
    return allDone ? ConsoleCommands::kSucceeded : ConsoleCommands::kFailed;
}

int generate(const QStringList& arguments, PerlEvaluator& perl) {
    QCommandLineParser parser;
    makeParser(parser, "Makes the spoken-name prompts of the drive in one pass, as the Go button "
                       "does, without a window. Every option left out takes its value from "
                       "quorvane.ini in the working folder (press Save Settings in the window to "
                       "write it).\n"
                       "Exit status: 0 when every name was made or skipped, 1 when any failed, "
                       "2 for a mistake on the command line.");
    const GenerateOptions options;
    options.addTo(parser);
    parseOrThrow(parser, arguments);
    // Asked before the other checks, so "--help" together with a stray word still shows the help.
    // An option the parser does not know has already thrown by then.
    if (parser.isSet("help")) {
        print(stdout, helpOf(parser, "generate", "[options]"));
        return ConsoleCommands::kSucceeded;
    }
    if (!parser.positionalArguments().isEmpty())
        throw UsageError{"Unexpected argument '" + parser.positionalArguments().first() + "'."};
    // 0 stands for no --jobs and cannot be typed, since the accepted range starts at 1.
    const int workers = parser.isSet(options.jobs) ? integerIn(parser, options.jobs, 1, 256) : 0;
    SavedSettings checked; // the line is judged before the voice is made
    // Called for its contradiction check only; the settings it fills are not used again. The
    // options for voice and rules are judged later, because --voice needs the list of voices.
    applyPassOptions(parser, options, checked);

    ConsoleMessageBox messages(stderr);
    ConsoleVoice voice(messages);
    SavedSettings settings;
    SubstitutionSet rules(perl, messages);
    if (!startVoiceAndRules(parser, options.voice, voice, settings, rules, perl, messages))
        return ConsoleCommands::kFailed;
    // Has to follow startVoiceAndRules(), which overwrites settings as a whole with the stored
    // values. The first call above worked on a different object.
    applyPassOptions(parser, options, settings);

    const DeviceLocation location = locate(parser, options, messages);
    RunOptions runOptions;
    runOptions.databaseFile = location.databaseFile;
    runOptions.profileDir = location.profileDir;
    runOptions.categories = {settings.playlist, settings.track, settings.artist, settings.album,
                             settings.genre};
    runOptions.outputDir = location.outputDir;
    runOptions.alwaysReplace = settings.alwaysReplace;
    runOptions.debugOutput = parser.isSet(options.debugOutput);
    runOptions.debugFile = parser.value(options.debugOutput).toStdString();
    // A debug run writes names instead of speaking them, so it gets no render settings from the
    // voice.
    if (!runOptions.debugOutput)
        runOptions.render = voice.renderSettings();
    runOptions.workers = workers;
    // The substitute refers to the local rule set, which stays alive until runPass() has returned.
    return runPass(std::move(runOptions), messages, substituteWith(settings, rules));
}

int say(const QStringList& arguments, PerlEvaluator& perl) {
    QCommandLineParser parser;
    makeParser(parser, "Speaks TEXT on the default sound output after the substitution rules, "
                       "as the Sample button does, and prints the text spoken. Options left out "
                       "take their values from quorvane.ini in the working folder.");
    const VoiceOptions options;
    options.addTo(parser);
    parser.addPositionalArgument("TEXT", "The text to speak (markup is read as in prompts).");
    parseOrThrow(parser, arguments);
    if (parser.isSet("help")) {
        print(stdout, helpOf(parser, "say", "[options] TEXT"));
        return ConsoleCommands::kSucceeded;
    }
    if (parser.positionalArguments().isEmpty())
        throw UsageError{"No text to speak."};
    // The words are joined by single spaces, so a text need not be quoted: say Hello big world
    // speaks "Hello big world". Wider gaps survive only inside quotes.
    const std::string text = parser.positionalArguments().join(' ').toStdString();

    ConsoleMessageBox messages(stderr);
    ConsoleVoice voice(messages);
    SavedSettings settings;
    SubstitutionSet rules(perl, messages);
    if (!startVoiceAndRules(parser, options, voice, settings, rules, perl, messages))
        return ConsoleCommands::kFailed;
    const std::string spoken = substituteWith(settings, rules)(text);
    std::printf("%s\n", spoken.c_str());
    // Flushed before speaking, so the text appears ahead of the sound even when the output goes to
    // a pipe.
    std::fflush(stdout);
    return SUCCEEDED(voice.speak(spoken)) ? ConsoleCommands::kSucceeded : ConsoleCommands::kFailed;
}

// voices and formats: lists, one entry a line, on standard output.
int list(const QStringList& arguments, const QString& command) {
    QCommandLineParser parser;
    // Any word other than "voices" is treated as formats here; the caller must let no other
    // command through.
    const bool voices = command == "voices";
    makeParser(parser, voices ? "Lists the voices, by the names --voice and the Voice setting "
                                "accept (any beginning of a name will do)."
                              : "Lists the audio formats: each format's code and the text "
                                "--format and the Format setting accept (any beginning will do).");
    parseOrThrow(parser, arguments);
    if (parser.isSet("help")) {
        print(stdout, helpOf(parser, command, "[options]"));
        return ConsoleCommands::kSucceeded;
    }
    if (!parser.positionalArguments().isEmpty())
        throw UsageError{"Unexpected argument '" + parser.positionalArguments().first() + "'."};
    if (!voices) {
        // The table is fixed data, so the list is printed without creating a voice and works where
        // no engine starts. The label's length is passed as the precision, so printf() does not
        // depend on a closing NUL.
        for (const auto& row : AudioFormatTable::rows())
            std::printf("%2d  %.*s\n", row.code, static_cast<int>(row.label.size()),
                        row.label.data());
        return ConsoleCommands::kSucceeded;
    }
    ConsoleMessageBox messages(stderr);
    ConsoleVoice voice(messages);
    if (!voiceCreated(voice, messages))
        return ConsoleCommands::kFailed;
    for (const std::string& name : voice.voiceNames())
        std::printf("%s\n", name.c_str());
    return ConsoleCommands::kSucceeded;
}

} // namespace

bool ConsoleCommands::isCommand(const QString& word) {
    // Must agree with the branches of run(). A word added only here would fall through to list()
    // and print the audio formats.
    return word == "generate" || word == "say" || word == "voices" || word == "formats" ||
           word == "names";
}

int ConsoleCommands::run(const QStringList& arguments, PerlEvaluator& perl) {
    // value() gives an empty string when the word is absent, where indexing would go out of range.
    const QString command = arguments.value(1);
    if (command == "names")
        return ConsoleNames::run(arguments, perl);
    // The parsers see "quorvane <command>" as the program and the rest as its line.
    QStringList line = arguments.mid(2);
    // The parser skips the first entry as the program's name, so the command is folded into it:
    // "quorvane", "say", "--rate", "3", "Hi" becomes "quorvane say", "--rate", "3", "Hi".
    // Otherwise "say" would count as part of the text.
    line.prepend(arguments.value(0) + " " + command);
    try {
        if (command == "generate")
            return generate(line, perl);
        if (command == "say")
            return say(line, perl);
        return list(line, command);
    } catch (const UsageError& error) {
        // Standard output is buffered and standard error usually is not, so anything already
        // printed is pushed out first to keep the order on a terminal.
        std::fflush(stdout);
        print(stderr, "quorvane " + command + ": " + error.text + "\nTry 'quorvane " + command +
                          " --help'.\n");
        return kUsageError;
    }
}

} // namespace quorvane
