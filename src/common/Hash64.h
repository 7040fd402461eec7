#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane {

// 64-bit FNV-1a: the program's one digest, for names of files kept in the
// cache, prompt fingerprints and the content of prompt files. It tells
// apart what differs by accident (two texts, a user's file beside the
// program's own of the same size); it is no guard against forgery.
class Hash64 {
public:
    Hash64& add(std::string_view bytes) {
        for (const char c : bytes)
            addByte(static_cast<unsigned char>(c));
        return *this;
    }
    Hash64& addByte(unsigned char byte) {
        m_state ^= byte;
        m_state *= 0x100000001b3ULL;
        return *this;
    }
    std::uint64_t value() const { return m_state; }
    // Sixteen lowercase hex digits.
    std::string hex() const;

    static std::string hexOf(std::string_view bytes) { return Hash64().add(bytes).hex(); }

private:
    std::uint64_t m_state = 0xcbf29ce484222325ULL;
};

} // namespace quorvane
