/*
 * Draws a frame's command list with one shader program. Draw uploads all vertices and indices
 * once, then walks the commands: geometry draws ranges of those buffers, while each text piece is
 * a small quad with buffers of its own, after which the frame's buffers are bound again. Plain
 * shapes use a white pixel as texture, so the same shader serves everything. Sprite textures and
 * layouts are stamped with the frame that used them, and Sweep drops those idle for long.
 */
#include "platform/web/gl_painter.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/log/log.h"
#include "engine/render/sprite.h"

namespace platform::web {

namespace {

// Both the age at which something counts as idle and the interval between sweeps.
constexpr int kIdleFrames = 300;

// Maps pixels from the top left to clip space, flipping y: on a 450 by 800 screen the point (225,
// 200) becomes (0, 0.5).
const char* kVertexShader = R"(
attribute vec2 position;
attribute vec4 color;
attribute vec2 uv;
uniform vec2 screen;
varying vec4 vColor;
varying vec2 vUv;
void main() {
    vColor = color;
    vUv = uv;
    gl_Position = vec4(position.x / screen.x * 2.0 - 1.0, 1.0 - position.y / screen.y * 2.0, 0.0, 1.0);
}
)";

// Texts and the plain pixel are white, so the vertex colour alone decides how they look; for
// sprites it is a tint.
const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D image;
varying vec4 vColor;
varying vec2 vUv;
void main() {
    gl_FragColor = texture2D(image, vUv) * vColor;
}
)";

GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        engine::log::Error(std::string("WebGL shader: ") + log);
    }
    return shader;
}

// Reads width * height * 4 bytes from `rgba` and leaves the new texture bound.
GLuint MakeTexture(int width, int height, const uint8_t* rgba) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Sprites have any size: no mipmaps and clamped edges, which WebGL 1 requires of them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Clamping comes first because a value outside 0 to 255 would not survive the cast. 0.5 becomes
// 128.
uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

/// Points the position, colour and texture-coordinate attributes at the bound array buffer of
/// DrawVertex records; the pointers keep that buffer until they are set again.
void PointAttributesAtArrayBuffer() {
    const GLsizei stride = sizeof(engine::DrawVertex);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(engine::DrawVertex, x)));
    // Normalised: bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(engine::DrawVertex, r)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(engine::DrawVertex, u)));
}

}  // namespace

GlPainter::GlPainter() {
    program_ = glCreateProgram();
    GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // Locations take effect at linking, so they are bound before it. They must match the indices
    // in PointAttributesAtArrayBuffer.
    glBindAttribLocation(program_, 0, "position");
    glBindAttribLocation(program_, 1, "color");
    glBindAttribLocation(program_, 2, "uv");
    glLinkProgram(program_);
    // Only marks the shaders: they live on while attached to the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    glUseProgram(program_);
    screenUniform_ = glGetUniformLocation(program_, "screen");
    glUniform1i(glGetUniformLocation(program_, "image"), 0);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glGenBuffers(1, &quadBuffer_);
    glGenBuffers(1, &quadIndexBuffer_);
    // Two triangles sharing the diagonal from corner 0 to corner 2, for corners listed around the
    // quad. They are shorts, unlike the frame's int indices.
    const unsigned short quad[6] = {0, 1, 2, 0, 2, 3};
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = MakeTexture(1, 1, white);
    glEnable(GL_BLEND);
}

// Text textures are not listed here: texts_ frees them in its own destructor.
GlPainter::~GlPainter() {
    for (auto& [id, sprite] : sprites_)
        glDeleteTextures(1, &sprite.texture);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &quadBuffer_);
    glDeleteBuffers(1, &quadIndexBuffer_);
    glDeleteProgram(program_);
}

void GlPainter::Draw(const engine::DrawList& list) {
    glViewport(0, 0, list.screenWidth, list.screenHeight);
    glUseProgram(program_);
    // At least 1, because the vertex shader divides by it.
    glUniform2f(screenUniform_, static_cast<float>(std::max(1, list.screenWidth)),
                static_cast<float>(std::max(1, list.screenHeight)));
    // What no camera covers stays black.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // One upload serves all geometry commands, which then only name a range of indices.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.vertices.size() * sizeof(engine::DrawVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices.size() * sizeof(int)), list.indices.data(),
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    PointAttributesAtArrayBuffer();

    for (const engine::DrawCommand& command : list.commands) {
        // Set before the switch because Clear is limited by it too: a camera clears only its own
        // area.
        SetClip(command.clip, list.screenHeight);
        switch (command.type) {
            case engine::DrawCommandType::Clear: {
                const engine::Color& c = command.clearColor;
                glClearColor(c.r, c.g, c.b, c.a);
                glClear(GL_COLOR_BUFFER_BIT);
                break;
            }
            case engine::DrawCommandType::Geometry:
                DrawGeometry(list, command);
                break;
            case engine::DrawCommandType::Text:
                if (command.textIndex >= 0 &&
                    static_cast<size_t>(command.textIndex) < list.texts.size()) {
                    SetBlend(engine::BlendMode::Alpha);
                    DrawText(list.texts[static_cast<size_t>(command.textIndex)]);
                }
                break;
        }
    }
    glDisable(GL_SCISSOR_TEST);
    // Comes after the commands, since freeing textures earlier could take one that is still to be
    // drawn.
    texts_.EndFrame();
    Sweep();
}

void GlPainter::SetClip(const engine::PixelRect& clip, int screenHeight) {
    // Whole pixels that the rectangle covers; GL counts rows from the bottom.
    int left = static_cast<int>(std::floor(clip.x));
    int top = static_cast<int>(std::floor(clip.y));
    int right = static_cast<int>(std::ceil(clip.x + clip.width));
    int bottom = static_cast<int>(std::ceil(clip.y + clip.height));
    // Rounds outwards and flips: y 10.5 with height 20 on a 100 pixel screen covers rows 10 to 31,
    // so GL gets y 69 and height 21. A negative size would be a GL error, hence the zero.
    glScissor(left, screenHeight - bottom, std::max(0, right - left), std::max(0, bottom - top));
}

void GlPainter::SetBlend(engine::BlendMode blend) {
    // Straight alpha, as the list's colours and the sprites' pixels are; additive keeps the
    // destination's alpha, as the desktop's renderer does.
    if (blend == engine::BlendMode::Additive) {
        // Colour adds source times its alpha to what is there; the alpha pair adds nothing.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        // Alpha has its own factors so that coverage builds up: 0.5 over 0.5 gives 0.75, where the
        // colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

unsigned GlPainter::GetSpriteTexture(const engine::Sprite& sprite) {
    // The slot is made even if the texture cannot be, so a bad sprite is reported once and not in
    // every frame that draws it.
    auto [it, inserted] = sprites_.try_emplace(sprite.GetId());
    if (inserted) {
        size_t needed = static_cast<size_t>(std::max(0, sprite.GetWidth())) *
                        static_cast<size_t>(std::max(0, sprite.GetHeight())) * 4;
        // GL reads the full size without checking, so too few pixels must be caught here. The
        // clamps above keep a negative size from turning into a huge size_t.
        if (sprite.GetWidth() <= 0 || sprite.GetHeight() <= 0 ||
            sprite.GetPixels().size() < needed) {
            engine::log::Warning("cannot make the texture of sprite " + sprite.GetName());
        } else {
            it->second.texture =
                MakeTexture(sprite.GetWidth(), sprite.GetHeight(), sprite.GetPixels().data());
        }
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

void GlPainter::DrawGeometry(const engine::DrawList& list, const engine::DrawCommand& command) {
    // Skips empty commands and ranges outside the frame's indices.
    if (command.indexCount <= 0 || command.firstIndex < 0 ||
        static_cast<size_t>(command.firstIndex + command.indexCount) > list.indices.size()) {
        return;
    }
    unsigned texture = white_;
    if (command.texture) {
        texture = GetSpriteTexture(*command.texture);
        if (texture == 0) return;
    }
    SetBlend(command.blend);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The last argument is a byte offset into the bound index buffer: first index 6 is byte 24.
    // Int indices count as unsigned, which holds as long as none is negative.
    glDrawElements(
        GL_TRIANGLES, command.indexCount, GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<size_t>(command.firstIndex) * sizeof(int)));
}

const platform::sdl::TextLayout& GlPainter::GetLayout(const engine::DrawText& text) {
    // Looked up by content, so equal texts share a layout and a moved, turned or recoloured one
    // keeps it. layoutKey_ is a member so its memory is reused between texts.
    platform::sdl::WriteLayoutKey(text, layoutKey_);
    auto [it, inserted] = layouts_.try_emplace(layoutKey_);
    if (inserted) it->second.layout = platform::sdl::LayOutText(text, texts_);
    it->second.lastUsed = frame_;
    return it->second.layout;
}

void GlPainter::DrawText(const engine::DrawText& text) {
    if (text.runs.empty()) return;
    const platform::sdl::TextLayout& layout = GetLayout(text);
    // The text carries its centre, while pieces are placed from the top left of the box.
    float left = text.center.x - text.size.x * 0.5f;
    float top = text.center.y - text.size.y * 0.5f;
    bool turned = std::abs(text.rotation) > 1e-3f;
    // Counter-clockwise on screen, whose y axis points down.
    float radians = text.rotation * 3.14159265f / 180.0f;
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    for (const platform::sdl::PlacedText& piece : layout.pieces) {
        const CanvasText::Entry* entry = texts_.Get(piece.utf8, layout.fontSize, piece.style);
        if (!entry) continue;
        // Taken from this text and not from the layout, whose key ignores colours.
        const engine::Color& c = text.runs[static_cast<size_t>(piece.run)].color;
        float x = left + piece.x;
        float y = top + piece.y;
        if (!turned) {
            // Whole pixels keep the glyphs as sharp as they were rendered.
            x = std::round(x);
            y = std::round(y);
        }
        float w = static_cast<float>(entry->width);
        float h = static_cast<float>(entry->height);
        engine::DrawVertex corners[4];
        // Clockwise on screen from the top left, in the order the quad's indices expect.
        const float xs[4] = {x, x + w, x + w, x};
        const float ys[4] = {y, y, y + h, y + h};
        const float us[4] = {0.0f, 1.0f, 1.0f, 0.0f};
        const float vs[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        for (int i = 0; i < 4; ++i) {
            float px = xs[i];
            float py = ys[i];
            if (turned) {
                float dx = px - text.center.x;
                float dy = py - text.center.y;
                // Turns about the centre of the box, so all pieces move as one. At 90 degrees a
                // corner 10 to the right (dx 10, dy 0) lands 10 above the centre.
                px = text.center.x + dx * cosine + dy * sine;
                py = text.center.y - dx * sine + dy * cosine;
            }
            corners[i] = {px, py, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a), us[i], vs[i]};
        }
        DrawQuad(corners, entry->texture);
    }
}

void GlPainter::DrawQuad(const engine::DrawVertex (&corners)[4], unsigned texture) {
    // Texts are few a frame: each is its own small draw.
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STREAM_DRAW);
    // Attribute pointers remember the buffer bound when they are set, so binding quadBuffer_ alone
    // would still draw from the frame's vertices.
    PointAttributesAtArrayBuffer();
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    // Back to the frame's buffers for the geometry that follows.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // DrawGeometry sets neither buffers nor pointers and depends on this being restored.
    PointAttributesAtArrayBuffer();
}

void GlPainter::Sweep() {
    ++frame_;
    // Looking through the maps only now and then keeps most frames cheap. Something unused
    // therefore stays for 300 to 599 frames.
    if (frame_ % kIdleFrames != 0) return;
    std::erase_if(layouts_, [this](const auto& entry) {
        return frame_ - entry.second.lastUsed >= kIdleFrames;
    });
    std::erase_if(sprites_, [this](auto& entry) {
        if (frame_ - entry.second.lastUsed < kIdleFrames) return false;
        // A sprite without a texture has 0 here, which GL ignores. A removed sprite is uploaded
        // again when it is next drawn.
        glDeleteTextures(1, &entry.second.texture);
        return true;
    });
}

}  // namespace platform::web
