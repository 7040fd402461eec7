#include "ConsoleMessageBox.h"

#include "common/PrintableText.h"
#include "common/Translation.h"

namespace quorvane {
namespace {

// The system's texts of the window are Windows' words; a terminal user
// knows the Linux ones. Both are looked for and said in the user's language.
void sayTheLinuxWay(std::string& lines) {
    const std::string windows = translated("SpeechErrors", "The media is write protected.");
    const std::string linuxWords = translated("ConsoleMessageBox", "Read-only file system");
    for (auto at = lines.find(windows); at != std::string::npos;
         at = lines.find(windows, at + linuxWords.size()))
        lines.replace(at, windows.size(), linuxWords);
}

} // namespace

MessageAnswer ConsoleMessageBox::show(const std::string& text, unsigned, const std::string&) {
    if (m_beforeMessage)
        m_beforeMessage();
    // The boxes' texts end some lines with CR LF; a terminal or a log file
    // wants one plain line end.
    std::string lines;
    for (const char c : text)
        if (c != '\r')
            lines.push_back(c);
    while (!lines.empty() && lines.back() == '\n')
        lines.pop_back();
    sayTheLinuxWay(lines);
    // A message quotes names and rules, which may hold a terminal's
    // control sequences.
    std::fprintf(m_out, "%s\n", printableText(lines, LineEnds::Kept).c_str());
    std::fflush(m_out);
    return MessageAnswer::Ok;
}

} // namespace quorvane
