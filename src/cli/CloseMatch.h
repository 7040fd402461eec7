#pragma once

#include <QString>
#include <QStringList>

namespace quorvane {

// The one word of `known` that `typed` was most likely meant to be: a word
// that `typed` begins, or one a slip or two of the keyboard away (letters
// left out, added, changed or swapped). Empty when none or more than one
// is that close.
QString closeMatch(const QString& typed, const QStringList& known);

// " (did you mean 'WORD'?)" for a word of `known` close to `typed`, else
// empty; `shownBefore` goes before the word shown ("--" for an option).
QString didYouMean(const QString& typed, const QStringList& known, const QString& shownBefore = {});

// "Unknown option '--al' (did you mean '--all'?)." for the option `unknown`
// that QCommandLineParser names without its dashes: it is quoted as the user
// typed it in `arguments` ("--al", "-al", "--al=x" as "--al").
QString unknownOptionText(const QString& unknown, const QStringList& arguments,
                          const QStringList& known);

} // namespace quorvane
