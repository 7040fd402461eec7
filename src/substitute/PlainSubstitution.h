#pragma once

#include <string_view>

namespace quorvane {

// True when `rule` is one s/PATTERN/REPLACEMENT/FLAGS and nothing else, with
// no code in it: a single-character delimiter, no /e or /o, no code blocks,
// and no interpolation beyond a match's own captures ($1, ${1}, $&) in the
// replacement. Compiling such a rule runs nothing, and what it does depends
// only on $string, so it may be compiled again beside its neighbours to run
// without a subroutine call of its own. Anything this cannot vouch for is
// answered false.
bool isPlainSubstitution(std::string_view rule);

} // namespace quorvane
