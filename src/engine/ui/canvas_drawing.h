#pragma once

namespace engine {

class Canvas;
class DrawListWriter;
struct Screen;

/// Appends a sorting canvas's elements in hierarchy order, each graphic after its shadows, clipped
/// to the canvas's pixel rectangle. Fully transparent elements are skipped.
void AppendCanvas(Canvas& canvas, const Screen& screen, DrawListWriter& writer);

}  // namespace engine
