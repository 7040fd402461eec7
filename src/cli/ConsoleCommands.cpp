/*
 * Carries out the subcommands generate, say, voices and formats, and passes names on to
 * ConsoleNames. ConsoleCommands::run picks the function and turns a UsageError thrown below it
 * into a message and exit status 2, so the helpers here throw one wherever the line is wrong. For
 * generate and say, the choices are built up in a fixed order: the voice's defaults, the settings
 * file, then the options, each overriding the one before. The finished choices go to runPass,
 * which steps the pass and watches the flag that Ctrl+C sets, or to the voice, which speaks the
 * text. Results go to standard output, messages and progress to standard error.
 */
#include "ConsoleCommands.h"

#include "CloseMatch.h"
#include "CommandLine.h"
#include "ConsoleMessageBox.h"
#include "ConsoleNames.h"
#include "ConsoleProgress.h"
#include "ConsoleRules.h"
#include "model/IniFile.h"
#include "model/SettingsKeys.h"
#include "model/UserChoices.h"
#include "model/UserTexts.h"
#include "model/VoiceSetup.h"
#include "common/FileError.h"
#include "common/PrintableText.h"
#include "device/DeviceLocator.h"
#include "generate/GenerationRun.h"
#include "speech/AudioFormatTable.h"
#include "substitute/PerlEvaluator.h"
#include "substitute/SubstitutionSet.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace quorvane {
namespace {

using Option = QCommandLineOption;

// Ends with a line end because generate joins the settings and exit status texts straight onto it.
constexpr const char* kGenerateDescription =
    "Makes the spoken-name prompts of the drive in one pass, as the Go button does, without a "
    "window (press Save Settings in the window to keep its choices for it).\n";
constexpr const char* kSayDescription =
    "Speaks TEXT on the default sound output after the substitution rules, as the Sample button "
    "does, and prints the text spoken.\n";

// Shared by the signal handler and the loop in runPass. A handler may portably write little else
// than a volatile sig_atomic_t, and it gets no argument through which to reach the run.
volatile std::sig_atomic_t interrupted = 0;

// Sets the flag and does no more, since the run's own functions must not be called from a signal
// handler. runPass sees the flag between two steps and cancels there.
void onInterrupt(int) {
    interrupted = 1;
    // A second Ctrl+C ends the program at once.
    std::signal(SIGINT, SIG_DFL);
}

// Keeps the texts of the messages shown, and shows none.
class HeldMessages : public MessageBox {
public:
    // Answers Ok at once, so whoever shows a message goes on as if the box had been confirmed.
    MessageAnswer show(const std::string& text, unsigned, const std::string&) override {
        texts.push_back(text);
        return MessageAnswer::Ok;
    }
    std::vector<std::string> texts;
};

// The options that set up the voice and the rules, shared by generate and say.
struct VoiceOptions {
    // Naming a file here also skips the check for a rule file that lies on the drive (see
    // startVoiceAndRules): the user has chosen it.
    Option rules{"rules",
                 "Rewrite names with the substitution rules of FILE (turns the rules "
                 "on). Default: RegExpFile and UseRegExp of quorvane.ini.",
                 "FILE"};
    Option noRules{"no-rules", "Use no substitution rules, whatever quorvane.ini says."};
    Option voice{"voice",
                 "The voice named NAME, whose name begins with NAME, or the one voice with a "
                 "word NAME in its name (slt, rms, Festival; case does not matter; see "
                 "'quorvane voices'). Default: Voice of quorvane.ini, else the first voice.",
                 "NAME"};
    // The help takes its limits from kRateRange, the same range integerIn checks against, so the
    // two cannot drift apart.
    Option rate{"rate",
                QString("Speaking rate, %1 to %2. Default: Rate of quorvane.ini, else the "
                        "voice's own.")
                    .arg(kRateRange.low)
                    .arg(kRateRange.high),
                "N"};
    Option volume{
        "volume",
        QString("Volume, %1 to %2. Default: Volume of quorvane.ini, else the voice's own.")
            .arg(kVolumeRange.low)
            .arg(kVolumeRange.high),
        "N"};
    Option format{"format",
                  "The audio format: the whole text of a Format list item, a beginning only one "
                  "item has, or its code (see 'quorvane formats'; case does not matter). "
                  "Default: Format of quorvane.ini.",
                  "FORMAT"};
    // Three states with the next option: on, off, or neither given, which leaves the setting as
    // the file or the defaults made it. Both together are refused.
    Option trimAndLevel{"trim-and-level",
                        "Cut the silence before and after each name and bring every prompt to "
                        "the same loudness, whatever the voice (the volume still applies). "
                        "Default: TrimAndLevel of quorvane.ini."};
    Option noTrimAndLevel{"no-trim-and-level",
                          "Leave the silence and the loudness as the voice makes them, whatever "
                          "quorvane.ini says."};

    Option config = configOption();
    Option configHome = configHomeOption();
    Option verbose = verboseOption();

    // The parser knows just the options returned here. A new member must be added to this list
    // too, or the line that uses it is refused as unknown.
    QList<Option> list() const {
        return {rules,  noRules,      voice,          rate,   volume,    format,
                trimAndLevel, noTrimAndLevel, config, configHome, verbose};
    }
};

struct GenerateOptions {
    DriveOptions files;
    CategoryOptions categories{"Speak", " (needs the drive's profile)"};
    Option alwaysReplace{"always-replace", "Speak names whose prompt exists again. Default: "
                                           "AlwaysReplace of quorvane.ini."};
    Option replaceChanged{"replace-changed",
                          "Speak again the prompts this program made whose words, voice, rate, "
                          "volume or format changed since; leave current, edited and foreign "
                          "prompts alone. Default: ReplaceChanged of quorvane.ini."};
    // Clears both replace choices, so it cannot be combined with either of the two options above.
    Option keepExisting{"keep-existing",
                        "Leave existing prompts alone, whatever quorvane.ini says."};
    Option debugOutput{
        "debug-output",
        "Write the names to FILE, one a line, instead of speaking them (\" - EXISTS\" "
        "marks a name whose prompt is there).",
        "FILE"};
    Option jobs{"jobs", "Render prompts in N worker processes. Default: one per core.", "N"};
    VoiceOptions voice;

    // Joins the lists of the groups with this command's own options, in the order the help shows
    // them. As in VoiceOptions, an option left out is unknown to the parser.
    QList<Option> list() const {
        return files.list() + categories.list() +
               QList<Option>{alwaysReplace, replaceChanged, keepExisting, debugOutput, jobs} +
               voice.list();
    }
};

// Converts to the terminal's encoding first, then makes control characters visible. Line ends are
// kept because help and error texts have several lines.
void print(std::FILE* out, const QString& text) {
    std::fputs(printableText(text.toLocal8Bit().toStdString(), LineEnds::Kept).c_str(), out);
}

// Qt's help names the program by its path; it is shown with its command.
QString helpOf(const QCommandLineParser& parser, const QString& command, const QString& usage) {
    QString text = parser.helpText();
    // Qt's first line is its own usage line and is dropped. The rest is taken from the line end
    // on, so that character also ends the new usage line and none is added.
    const qsizetype lineEnd = text.indexOf('\n');
    return "Usage: quorvane " + command + " " + usage + text.mid(lineEnd);
}

void makeParser(QCommandLineParser& parser, const QString& description,
                const QList<Option>& options = {}) {
    parser.setApplicationDescription(description);
    // Declared as an ordinary option so that helpPrinted can test for it by name and print the
    // reworded help itself.
    parser.addOption(Option({"h", "help"}, "Show this help and exit."));
    parser.addOptions(options);
}

// Reads `arguments`; prints the help when it is asked for, and says so.
bool helpPrinted(QCommandLineParser& parser, const QStringList& arguments, const QString& command,
                 const QString& usage, const QList<Option>& options = {}) {
    // Comes first because isSet can answer only for a line that has been parsed.
    parseOrThrow(parser, arguments, options);
    if (!parser.isSet("help"))
        return false;
    print(stdout, helpOf(parser, command, usage));
    return true;
}

// For commands that take options alone. Only the first stray word is named in the error.
void refuseArguments(const QCommandLineParser& parser) {
    if (!parser.positionalArguments().isEmpty())
        throw UsageError{"Unexpected argument '" + parser.positionalArguments().first() + "'."};
}

int integerIn(const QCommandLineParser& parser, const Option& option, IntRange range) {
    bool number = false;
    const QString text = parser.value(option);
    const int value = text.toInt(&number);
    // A value outside the range differs from its clamped self. With 1 to 256, 300 clamps to 256
    // and is refused, while 256 stays 256 and passes. Text such as "abc" or "2.5" already fails in
    // toInt.
    if (!number || value != range.clamp(value))
        throw UsageError{QString("--%1 takes a whole number from %2 to %3, not '%4'.")
                             .arg(option.names().first())
                             .arg(range.low)
                             .arg(range.high)
                             .arg(text)};
    return value;
}

// The one entry of `names` that `asked` names, by the first of `tries`
// (each the entries one way of matching finds) that finds any; -1 when none
// does. Several at one step are refused with their names, since taking the
// first would choose for the user without a word.
int onlyMatch(const QList<QList<int>>& tries, const std::vector<std::string>& names,
              const QString& asked, const QString& what) {
    // The order of the tries is their rank. A single match at an early step wins even if later
    // steps would find more: a full name is accepted although it also begins a longer one. Later
    // steps are looked at only while the earlier ones are empty.
    for (const QList<int>& found : tries) {
        if (found.size() == 1)
            return found.first();
        if (found.size() > 1) {
            QString list;
            for (const int index : found)
                list += "\n  " + QString::fromStdString(names[static_cast<std::size_t>(index)]);
            throw UsageError{"'" + asked + "' names " + QString::number(found.size()) + " " +
                             what + "; give more of the name:" + list};
        }
    }
    // Not an error here, so that each caller can word its own message and point to the list that
    // helps.
    return -1;
}

// The entries of `names` that `matches` accepts.
template <typename Matches>
QList<int> matching(const std::vector<std::string>& names, Matches&& matches) {
    // The indexes come out in rising order. The predicate gets the index besides the text, so that
    // it can consult a list that runs parallel to the names, as voiceFor does with the engines.
    QList<int> found;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (matches(QString::fromStdString(names[i]), i))
            found << static_cast<int>(i);
    return found;
}

// The Format list's text for --format: a code, the whole text of an item,
// or the one item whose text begins with it.
std::string formatText(const QString& asked) {
    // Text that reads as a whole number is taken as a code and nothing else. "22" is never tried
    // as the beginning of an item's text.
    bool isCode = false;
    const int code = asked.toInt(&isCode);
    // The row found by code and the row found by text both index this list, so it must keep the
    // order of AudioFormatTable's rows.
    const auto names = VoiceSetup::formatNames();
    int row = -1;
    if (isCode)
        row = AudioFormatTable::rowOfCode(code).value_or(-1);
    else
        row = onlyMatch(
            {matching(names,
                      [&](const QString& name, std::size_t) {
                          // The whole text is tried before a beginning, so an item stays reachable
                          // when its text also begins another item.
                          return name.compare(asked, Qt::CaseInsensitive) == 0;
                      }),
             matching(names,
                      [&](const QString& name, std::size_t) {
                          return name.startsWith(asked, Qt::CaseInsensitive);
                      })},
            names, asked, "audio formats");
    // An unknown code and a text without a match both arrive here as -1.
    if (row < 0)
        throw UsageError{"No audio format is '" + asked + "'. See 'quorvane formats'."};
    return names[static_cast<std::size_t>(row)];
}

// The words of a voice's name: "English (America), female slt" has
// "English", "America", "female" and "slt".
QStringList wordsOf(const QString& name) {
    // Built once, on the first call. The underscore and digits count as part of a word, so
    // "us_slt" stays one word, and SkipEmptyParts drops the empty pieces that a trailing ")" would
    // leave.
    static const QRegularExpression separators("[^\\w]+");
    return name.split(separators, Qt::SkipEmptyParts);
}

// The voice --voice names: its whole name, else the one voice whose name
// begins with it, else the one whose name ends with it as whole words, else the
// one with it as a word of its name or its engine's ("slt", "Festival").
int voiceFor(const VoiceSetup& voice, const QString& asked) {
    const auto& names = voice.voiceNames();
    // Runs parallel to the names: engines[i] belongs to names[i], which the last step below relies
    // on.
    const auto engines = voice.engineNames();
    const auto sameText = [&](const QString& text) {
        return text.compare(asked, Qt::CaseInsensitive) == 0;
    };
    // Four tries, strictest first. Ignoring case applies to each of them.
    const int found = onlyMatch(
        {matching(names, [&](const QString& name, std::size_t) { return sameText(name); }),
         matching(names,
                  [&](const QString& name, std::size_t) {
                      return name.startsWith(asked, Qt::CaseInsensitive);
                  }),
         matching(names,
                  [&](const QString& name, std::size_t) {
                      // Position of the character just before the ending. For "slt" in "English
                      // (America), female slt" it is 29 - 3 - 1 = 25, a space, so the ending is a
                      // whole word. For "lt" it is 26, the letter s, and the name is not taken. A
                      // negative position means that nothing stands before the ending.
                      const qsizetype before = name.size() - asked.size() - 1;
                      return before >= 0 && name.endsWith(asked, Qt::CaseInsensitive) &&
                             !name[before].isLetterOrNumber();
                  }),
         matching(names,
                  [&](const QString& name, std::size_t i) {
                      // An engine's name matches each voice of that engine, so it chooses a voice
                      // only if the engine has a single one. Otherwise onlyMatch refuses it and
                      // lists them.
                      return wordsOf(name).contains(asked, Qt::CaseInsensitive) ||
                             sameText(QString::fromStdString(engines[i]));
                  })},
        names, asked, "voices");
    if (found >= 0)
        return found;
    throw UsageError{"No voice is named '" + asked +
                     "', nor has a name beginning with it or a word like it. See 'quorvane "
                     "voices'."};
}

SettingsSource settingsSourceOf(const QCommandLineParser& parser, const VoiceOptions& options) {
    // The qualifier is needed: inside the unnamed namespace the plain name finds this two-argument
    // function and hides the three-argument one outside.
    return quorvane::settingsSourceOf(parser, options.config, options.configHome);
}

// The voice --voice chose, as its index in the Voice list; none without --voice.
std::optional<int> applyVoiceOptions(const QCommandLineParser& parser, const VoiceOptions& options,
                                     const VoiceSetup& voice, UserChoices& choices) {
    // From here on a choice is written only if its option was given, so what the defaults and the
    // settings file put there stands otherwise.
    applyRuleOptions(parser, options.rules, options.noRules, choices);
    std::optional<int> chosenVoice;
    if (parser.isSet(options.voice)) {
        chosenVoice = voiceFor(voice, parser.value(options.voice));
        // The choices keep the voice by name, as the settings do. The index goes back to the
        // caller, which hands it to VoiceSetup::apply.
        choices.voice = voice.voiceNames()[static_cast<std::size_t>(*chosenVoice)];
    }
    if (parser.isSet(options.rate))
        choices.rate = integerIn(parser, options.rate, kRateRange);
    if (parser.isSet(options.volume))
        choices.volume = integerIn(parser, options.volume, kVolumeRange);
    if (parser.isSet(options.format))
        choices.format = formatText(parser.value(options.format));
    // Refused rather than letting the later test win, which would switch the setting off without a
    // word.
    if (parser.isSet(options.trimAndLevel) && parser.isSet(options.noTrimAndLevel))
        throw UsageError{"--trim-and-level and --no-trim-and-level contradict each other."};
    if (parser.isSet(options.trimAndLevel))
        choices.trimAndLevel = true;
    if (parser.isSet(options.noTrimAndLevel))
        choices.trimAndLevel = false;
    return chosenVoice;
}

// Asks the voice about its state and makes nothing, so it can be called again on the same voice,
// as generate does through startVoiceAndRules.
bool voiceCreated(const VoiceSetup& voice, MessageBox& messages) {
    if (!voice.created())
        messages.show(kTtsFailureText, MB_ICONWARNING);
    return voice.created();
}

// The voice and the rules as generate and say start them: what the voice
// starts with, then the settings file, then the options given. False, the
// reason shown, when either cannot be used. `choices.driveRoot` is the
// drive's folder: settings and rules found there are not the user's.
bool startVoiceAndRules(const QCommandLineParser& parser, const VoiceOptions& options,
                        VoiceSetup& voice, UserChoices& choices, SubstitutionSet& rules,
                        PerlEvaluator& perl, MessageBox& messages) {
    if (!voiceCreated(voice, messages))
        return false;
    // Must come before the settings file and the options are read, since each later source
    // overwrites the earlier one.
    voice.fillDefaults(choices);
    const SettingsSource source = settingsSourceOf(parser, options);
    choices.readSettingsFile(source.file, source.named, messages,
                             "Name it with --config to use it.");
    // Skipped when --rules names the file, and needless while the rules are off. It runs before
    // the options are applied, so it judges the file the settings named.
    if (!parser.isSet(options.rules) && choices.useRegExp)
        choices.passOverDriveRuleFile(messages, "Name it with --rules to use it.");
    const std::optional<int> chosenVoice = applyVoiceOptions(parser, options, voice, choices);
    // Waits until the defaults, the file and the options have all had their say. Applied sooner,
    // the voice would miss a later --rate or --format.
    voice.apply(choices, chosenVoice);
    // Last, because --rules and --no-rules may have changed which file is read and whether it is
    // read at all.
    return loadRules(choices, rules, perl, messages);
}

GenerationRun::Substitute substituteWith(const UserChoices& choices, SubstitutionSet& rules) {
    // Holds references, not copies: the choices and the rules must outlive the run that calls
    // this. In generate both are locals that last until runPass returns.
    return [&choices, &rules](const std::string& text) { return choices.applyRules(rules, text); };
}

void applyPassOptions(const QCommandLineParser& parser, const GenerateOptions& options,
                      UserChoices& choices) {
    // generate calls this function twice: first on choices it throws away, to find mistakes in the
    // line early, then on the real ones after the settings file is read.
    options.categories.applyTo(parser, choices);
    if (parser.isSet(options.alwaysReplace) && parser.isSet(options.keepExisting))
        throw UsageError{"--always-replace and --keep-existing contradict each other."};
    if (parser.isSet(options.replaceChanged) && parser.isSet(options.keepExisting))
        throw UsageError{"--replace-changed and --keep-existing contradict each other."};
    if (parser.isSet(options.alwaysReplace))
        choices.pass.alwaysReplace = true;
    if (parser.isSet(options.replaceChanged))
        choices.pass.replaceChanged = true;
    // The settings file may have turned on either flag, so both are cleared and not just left
    // alone.
    if (parser.isSet(options.keepExisting)) {
        choices.pass.alwaysReplace = false;
        choices.pass.replaceChanged = false;
    }
}

// The debug output file can be written: checked before the pass, so that a
// terminal hears the system's reason.
bool debugFileWritable(const std::string& path, MessageBox& messages) {
    // Opened without O_TRUNC, so the check leaves the contents of an existing file as they are. A
    // missing file is created empty. O_NOCTTY keeps a terminal device named as FILE from becoming
    // the controlling terminal.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    if (descriptor >= 0) {
        ::close(descriptor);
        return true;
    }
    messages.show("Unable to open debug output file " + path + ": " + std::strerror(errno),
                  MB_ICONWARNING);
    return false;
}

// Drives the pass as the progress window does, one step at a time.
// `settingsUsed` follows the summary (--verbose).
int runPass(RunOptions runOptions, ConsoleMessageBox& messages,
            GenerationRun::Substitute substitute, const std::string& settingsUsed) {
    // Before the progress line and the run exist, so a file that cannot be written costs no work.
    if (runOptions.debugOutput && !runOptions.debugFile.empty() &&
        !debugFileWritable(runOptions.debugFile, messages))
        return ConsoleCommands::kFailed;
    // Standard error is tested, not standard output, because the progress is written there. It
    // stays live even when the summary is sent to a file.
    ConsoleProgress progress(stderr, ::isatty(STDERR_FILENO) == 1);
    // Messages and progress share standard error, so the progress line is cleared before a message
    // is written.
    messages.setBeforeMessage([&progress] { progress.clear(); });
    // One line for each name that failed, naming its file, instead of the
    // window's three boxes.
    runOptions.failureBoxes = false;
    progress.setFailureMessages(&messages);
    // Takes over runOptions by move, so changes to them must be made above this line.
    GenerationRun run(std::move(runOptions), messages, std::move(substitute));
    if (!run.open())
        return ConsoleCommands::kFailed;
    // Cleared before the handler is installed. The other way round, a Ctrl+C between the two lines
    // would be wiped out.
    interrupted = 0;
    struct sigaction previous = {};
    struct sigaction action = {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    // The former action is kept in `previous` and put back after the loop. While run.open() was at
    // work, Ctrl+C still had its former effect.
    sigaction(SIGINT, &action, &previous);
    progress.show(run, true);
    run.setObserver(&progress);
    // One step at a time, so that the flag is looked at between steps. Cancelling does not leave
    // the loop: the run is stepped on until it reports another state than Running, and the test of
    // cancelled() keeps cancel() to one call.
    while (run.step() == GenerationRun::State::Running) {
        if (interrupted && !run.cancelled())
            run.cancel();
    }
    // The observer is a local of this function and is detached before finish(), so it is told
    // nothing more once the steps are over.
    run.setObserver(nullptr);
    // Also undoes the default action that onInterrupt sets after the first Ctrl+C.
    sigaction(SIGINT, &previous, nullptr);
    run.finish();
    // Read after finish(), when the run is complete. It goes to standard output, where a script
    // can pick it up apart from the messages.
    std::string summary = passSummaryText(run, SummaryLayout::Line);
    if (!settingsUsed.empty())
        summary += " " + settingsUsed;
    std::printf("%s\n", printableText(summary, LineEnds::Kept).c_str());
    std::fflush(stdout);
    // Tested before the failures, so Ctrl+C decides the status even when it came during the last
    // step and the loop ended without a cancel.
    if (interrupted)
        return ConsoleCommands::kInterrupted;
    // One failed name is enough for the failure status, although the other prompts were made.
    const bool allDone = run.counts().failed == 0 && !run.passFailed() && !run.cancelled();
    return allDone ? ConsoleCommands::kSucceeded : ConsoleCommands::kFailed;
}

// Why a pass that was asked for playlist titles makes none.
std::string playlistsSkipped(const DeviceLocation& location) {
    // Without a root no profile could be looked up, so the text says how to name the drive. With
    // one, the drive is known and its profile is what is lacking.
    if (location.root.empty())
        return "Playlist titles are skipped: they are read from the drive's active profile, and "
               "--database and --output name no drive, nor is there a Profiles/Profiles.ini "
               "beside the database (give --drive DIR).";
    return "Playlist titles are skipped: " + location.root +
           "Profiles/Profiles.ini names no active profile.";
}

// Works in two rounds. The line is first tried out on `checked`, so that a mistyped option ends
// the command before the drive is looked for. Then a fresh UserChoices is filled from the drive,
// the defaults, the settings file and the options, in that order, and handed to runPass.
int generate(const QStringList& arguments, PerlEvaluator& perl) {
    QCommandLineParser parser;
    const GenerateOptions options;
    makeParser(parser, kGenerateDescription + commandSettingsText() + CommandLine::exitStatusText(),
               options.list());
    if (helpPrinted(parser, arguments, "generate", "[options]", options.list()))
        return ConsoleCommands::kSucceeded;
    refuseArguments(parser);
    // 0 stands for no --jobs and leaves the number of workers to the run.
    const int workers = parser.isSet(options.jobs) ? integerIn(parser, options.jobs, {1, 256}) : 0;
    UserChoices checked; // the whole line is judged before anything is done
    applyPassOptions(parser, options, checked);
    // The answer is dropped: the call belongs to judging the line, and startVoiceAndRules asks
    // again for the file it reads.
    settingsSourceOf(parser, options.voice);
    ConsoleMessageBox messages(stderr);
    VoiceSetup voice(messages);
    // The voice must exist before the options are judged, since --voice is looked up among its
    // names.
    if (!voiceCreated(voice, messages))
        return ConsoleCommands::kFailed;
    applyVoiceOptions(parser, options.voice, voice, checked);

    const std::optional<DeviceLocation> location = options.files.locate(parser, messages);
    if (!location)
        return ConsoleCommands::kFailed;
    // Not `checked`, which already holds the options: the settings file would be read over them.
    UserChoices choices;
    // Before the settings are read, because startVoiceAndRules needs the drive's folder to tell
    // the drive's files from the user's.
    choices.locatedAt(*location);
    if (choices.driveRoot.empty()) {
        // --database and --output named the files; a mounted drive is still
        // not the user's, wherever the program was started.
        HeldMessages quiet;
        choices.driveRoot = locateSystemDevice(quiet).root;
    }
    SubstitutionSet rules(perl, messages);
    if (!startVoiceAndRules(parser, options.voice, voice, choices, rules, perl, messages))
        return ConsoleCommands::kFailed;
    // Repeated after the settings file, so that the options override its categories and replace
    // choices.
    applyPassOptions(parser, options, choices);
    // Must precede the test below, which looks at the profile folder this call may fill in.
    choices.findProfileBesideDatabase(messages);
    // Only tells the user. The pass goes on with the other categories.
    if (choices.pass.categories.playlist && choices.pass.profileDir.empty())
        messages.show(playlistsSkipped(*location), MB_ICONINFORMATION);
    choices.pass.debugOutput = parser.isSet(options.debugOutput);
    choices.pass.debugFile = parser.value(options.debugOutput).toStdString();
    choices.pass.workers = workers;
    // Empty without --verbose, and runPass then adds nothing to its summary.
    const std::string settingsUsed =
        parser.isSet(options.voice.verbose)
            ? settingsUsedText(settingsSourceOf(parser, options.voice).file)
            : std::string();
    return runPass(choices.runOptions(voice.renderSettings()), messages,
                   substituteWith(choices, rules), settingsUsed);
}

// Follows generate's order without a drive to work on: the line is judged, then voice and rules
// are started, and the text is rewritten, printed and spoken.
int say(const QStringList& arguments, PerlEvaluator& perl) {
    QCommandLineParser parser;
    const VoiceOptions options;
    makeParser(parser, kSayDescription + commandSettingsText() + CommandLine::exitStatusText(),
               options.list());
    parser.addPositionalArgument("TEXT", "The text to speak (markup is read as in prompts).");
    if (helpPrinted(parser, arguments, "say", "[options] TEXT", options.list()))
        return ConsoleCommands::kSucceeded;
    if (parser.positionalArguments().isEmpty())
        throw UsageError{"No text to speak."};
    // Words given without quotes are joined by single spaces, so `say Hello World` and `say "Hello
    // World"` speak the same text.
    const std::string text = parser.positionalArguments().join(' ').toStdString();
    settingsSourceOf(parser, options);

    ConsoleMessageBox messages(stderr);
    VoiceSetup voice(messages);
    UserChoices choices;
    SubstitutionSet rules(perl, messages);
    // Nothing here needs the drive, but its files must still not count as
    // the user's settings and rules.
    HeldMessages quiet;
    // Left empty if no drive is found. The search reports to `quiet`, as a missing drive is no
    // trouble to someone who only wants to hear a text.
    choices.driveRoot = locateSystemDevice(quiet).root;
    // Shown before the start, so the user learns which settings were meant even if the voice or
    // the rules then fail.
    if (parser.isSet(options.verbose))
        messages.show(settingsUsedText(settingsSourceOf(parser, options).file), MB_ICONINFORMATION);
    if (!startVoiceAndRules(parser, options, voice, choices, rules, perl, messages))
        return ConsoleCommands::kFailed;
    // Rewritten once: the text printed is the very text spoken. It is flushed first, so it can be
    // read while the voice is still speaking.
    const std::string spoken = choices.applyRules(rules, text);
    std::printf("%s\n", printableText(spoken, LineEnds::Kept).c_str());
    std::fflush(stdout);
    return SUCCEEDED(voice.speech().SpeakAndWait(spoken)) ? ConsoleCommands::kSucceeded
                                                          : ConsoleCommands::kFailed;
}

// voices and formats: lists, one entry a line, on standard output.
int list(const QStringList& arguments, const QString& command) {
    QCommandLineParser parser;
    // A command other than "voices" is treated as formats. run has dealt with the other commands
    // before it calls this.
    const bool voices = command == "voices";
    makeParser(parser, voices ? "Lists the voices, by the names --voice and the Voice setting "
                                "accept (--voice also takes any word of a name that only one "
                                "voice has)."
                              : "Lists the audio formats: each format's code and the text "
                                "--format and the Format setting accept (a beginning only one "
                                "format has will do). \"(default)\" marks the one a pass uses without --format "
                                "or a Format setting.");
    if (helpPrinted(parser, arguments, command, "[options]"))
        return ConsoleCommands::kSucceeded;
    refuseArguments(parser);
    ConsoleMessageBox messages(stderr);
    VoiceSetup voice(messages);
    // The formats need the voice too, because the default that gets marked comes from it.
    if (!voiceCreated(voice, messages))
        return ConsoleCommands::kFailed;
    if (!voices) {
        // Fresh choices with the voice's defaults and no settings file, so the mark shows what a
        // pass falls back on, not what quorvane.ini chooses.
        UserChoices defaults;
        voice.fillDefaults(defaults);
        for (const auto& row : AudioFormatTable::rows()) {
            const std::string label(row.label);
            std::printf("%2d  %s%s\n", row.code, label.c_str(),
                        label == defaults.format ? "  (default)" : "");
        }
        return ConsoleCommands::kSucceeded;
    }
    for (const std::string& name : voice.voiceNames())
        std::printf("%s\n", printableText(name, LineEnds::Escaped).c_str());
    return ConsoleCommands::kSucceeded;
}

} // namespace

// To be asked before run, which does not check the word itself and hands one it does not know to
// list.
bool ConsoleCommands::isCommand(const QString& word) {
    return CommandLine::commandNames().contains(word);
}

int ConsoleCommands::run(const QStringList& arguments, PerlEvaluator& perl) {
    // value() gives an empty string when there is no second argument, where an index would be out
    // of range.
    const QString command = arguments.value(1);
    // Outside the try block, since ConsoleNames::run catches its own UsageError and takes the
    // arguments unshortened.
    if (command == "names")
        return ConsoleNames::run(arguments, perl);
    // The parsers see "quorvane <command>" as the program and the rest as its line.
    QStringList line = arguments.mid(2);
    // {"quorvane", "say", "--rate", "3", "Hi"} becomes {"quorvane say", "--rate", "3", "Hi"}. Qt
    // skips the first entry as the program's name, so the command is not mistaken for a positional
    // argument.
    line.prepend(arguments.value(0) + " " + command);
    try {
        if (command == "generate")
            return generate(line, perl);
        if (command == "say")
            return say(line, perl);
        return list(line, command);
    } catch (const UsageError& error) {
        // Puts what was already printed ahead of the error when both streams go to the same place.
        std::fflush(stdout);
        print(stderr, "quorvane " + command + ": " + error.text + "\nTry 'quorvane " + command +
                          " --help'.\n");
        return kUsageError;
    }
}

} // namespace quorvane
