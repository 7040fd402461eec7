#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace quorvane {

// The text last queued for each file of a pass, for the files seen most
// recently: names that recur (artists, albums, genres) stay, while the
// stream of one-off track titles passes through, so memory stays flat
// however long the database. Forgetting a file costs at most one rendering
// again, of the same text, or of a newer one, which is right to win anyway.
class RecentRenders {
public:
    explicit RecentRenders(std::size_t capacity) : m_capacity(capacity) {}

    bool contains(const std::string& file) const { return m_index.count(file) > 0; }

    // Records `text` for `file`; false when it was already the file's text.
    bool remember(const std::string& file, const std::string& text) {
        if (const auto found = m_index.find(file); found != m_index.end()) {
            m_order.splice(m_order.begin(), m_order, found->second);
            if (found->second->second == text)
                return false;
            found->second->second = text;
            return true;
        }
        m_order.emplace_front(file, text);
        m_index.emplace(file, m_order.begin());
        if (m_order.size() > m_capacity) {
            m_index.erase(m_order.back().first);
            m_order.pop_back();
        }
        return true;
    }

private:
    std::size_t m_capacity;
    std::list<std::pair<std::string, std::string>> m_order; // most recent first
    std::unordered_map<std::string, std::list<std::pair<std::string, std::string>>::iterator>
        m_index;
};

} // namespace quorvane
