#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace quorvane {

// Keeps many short texts in a few large blocks, so that a list of a hundred
// thousand names costs their bytes and not a heap object each. A text
// stays where it was put until the arena goes, so views of it stay valid
// while more are added.
class TextArena {
public:
    std::string_view add(std::string_view text) {
        if (text.empty())
            return {};
        if (text.size() > kBlockSize - m_used) {
            // A text longer than a block gets a block of its own.
            m_blocks.push_back(std::make_unique<char[]>(std::max(kBlockSize, text.size())));
            m_used = 0;
        }
        char* place = m_blocks.back().get() + m_used;
        std::memcpy(place, text.data(), text.size());
        m_used = text.size() >= kBlockSize ? kBlockSize : m_used + text.size();
        m_bytes += text.size();
        return {place, text.size()};
    }

    // The bytes held, for the benchmark's figures.
    std::size_t bytes() const { return m_bytes; }

private:
    static constexpr std::size_t kBlockSize = std::size_t{1} << 16;

    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_used = kBlockSize; // the first add() starts a block
    std::size_t m_bytes = 0;
};

} // namespace quorvane
