/*
 * Lets several label lookups act as one, and builds the pair that the program uses.
 */
#include "LabelSourceChain.h"

#include "BlkidLabelSource.h"
#include "UdevLabelSource.h"

namespace quorvane {

LabelSourceChain::LabelSourceChain(std::vector<std::unique_ptr<VolumeLabelSource>> sources)
    : m_sources(std::move(sources)) {}

std::optional<std::string> LabelSourceChain::label(const MountEntry& entry) {
    for (const auto& source : m_sources) {
        // An empty string counts as found too; only nullopt passes the question on to the next
        // source.
        if (auto found = source->label(entry))
            return found;
    }
    return std::nullopt;
}

std::unique_ptr<VolumeLabelSource> makeSystemLabelSource() {
    std::vector<std::unique_ptr<VolumeLabelSource>> sources;
    sources.push_back(std::make_unique<UdevLabelSource>());
    sources.push_back(std::make_unique<BlkidLabelSource>());
    return std::make_unique<LabelSourceChain>(std::move(sources));
}

} // namespace quorvane
