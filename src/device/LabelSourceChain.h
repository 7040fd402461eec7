#pragma once

#include "VolumeLabelSource.h"

#include <memory>
#include <vector>

namespace quorvane {

// Asks its sources in turn; the first one that knows the label answers.
class LabelSourceChain : public VolumeLabelSource {
public:
    explicit LabelSourceChain(std::vector<std::unique_ptr<VolumeLabelSource>> sources);

    std::optional<std::string> label(const MountEntry& entry) override;

private:
    std::vector<std::unique_ptr<VolumeLabelSource>> m_sources;
};

} // namespace quorvane
