#pragma once

#include "ResultCodes.h"
#include "StreamFormat.h"

#include <array>
#include <optional>
#include <string_view>

namespace quorvane {

// The 36 PCM formats offered in the Format list, in code order: row i holds
// code i + 4. Codes follow the classic SPSTREAMFORMAT numbering.
class AudioFormatTable {
public:
    struct Row {
        std::string_view label;
        int code;
    };

    static constexpr int kRowCount = 36;
    static constexpr int kFirstCode = 4;
    static constexpr int kLastCode = 39;

    static const std::array<Row, kRowCount>& rows();
    static const Row& row(int index) { return rows().at(static_cast<std::size_t>(index)); }

    // The row that holds `code`; none for codes outside 4..39.
    static std::optional<int> rowOfCode(int code);
};

// Fills `format` for `code`: PCM for 4..39, the empty format for 0, text for 1.
// Any other code leaves the empty format and answers E_INVALIDARG.
HRESULT FormatFromCode(int code, StreamFormat& format);

// The code of a format; 2 for an unknown format id, 3 for a wave description
// that matches no code.
int CodeFromFormat(const StreamFormat& format);

} // namespace quorvane
