#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"

namespace engine {

/// Labels drawn over everything for one frame: components add them after the updates, the
/// platform draws them after the canvases, and the next frame starts empty.
class ImmediateGui {
public:
    enum class Anchor { UpperLeft, UpperCenter };

    struct Label {
        // Screen pixels, origin at the top left, as immediate-mode GUIs measure.
        int x, y, width, height;
        std::string text;
        int fontSize;
        Color color;
        Anchor anchor;
    };

    void AddLabel(Label label) { labels_.push_back(std::move(label)); }
    const std::vector<Label>& GetLabels() const { return labels_; }
    void BeginFrame() { labels_.clear(); }

private:
    std::vector<Label> labels_;
};

}  // namespace engine
