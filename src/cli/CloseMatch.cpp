#include "CloseMatch.h"

#include <algorithm>
#include <vector>

namespace quorvane {
namespace {

// Letters left out, added or changed, and two neighbours swapped, each count one.
int slipsBetween(const QString& a, const QString& b) {
    const qsizetype n = a.size(), m = b.size();
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
    for (qsizetype i = 0; i <= n; ++i)
        d[i][0] = static_cast<int>(i);
    for (qsizetype j = 0; j <= m; ++j)
        d[0][j] = static_cast<int>(j);
    for (qsizetype i = 1; i <= n; ++i)
        for (qsizetype j = 1; j <= m; ++j) {
            const int change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[n][m];
}

} // namespace

QString closeMatch(const QString& typed, const QStringList& known) {
    // Long input is not a typo of a short word, and comparing it costs.
    constexpr qsizetype kLongestCompared = 64;
    if (typed.isEmpty() || typed.size() > kLongestCompared)
        return {};
    const QString lower = typed.toLower();
    QStringList begun;
    for (const QString& word : known)
        if (word.startsWith(lower))
            begun << word;
    if (begun.size() == 1)
        return begun.first();
    // One slip in a short word, two in a longer one.
    const int allowed = lower.size() <= 6 ? 1 : 2;
    int best = allowed + 1;
    QStringList closest;
    for (const QString& word : known) {
        const int slips = slipsBetween(lower, word);
        if (slips < best) {
            best = slips;
            closest = {word};
        } else if (slips == best && slips <= allowed) {
            closest << word;
        }
    }
    return closest.size() == 1 ? closest.first() : QString();
}

} // namespace quorvane
