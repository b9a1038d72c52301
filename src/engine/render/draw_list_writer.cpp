/*
 * Appends vertices, indices, texts and commands to a draw list under the current clip.
 * BeginGeometry either continues the last command or opens a new one, and the vertices and
 * triangles that follow go to it. Callers number vertices from 0, and the writer adds the base
 * offset to get positions in the shared array.
 */
#include "engine/render/draw_list_writer.h"

#include <utility>

namespace engine {

namespace {

// Clamping first keeps the result within 0 to 255; 0.5 gives 128.
uint8_t ToByte(float channel) {
    // Rounds half up without a library call: this runs for every vertex of every frame.
    return static_cast<uint8_t>(Clamp01(channel) * 255.0f + 0.5f);
}

bool SameClip(const PixelRect& x, const PixelRect& y) {
    return x.x == y.x && x.y == y.y && x.width == y.width && x.height == y.height;
}

}  // namespace

void DrawListWriter::AddClear(Color color) {
    DrawCommand command;
    command.type = DrawCommandType::Clear;
    command.clip = clip_;
    command.clearColor = color;
    list_.commands.push_back(command);
}

void DrawListWriter::BeginGeometry(const Sprite* texture, BlendMode blend) {
    // Set before the early return, so numbering restarts at 0 even when the geometry joins the
    // previous command.
    baseVertex_ = static_cast<int>(list_.vertices.size());
    if (!list_.commands.empty()) {
        const DrawCommand& last = list_.commands.back();
        // Only the last command is compared, since joining an earlier one would change the drawing
        // order.
        if (last.type == DrawCommandType::Geometry && last.texture == texture &&
            last.blend == blend && SameClip(last.clip, clip_)) {
            return;
        }
    }
    DrawCommand command;
    command.type = DrawCommandType::Geometry;
    command.clip = clip_;
    command.texture = texture;
    command.blend = blend;
    command.firstIndex = static_cast<int>(list_.indices.size());
    list_.commands.push_back(command);
}

void DrawListWriter::AddVertex(Vec2 position, Color color, Vec2 uv) {
    list_.vertices.push_back({position.x, position.y, ToByte(color.r), ToByte(color.g),
                              ToByte(color.b), ToByte(color.a), uv.x, uv.y});
}

void DrawListWriter::AddTriangle(int i0, int i1, int i2) {
    list_.indices.push_back(baseVertex_ + i0);
    list_.indices.push_back(baseVertex_ + i1);
    list_.indices.push_back(baseVertex_ + i2);
    // Counts towards the last command, so BeginGeometry must come first, with no clear or text
    // added in between.
    list_.commands.back().indexCount += 3;
}

void DrawListWriter::AddQuad(const Vec2 (&positions)[4], const Vec2 (&uvs)[4], Color color) {
    // Lets quads follow other vertices in the same geometry: after four of them, first is 4 and
    // the triangles are 4, 5, 6 and 4, 6, 7.
    int first = static_cast<int>(list_.vertices.size()) - baseVertex_;
    for (int i = 0; i < 4; ++i)
        AddVertex(positions[i], color, uvs[i]);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

void DrawListWriter::AddText(DrawText text) {
    DrawCommand command;
    command.type = DrawCommandType::Text;
    command.clip = clip_;
    // Taken before the push, when the size equals the new text's index.
    command.textIndex = static_cast<int>(list_.texts.size());
    list_.texts.push_back(std::move(text));
    list_.commands.push_back(command);
}

}  // namespace engine
