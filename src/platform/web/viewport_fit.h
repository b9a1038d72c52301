#pragma once

namespace platform::web {

/// The canvas's drawing buffer for its size on the page: CSS pixels times the device's pixel
/// ratio, so that one buffer pixel is one screen pixel and the picture is sharp.
struct ViewportFit {
    int width = 1;
    int height = 1;
    /// 160 per CSS pixel ratio, as a phone's density class counts it.
    float dpi = 160.0f;
};

ViewportFit FitViewport(double cssWidth, double cssHeight, double devicePixelRatio);

}  // namespace platform::web
