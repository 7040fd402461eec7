#include "PrefixSearch.h"

#include "common/Characters.h"

namespace quorvane {
namespace {

// Lower-cases ASCII letters and the Latin-1 capitals U+00C0..U+00DE (but
// not U+00D7, the multiplication sign). Both keep their UTF-8 length, so a
// folded prefix is the prefix of the folded text.
std::string foldCase(const std::string& text) {
    std::string folded = text;
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const auto byte = static_cast<unsigned char>(folded[i]);
        folded[i] = asciiLower(folded[i]);
        if (byte == 0xC3 && i + 1 < folded.size()) {
            const auto next = static_cast<unsigned char>(folded[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97)
                folded[i + 1] = static_cast<char>(next + 0x20);
            ++i;
        }
    }
    return folded;
}

} // namespace

int selectByPrefix(const std::vector<std::string>& items, const std::string& text, int current) {
    if (text.empty() || items.empty())
        return current;
    const std::string wanted = foldCase(text);
    const int count = static_cast<int>(items.size());
    for (int step = 1; step <= count; ++step) {
        const int index = step % count; // 1, 2, ..., last, then 0
        if (foldCase(items[index]).starts_with(wanted))
            return index;
    }
    return current;
}

} // namespace quorvane
