/*
 * Declares the program's window-mode options and sorts a command line into one Request. parse()
 * must come first, because errorText() reads the state it leaves in m_parser. The commands such as
 * generate appear here only in the help text; a word left over on the line counts as a usage
 * error.
 */
#include "CommandLine.h"

#include "ProgramInfo.h"

namespace quorvane {

CommandLine::CommandLine()
    : m_help({"h", "help"}, "Show this help and exit."),
      m_version({"v", "version"}, "Show the version and the licence, and exit."),
      m_check("check", "Check this installation: show where the example files are, how many "
                       "voices each speech engine offers and whether the Perl interpreter runs, "
                       "then exit (status 1 when something is missing).") {
    m_parser.setApplicationDescription(
        "Makes the spoken-name prompts of a PhatNoise DMS car music player's drive.\n"
        "Without options it opens the main window.\n\n"
        "Commands, for scripts and terminals (see 'quorvane COMMAND --help'):\n"
        "  generate  make the prompts in one pass, as the Go button does\n"
        "  say       speak a text through the rules, as the Sample button does\n"
        "  names     list every name a pass would hand over, before and after the rules\n"
        "  voices    list the voices --voice accepts\n"
        "  formats   list the audio formats --format accepts");
    m_parser.addOption(m_help);
    m_parser.addOption(m_version);
    m_parser.addOption(m_check);
}

CommandLine::Request CommandLine::parse(const QStringList& arguments) {
    // The parser's result is kept rather than acted on at once, because the three options below
    // are looked at first: "--help --bogus" still answers Help.
    const bool parsed = m_parser.parse(arguments);
    if (m_parser.isSet(m_help))
        return Request::Help;
    if (m_parser.isSet(m_version))
        return Request::Version;
    if (m_parser.isSet(m_check))
        return Request::Check;
    if (!parsed || !m_parser.positionalArguments().isEmpty())
        return Request::UsageError;
    return Request::Window;
}

QString CommandLine::errorText() const {
    QString error = m_parser.errorText();
    // Qt sees no error in a stray word, so its text is empty then and the message is made here.
    // With several stray words only the first is named.
    if (error.isEmpty() && !m_parser.positionalArguments().isEmpty())
        error = "Unexpected argument '" + m_parser.positionalArguments().first() + "'.";
    return error + "\nTry 'quorvane --help'.";
}

QString CommandLine::versionText() {
    return QString("Quorvane %1\n%2").arg(QUORVANE_VERSION, kLicenceStatement);
}

} // namespace quorvane
