#include "platform/web/viewport_fit.h"

#include <algorithm>
#include <cmath>

namespace platform::web {

namespace {
// A buffer above this many pixels a side is refused by some phones' WebGL.
constexpr int kMaxSide = 4096;
}  // namespace

ViewportFit FitViewport(double cssWidth, double cssHeight, double devicePixelRatio) {
    double ratio =
        std::isfinite(devicePixelRatio) && devicePixelRatio > 0.0 ? devicePixelRatio : 1.0;
    auto side = [ratio](double css) {
        if (!std::isfinite(css) || css < 1.0) css = 1.0;
        return std::clamp(static_cast<int>(std::lround(css * ratio)), 1, kMaxSide);
    };
    ViewportFit fit;
    fit.width = side(cssWidth);
    fit.height = side(cssHeight);
    fit.dpi = static_cast<float>(160.0 * ratio);
    return fit;
}

}  // namespace platform::web
