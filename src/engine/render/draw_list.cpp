#include "engine/render/draw_list.h"

#include "engine/core/input.h"
#include "engine/scene/scene.h"

namespace engine {

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    texts.clear();
    commands.clear();
}

void BuildDrawList(Scene& /*scene*/, const Screen& screen, DrawList& out) {
    out.Clear();
    out.screenWidth = screen.width;
    out.screenHeight = screen.height;
}

}  // namespace engine
