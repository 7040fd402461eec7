/*
 * Keeps one terminal line current by returning to its start, writing the new text and erasing what
 * is left of the old. m_shown tells whether a line is there to erase, so a second clear in a row
 * writes nothing.
 */
#include "ConsoleProgress.h"

#include "model/UserTexts.h"
#include "generate/GenerationRun.h"

namespace quorvane {
namespace {

// Often enough to look alive, rarely enough not to slow a fast pass.
constexpr auto kInterval = std::chrono::milliseconds(100);
constexpr const char* kEraseToEnd = "\033[K";

} // namespace

std::string ConsoleProgress::lineFor(const GenerationRun& run) {
    return passCountText(run) + ", " + passStageText(run);
}

void ConsoleProgress::show(const GenerationRun& run, bool now) {
    if (!m_enabled)
        return;
    const auto time = std::chrono::steady_clock::now();
    // With m_shown false the first draw, or the first after a clear, does not wait. Otherwise a
    // call 40 ms after the last draw is dropped and one at 100 ms draws.
    if (!now && m_shown && time - m_lastShown < kInterval)
        return;
    m_lastShown = time;
    m_shown = true;
    std::fprintf(m_out, "\r%s%s", lineFor(run).c_str(), kEraseToEnd);
    std::fflush(m_out);
}

void ConsoleProgress::nameFailed(const std::string& name, const std::filesystem::path& file,
                                 const std::string& reason) {
    if (m_failures)
        m_failures->show(failedNameText({name, file.string(), reason}), MB_ICONWARNING);
}

void ConsoleProgress::clear() {
    if (!m_enabled || !m_shown)
        return;
    std::fprintf(m_out, "\r%s", kEraseToEnd);
    std::fflush(m_out);
    m_shown = false;
}

} // namespace quorvane
