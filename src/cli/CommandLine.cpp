#include "CommandLine.h"

#include "CliCommands.h"
#include "CloseMatch.h"
#include "CommandOptions.h"
#include "model/ProgramInfo.h"
#include "model/SettingsLocation.h"
#include "common/Translation.h"

#include <cstdlib>
#include <optional>

namespace quorvane {
namespace {

// Qt's window-system options, which QApplication takes off the line itself;
// Qt accepts them with one dash or two, and those with a value also as
// -name=value.
const QStringList kQtOptionsWithValue = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "title",         "name",
    "style",           "stylesheet",         "qmljsdebugger"};
const QStringList kQtOptionsAlone = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

QString optionName(const QString& argument) {
    QString name = argument.mid(argument.startsWith("--") ? 2 : 1);
    return name.left(name.indexOf('='));
}

bool platformNamedIn(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (arguments[i].startsWith('-') && optionName(arguments[i]) == "platform")
            return true;
    return false;
}

bool variableSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// The line without Qt's window-system options.
QStringList withoutQtOptions(const QStringList& arguments) {
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (i == 0 || !argument.startsWith('-') || argument == "--") {
            kept << argument;
            continue;
        }
        const QString name = optionName(argument);
        if (kQtOptionsAlone.contains(name))
            continue;
        if (kQtOptionsWithValue.contains(name)) {
            if (!argument.contains('='))
                ++i; // its value
            continue;
        }
        kept << argument;
    }
    return kept;
}

QString fromText(const std::string& text) {
    return QString::fromStdString(text);
}

// "The commands work without one": the end of every text on a missing display.
std::string commandsNeedNoDisplayText() {
    return translated("CommandLine", "The commands work without one: see 'quorvane --help'.");
}

} // namespace

CommandLine::CommandLine()
    : m_help(helpOption()),
      m_version({"v", "version"},
                fromText(translated("CommandLine", "Show the version and the licence, and exit."))),
      m_check("check",
              fromText(translated(
                  "CommandLine",
                  "Check this installation: show where the example files are, how many voices "
                  "each speech engine offers, whether the pronouncing dictionary (festlex-cmu) is "
                  "installed and whether the Perl interpreter runs, then exit (status 1 when "
                  "something is missing)."))),
      m_config(configOption()), m_configHome(configHomeOption()) {
    m_parser.setApplicationDescription(fromText(
        filledIn(translated("CommandLine",
                            "Makes the spoken-name prompts of a PhatNoise DMS car music player's "
                            "drive.\nWithout options it opens the main window.\n\nCommands, for "
                            "scripts and terminals (see 'quorvane COMMAND --help'):\n%1\n%2"),
                 {CliCommands::helpText().toStdString(), exitStatusText().toStdString()})));
    m_parser.addOptions({m_help, m_version, m_check, m_config, m_configHome});
}

CommandLine::Request CommandLine::parse(const QStringList& arguments) {
    m_error.clear();
    m_platformNamed = platformNamedIn(arguments);
    const QStringList line = withoutQtOptions(arguments);
    const bool parsed = m_parser.parse(line);
    if (m_parser.isSet(m_help))
        return Request::Help;
    if (m_parser.isSet(m_version))
        return Request::Version;
    if (m_parser.isSet(m_check))
        return Request::Check;
    // A mistaken command comes first: the options after it were meant for it.
    const QStringList words = m_parser.positionalArguments();
    if (line.size() > 1 && !line[1].startsWith('-')) {
        const QString command = closeMatch(line[1], CliCommands::names());
        m_error = command.isEmpty()
                      ? unexpectedArgumentText(line[1])
                      : fromText(filledIn(
                            translated("CommandLine", "Unknown command '%1' (did you mean '%2'?)."),
                            {line[1].toStdString(), command.toStdString()}));
        return Request::UsageError;
    }
    m_error = unknownOptionText(m_parser, arguments,
                                {m_help, m_version, m_check, m_config, m_configHome});
    if (!m_error.isEmpty())
        return Request::UsageError;
    if (!parsed) {
        m_error = m_parser.errorText();
        return Request::UsageError;
    }
    if (!words.isEmpty()) {
        m_error = unexpectedArgumentText(words.first());
        return Request::UsageError;
    }
    if (m_parser.isSet(m_config) && m_parser.isSet(m_configHome)) {
        m_error = contradictionText(m_config, m_configHome);
        return Request::UsageError;
    }
    return Request::Window;
}

QString CommandLine::helpText() const {
    return m_parser.helpText();
}

QString CommandLine::errorText() const {
    return fromText(
        filledIn(translated("CommandLine", "%1\nTry 'quorvane --help'."), {m_error.toStdString()}));
}

std::filesystem::path CommandLine::settingsFile() const {
    std::optional<std::filesystem::path> named;
    if (settingsNamed())
        named = m_parser.value(m_config).toStdString();
    return SettingsLocation::settingsFile(named, m_parser.isSet(m_configHome));
}

bool CommandLine::settingsNamed() const {
    return m_parser.isSet(m_config);
}

bool CommandLine::windowCanShow() const {
    return platformNamed() || variableSet("DISPLAY") || variableSet("WAYLAND_DISPLAY");
}

bool CommandLine::platformNamed() const {
    return m_platformNamed || variableSet("QT_QPA_PLATFORM");
}

QString CommandLine::noDisplayText() {
    return fromText(translated("CommandLine",
                               "The window needs a graphical session, and none was found "
                               "(DISPLAY and WAYLAND_DISPLAY are not set).") +
                    "\n" + commandsNeedNoDisplayText());
}

QString CommandLine::unreachableDisplayText(const QString& named) {
    return fromText(
        filledIn(translated("CommandLine", "The window needs a graphical session, and the display "
                                           "named could not be reached (%1): no display server "
                                           "answers there."),
                 {named.toStdString()}) +
        "\n" + commandsNeedNoDisplayText());
}

QString CommandLine::versionText() {
    // The program's name and version are no words to translate.
    return QString("Quorvane %1\n%2").arg(QUORVANE_VERSION, kLicenceStatement);
}

} // namespace quorvane
