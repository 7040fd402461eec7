// Every test program words its counts as the program does in English, from
// the built English plural catalogue ("1 prompt", "2 prompts"), whatever the
// language of the machine it runs on: the tests assert English texts.
#include "language/ProgramLanguage.h"

#include <memory>

namespace {

const bool englishPlurals = [] {
    quorvane::ProgramLanguage::use(
        std::make_unique<quorvane::ProgramLanguage>(QUORVANE_BUILT_TRANSLATIONS, std::vector<std::string>{}));
    return true;
}();

} // namespace
