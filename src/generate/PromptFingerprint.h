#pragma once

#include "RenderJob.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvane {

// Goes up by one whenever a change of the program makes the same text with
// the same settings sound different (a new engine version handled, another
// resampler setting): every prompt made before then counts as changed.
inline constexpr int kRenderVersion = 1;

// A short digest (16 hex digits) of everything that decides how a prompt
// sounds: the text handed to the engine after the rules, every field of the
// render settings, and kRenderVersion. Two prompts with the same
// fingerprint are the same sound; any change of the voice, rate, volume,
// format or processing changes it.
std::string promptFingerprint(std::string_view text, const RenderSettings& settings);

// The settings a prompt record keeps beside the text and the voice, so that
// a changed prompt can say what differs: "rate=-2 volume=80 format=22 trim=1
// loudness=-16" (the format as its code, "none" without one; the loudness
// only with trim=1).
std::string recordedSettingsText(const RenderSettings& settings);
// The key=value pairs of such a text, in order; words without '=' are left out.
std::vector<std::pair<std::string, std::string>> recordedSettingsOf(std::string_view text);

} // namespace quorvane
