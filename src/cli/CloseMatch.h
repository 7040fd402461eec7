#pragma once

#include <QString>
#include <QStringList>

namespace quorvane {

// The one word of `known` that `typed` was most likely meant to be: a word
// that `typed` begins, or one a slip or two of the keyboard away (letters
// left out, added, changed or swapped). Empty when none or more than one
// is that close.
QString closeMatch(const QString& typed, const QStringList& known);

} // namespace quorvane
