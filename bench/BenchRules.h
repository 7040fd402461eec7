#pragma once

#include <string>
#include <vector>

namespace quorvane {

// Twenty rules of the kinds a user writes for a music catalogue: the rule
// set the benchmarks time, so that their figures can be compared.
inline const std::vector<std::string> kBenchRules = {
    R"(s/&/ and /g)",
    R"(s/\bfeat\.?\s/featuring /gi)",
    R"(s/\s*\[Explicit\]//i)",
    R"(s/\bVol\.\s*/Volume /g)",
    R"(s/#(\d+)/number $1/g)",
    R"(s/\bft\.\s/featuring /gi)",
    R"(s/\s*\((?:Remastered|Remaster)(?: \d{4})?\)//i)",
    R"(s/\bPt\.\s*/Part /g)",
    R"(s/\bNo\.\s*(\d+)/Number $1/g)",
    R"(s/\bDr\.\s/Doctor /g)",
    R"(s/\bSt\.\s/Saint /g)",
    R"(s/\bMr\.\s/Mister /g)",
    R"(s/\s+-\s+/, /g)",
    R"(s/_/ /g)",
    R"(s/\+/ plus /g)",
    R"(s{\bw/\s*}{with }gi)",
    R"(s/\bDJ\b/D J/g)",
    R"(s/(\d+)%/$1 percent/g)",
    R"(s/\s{2,}/ /g)",
    R"(s/^\s+|\s+$//g)",
};

} // namespace quorvane
