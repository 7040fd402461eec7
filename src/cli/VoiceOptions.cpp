/*
 * Turns the voice, sound and rule options of a command line into the settings a voice speaks with.
 * The work has two steps: read() checks the line and gathers what was asked, without touching any
 * UserChoices; start() then lays the voice's defaults, the settings file and the asked values over
 * one another, applies the result to the voice and loads the rules. A name that fits nothing or
 * fits several entries ends as a UsageError thrown from read(). Both steps need the same
 * VoiceSetup, already created, because an asked voice travels between them as its row in that
 * setup's list.
 */
#include "VoiceOptions.h"

#include "ConsoleRules.h"
#include "model/SettingsKeys.h"
#include "model/UserChoices.h"
#include "model/UserTexts.h"
#include "model/VoiceSetup.h"
#include "common/MessageBox.h"
#include "speech/AudioFormatTable.h"
#include "speech/PromptLeveller.h"
#include "common/Translation.h"

#include <QRegularExpression>

namespace quorvane {
namespace {

QString fromText(const std::string& text) {
    return QString::fromStdString(text);
}

// What --format and --voice choose from, for the text that says a name fits several.
enum class Choosing { Formats, Voices };

// The one entry of `names` that `asked` names, by the first of `tries`
// (each the entries one way of matching finds) that finds any; -1 when none
// does. Several at one step are refused with their names, since taking the
// first would choose for the user without a word.
int onlyMatch(const QList<QList<int>>& tries, const std::vector<std::string>& names,
              const QString& asked, Choosing what) {
    // The order of `tries` is the order of preference: a looser way of matching counts only when
    // the stricter ones before it found nothing. With the entries "Anna" and "Anna Maria", "anna"
    // picks the first by its whole text and never gets to the step where both would fit.
    for (const QList<int>& found : tries) {
        if (found.size() == 1)
            return found.first();
        if (found.size() > 1) {
            std::string list;
            for (const int index : found)
                list += "\n  " + names[static_cast<std::size_t>(index)];
            const std::string text =
                what == Choosing::Formats
                    ? translated("VoiceOptions",
                                 "'%1' names %2 audio formats; give more of the name:%3")
                    : translated("VoiceOptions", "'%1' names %2 voices; give more of the name:%3");
            throw UsageError{fromText(
                filledIn(text, {asked.toStdString(), std::to_string(found.size()), list}))};
        }
    }
    // Not an error here: each caller words its own refusal for a name that fits nothing.
    return -1;
}

// The entries of `names` that `matches` accepts.
template <typename Matches>
QList<int> matching(const std::vector<std::string>& names, Matches&& matches) {
    // The rows are collected in list order, and the predicate also gets the row, so that it can
    // look into a second list kept in step with `names`.
    QList<int> found;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (matches(QString::fromStdString(names[i]), i))
            found << static_cast<int>(i);
    return found;
}

// The Format list's text for --format: a code, the whole text of an item,
// or the one item whose text begins with it.
std::string formatText(const QString& asked) {
    // A text that is wholly a number is taken as a code and is never tried against the item texts;
    // "22" is a code, while "22 k" is matched as the beginning of an item.
    bool isCode = false;
    const int code = asked.toInt(&isCode);
    const auto names = VoiceSetup::formatNames();
    // Both branches leave -1 when nothing fits, so one refusal below serves codes and texts alike.
    // A row found by code is used as an index into `names`, so the format table and the list must
    // keep the same order.
    int row = -1;
    if (isCode)
        row = AudioFormatTable::rowOfCode(code).value_or(-1);
    else
        row = onlyMatch({matching(names,
                                  [&](const QString& name, std::size_t) {
                                      return name.compare(asked, Qt::CaseInsensitive) == 0;
                                  }),
                         matching(names,
                                  [&](const QString& name, std::size_t) {
                                      return name.startsWith(asked, Qt::CaseInsensitive);
                                  })},
                        names, asked, Choosing::Formats);
    if (row < 0)
        throw UsageError{fromText(
            filledIn(translated("VoiceOptions", "No audio format is '%1'. See 'quorvane formats'."),
                     {asked.toStdString()}))};
    // The item's whole text is returned, whatever short form or code was given, since the choices
    // hold the format as that text.
    return names[static_cast<std::size_t>(row)];
}

// The words of a voice's name: "English (America), female slt" has
// "English", "America", "female" and "slt".
QStringList wordsOf(const QString& name) {
    // Digits and underscores belong to a word, so "cmu_us_slt" stays one word, while spaces,
    // brackets, commas and hyphens separate. SkipEmptyParts drops the empty piece that a closing
    // bracket at the end of a name would leave.
    static const QRegularExpression separators("[^\\w]+");
    return name.split(separators, Qt::SkipEmptyParts);
}

// The voice --voice names: its whole name, else the one voice whose name
// begins with it, else the one whose name ends with it as whole words, else the
// one with it as a word of its name or its engine's ("slt", "Festival").
int voiceFor(const VoiceSetup& voice, const QString& asked) {
    const auto& names = voice.voiceNames();
    const auto engines = voice.engineNames();
    const auto sameText = [&](const QString& text) {
        return text.compare(asked, Qt::CaseInsensitive) == 0;
    };
    // The four ways run from strict to loose. The ending is tried apart from the single words
    // because it may span several of them: "female slt" can match as an ending but never as one
    // word.
    const int found = onlyMatch(
        {matching(names, [&](const QString& name, std::size_t) { return sameText(name); }),
         matching(names, [&](const QString& name,
                             std::size_t) { return name.startsWith(asked, Qt::CaseInsensitive); }),
         matching(names,
                  [&](const QString& name, std::size_t) {
                      // The position of the character just before the ending. For "English
                      // (America), female slt" and "slt" it is 29 - 3 - 1 = 25, the space, so the
                      // name fits; for a name ending in "female" and the text "male" it is the "e"
                      // of "fe", a letter, so it does not.
                      const qsizetype before = name.size() - asked.size() - 1;
                      // The sign is tested first, because a text as long as the name or longer
                      // gives a negative position that must not be used as an index.
                      return before >= 0 && name.endsWith(asked, Qt::CaseInsensitive) &&
                             !name[before].isLetterOrNumber();
                  }),
         matching(names,
                  [&](const QString& name, std::size_t i) {
                      // Words are compared whole, so "male" does not find "female". An engine's
                      // name fits every voice of that engine, and is therefore refused as
                      // ambiguous unless the engine has just one. The engine list must run in step
                      // with the voice names, as `i` indexes both.
                      return wordsOf(name).contains(asked, Qt::CaseInsensitive) ||
                             sameText(QString::fromStdString(engines[i]));
                  })},
        names, asked, Choosing::Voices);
    if (found >= 0)
        return found;
    throw UsageError{
        fromText(filledIn(translated("VoiceOptions", "No voice is named '%1', nor has a name "
                                                     "beginning with it or a word like it. See "
                                                     "'quorvane voices'."),
                          {asked.toStdString()}))};
}

// "-14, -16, -20 or -23": the targets levelling offers.
std::string loudnessTargetsText() {
    std::string firsts;
    // Stops one short of the end, since the last target is joined with "or" below instead of a
    // comma.
    for (std::size_t i = 0; i + 1 < PromptLeveller::kLoudnessTargets.size(); ++i)
        firsts += (i == 0 ? "" : ", ") + std::to_string(PromptLeveller::kLoudnessTargets[i]);
    return filledIn(translated("VoiceOptions", "%1 or %2"),
                    {firsts, std::to_string(PromptLeveller::kLoudnessTargets.back())});
}

int loudnessTargetOf(const QString& text) {
    bool number = false;
    const int target = text.toInt(&number);
    // `number` is tested along with the value because a failed conversion yields 0. The text must
    // be a whole number equal to an offered target: nothing is rounded to the nearest one, and
    // "-16.0" is refused.
    for (const int offered : PromptLeveller::kLoudnessTargets)
        if (number && target == offered)
            return target;
    throw UsageError{
        fromText(filledIn(translated("VoiceOptions", "--loudness takes %1 (LUFS), not '%2'."),
                          {loudnessTargetsText(), text.toStdString()}))};
}

} // namespace

// Options given a value name at the end (FILE, NAME, N, FORMAT, LUFS) take a value; the others are
// plain switches. The limits in the help texts come from the same constants that read() checks
// against, so a changed range or target shows in both.
VoiceOptions::VoiceOptions()
    : rules("rules",
            fromText(translated("VoiceOptions",
                                "Rewrite names with the substitution rules of FILE (turns the "
                                "rules on). Default: RegExpFile and UseRegExp of quorvane.ini.")),
            "FILE"),
      noRules("no-rules", fromText(translated("VoiceOptions", "Use no substitution rules, "
                                                              "whatever quorvane.ini says."))),
      voice("voice",
            fromText(translated("VoiceOptions",
                                "The voice named NAME, whose name begins with NAME, or the one "
                                "voice with a word NAME in its name (slt, rms, Festival; case "
                                "does not matter; see 'quorvane voices'). Default: Voice of "
                                "quorvane.ini, else the first voice.")),
            "NAME"),
      rate("rate",
           fromText(filledIn(translated("VoiceOptions",
                                        "Speaking rate, %1 to %2. Default: Rate of quorvane.ini, "
                                        "else the voice's own."),
                             {std::to_string(kRateRange.low), std::to_string(kRateRange.high)})),
           "N"),
      volume("volume",
             fromText(filledIn(
                 translated("VoiceOptions", "Volume, %1 to %2. Default: Volume of quorvane.ini, "
                                            "else the voice's own."),
                 {std::to_string(kVolumeRange.low), std::to_string(kVolumeRange.high)})),
             "N"),
      format("format",
             fromText(translated("VoiceOptions",
                                 "The audio format: the whole text of a Format list item, a "
                                 "beginning only one item has, or its code (see 'quorvane "
                                 "formats'; case does not matter). Default: Format of "
                                 "quorvane.ini.")),
             "FORMAT"),
      trimAndLevel("trim-and-level",
                   fromText(translated("VoiceOptions",
                                       "Cut the silence before and after each name and bring "
                                       "every prompt to the same loudness, whatever the voice "
                                       "(the volume still applies). Default: TrimAndLevel of "
                                       "quorvane.ini."))),
      noTrimAndLevel("no-trim-and-level",
                     fromText(translated("VoiceOptions",
                                         "Leave the silence and the loudness as the voice makes "
                                         "them, whatever quorvane.ini says."))),
      loudness(
          "loudness",
          fromText(filledIn(
              translated("VoiceOptions", "The loudness --trim-and-level brings each prompt to, "
                                         "in LUFS: %1 (peaks are held at -1 dBFS by a "
                                         "limiter). Default: LoudnessTarget of quorvane.ini, "
                                         "else %2."),
              {loudnessTargetsText(), std::to_string(PromptLeveller::kDefaultTarget)})),
          "LUFS") {}

SettingsSource VoiceOptions::settingsSource(const QCommandLineParser& parser) const {
    return settingsSourceOf(parser, config, configHome);
}

// Throws UsageError for a value that cannot be used, before any choice has been changed. A field
// left empty means that the line did not ask, which start() must be able to tell from a value that
// was asked for.
VoiceOptions::Asked VoiceOptions::read(const QCommandLineParser& parser,
                                       const VoiceSetup& voiceSetup) const {
    Asked asked;
    asked.rules = ruleChoiceOf(parser, rules, noRules);
    // Kept as a row, not a name, so it holds only for this voice setup and its present list.
    if (parser.isSet(voice))
        asked.voice = voiceFor(voiceSetup, parser.value(voice));
    if (parser.isSet(rate))
        asked.rate = integerIn(parser, rate, kRateRange);
    if (parser.isSet(volume))
        asked.volume = integerIn(parser, volume, kVolumeRange);
    if (parser.isSet(format))
        asked.format = formatText(parser.value(format));
    refuseTogether(parser, trimAndLevel, noTrimAndLevel);
    // Three outcomes: true, false, or left empty when neither switch is given, so that the value
    // from the settings stands.
    if (parser.isSet(trimAndLevel) || parser.isSet(noTrimAndLevel))
        asked.trimAndLevel = parser.isSet(trimAndLevel);
    // Sets only the target; it does not turn levelling on.
    if (parser.isSet(loudness))
        asked.loudness = loudnessTargetOf(parser.value(loudness));
    return asked;
}

// Also used without a voice, when names are listed with none available, so nothing here may depend
// on a VoiceSetup.
void VoiceOptions::readSettings(const QCommandLineParser& parser, const RuleChoice& rules,
                                UserChoices& choices, MessageBox& messages) const {
    const SettingsSource source = settingsSource(parser);
    choices.readSettingsFile(source.file, source.named, messages,
                             translated("VoiceOptions", "Name it with --config to use it."));
    // Has to come after the settings file is read, since that can switch the rules on and name
    // their file. A rule file named on the line is the user's own choice and is not passed over.
    if (!rules.named() && choices.useRegExp)
        choices.passOverDriveRuleFile(
            messages, translated("VoiceOptions", "Name it with --rules to use it."));
    // Last, so that the rule options of the line win over what the settings file said.
    rules.applyTo(choices);
}

// Later layers overwrite earlier ones, so the order of the steps decides which value wins:
// defaults, then the settings file, then the line. The result is that of loading the rules; on
// false the voice has already been set up, but the caller must not go on.
bool VoiceOptions::start(const QCommandLineParser& parser, const Asked& asked,
                         VoiceSetup& voiceSetup, UserChoices& choices, SubstitutionSet& ruleSet,
                         PerlEvaluator& perl, MessageBox& messages) const {
    // Before the settings are read, so that a value the file does not give keeps the voice's
    // default.
    voiceSetup.fillDefaults(choices);
    readSettings(parser, asked.rules, choices, messages);
    if (asked.voice)
        choices.voice = voiceSetup.voiceNames()[static_cast<std::size_t>(*asked.voice)];
    // What counts is whether a value was asked for, not what it is: --no-trim-and-level gives
    // false, and that still replaces a true from the settings file.
    choices.rate = asked.rate.value_or(choices.rate);
    choices.volume = asked.volume.value_or(choices.volume);
    choices.format = asked.format.value_or(choices.format);
    choices.trimAndLevel = asked.trimAndLevel.value_or(choices.trimAndLevel);
    choices.loudnessTarget = asked.loudness.value_or(choices.loudnessTarget);
    // Needs the finished choices, so it follows the last override. The asked row goes along with
    // the name already stored in the choices; it is empty when --voice was not given.
    voiceSetup.apply(choices, asked.voice);
    return loadRules(choices, ruleSet, perl, messages);
}

// Shows the warning itself, so a caller that gets false only has to stop with its failure status.
bool voiceCreated(const VoiceSetup& voice, MessageBox& messages) {
    if (!voice.created())
        messages.show(ttsFailureText(), MB_ICONWARNING);
    return voice.created();
}

} // namespace quorvane
