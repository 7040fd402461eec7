#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// What counts as markup in a text spoken with markup, the same for every
// engine: the tags of SSML elements ("<break time="1s"/>", "</prosody>"),
// comments ("<!-- ... -->"), processing instructions ("<?xml ...?>"), and
// XML's character references ("&amp;", "&lt;", "&gt;", "&quot;", "&apos;",
// "&#38;", "&#x26;"). Any other '<' or '&' is text and is spoken.

// The length of the markup at the start of `text` (which starts with '<'),
// or 0 when this '<' is text, as in "<Unknown Artist>" or "Rock < Roll".
std::size_t markupLength(std::string_view text);

// The length of the character reference at the start of `text` (which
// starts with '&'), with its character as UTF-8 in `decoded`; 0 (and
// `decoded` untouched) when this '&' is text.
std::size_t characterReferenceLength(std::string_view text, std::string& decoded);

// The element's name of a tag ("<Break time='1s'/>" and "</break>" are both
// "break"), lower case.
std::string elementName(std::string_view tag);

// Whether acting on `tag` would make an SSML reader read a file, load a URI
// or start a program. Such tags are never passed to an engine.
bool loadsResource(std::string_view tag);

// Prepares a text spoken with markup for an SSML reader: SSML tags pass
// through; any '<', '&' or '>' that is text is escaped, so a name such as
// "Rock & Roll" or "<Unknown>" is spoken rather than dropped or rejected.
// Comments, processing instructions and tags that load a resource are
// dropped, whatever is between such tags is kept. A <break> becomes
// <break time="Nms"/> with the length splitAtBreaks gives it (at most 10 s),
// so every engine pauses alike and no break lasts longer.
std::string prepareSsml(std::string_view text);

// Makes a text safe for an engine: bytes that are not UTF-8 are read as
// Windows-1252, and control characters other than tab and line breaks become
// spaces.
std::string cleanSpeechText(std::string_view text);

// A text spoken with markup, cut at its <break> tags into the text to speak
// and the pauses between them, for engines that make the pauses themselves.
// Pieces alternate: text, break, text, ... (a text piece may be empty). Other
// markup is removed unspoken and character references are decoded. A break
// lasts its time ("1s", "250ms", at most 10 s), else its strength's time
// (none 0, x-weak 100, weak 250, medium 500, strong 750, x-strong 1000 ms),
// else 500 ms.
struct MarkupPiece {
    std::string text; // spoken unless this is a break
    int silenceMs = 0;
    bool isBreak = false;
};
std::vector<MarkupPiece> splitAtBreaks(std::string_view markup);

// What an engine that makes its own pauses speaks: a text with markup cut
// at its breaks (splitAtBreaks), a plain text as one piece.
std::vector<MarkupPiece> speechPieces(std::string_view text, bool markup);

// ASCII stand-ins for the accented Latin letters (U+00C0..U+00FF) that
// English front ends drop or spell out ("Beyoncé", "Motörhead"):
// each becomes its plain letter, "ß" becomes "ss"; other text is kept.
std::string plainLatinLetters(std::string_view text);

} // namespace quorvane
