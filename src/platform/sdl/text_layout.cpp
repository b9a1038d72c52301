/*
 * Turns a text made of styled runs into pieces with positions in its box. LayOutText measures the
 * text at the asked size, searches smaller sizes when best fit is on and the text overflows, then
 * aligns each line and copies out its pieces. The breaking is done by LineBreaker, which carries
 * one pen position from run to run, so a line can mix styles. Until the last step a piece is only
 * a byte range into its run, so the text must outlive the measuring.
 */
#include "platform/sdl/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform::sdl {

namespace {

// Copies the raw bytes of the value, so T must be a plain value without padding or pointers for
// equal values to give equal keys.
template <class T>
void AppendBytes(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

/// A span of one run's bytes on a line.
struct Piece {
    int run;
    size_t begin;
    size_t end;
};

struct Line {
    std::vector<Piece> pieces;
    // Alignment uses this width, so spaces at the end of a wrapped line do not push it off centre.
    float width = 0.0f;  // without trailing spaces
};

// A stray continuation byte or an invalid lead counts as one byte, so a scan over broken UTF-8
// still moves forward.
size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xe) return 3;
    if ((lead >> 3) == 0x1e) return 4;
    return 1;
}

uint32_t DecodeAt(const std::string& s, size_t at, size_t length) {
    auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i])); };
    // A sequence cut off by the end of the string is read as its lead byte alone, which keeps the
    // loop below inside the string.
    if (length == 1 || at + length > s.size()) return byte(at);
    // The mask strips the length marker: for three bytes 0x7f >> 3 is 0x0f. The bytes e4 b8 ad
    // give 4, then 0x138, then 0x4e2d.
    uint32_t value = byte(at) & (0x7fu >> length);
    for (size_t i = 1; i < length; ++i)
        value = (value << 6) | (byte(at + i) & 0x3fu);
    return value;
}

/// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(uint32_t codePoint) {
    return (codePoint >= 0x2e80 && codePoint <= 0x9fff) ||
           (codePoint >= 0xac00 && codePoint <= 0xd7af) ||
           (codePoint >= 0xf900 && codePoint <= 0xfaff) ||
           (codePoint >= 0xff00 && codePoint <= 0xffef);
}

class LineBreaker {
public:
    LineBreaker(const engine::DrawText& text, TextMetrics& font, int size, float wrapWidth)
        : text_(text), font_(font), size_(size), wrapWidth_(wrapWidth) {
        // There is at least one line from the start, so lines_.back() is valid and an empty text
        // still has the height of one line.
        lines_.emplace_back();
    }

    std::vector<Line> Break() {
        // The pen carries over between runs, but an atom ends with its run: a word split over two
        // runs may wrap at the seam.
        for (size_t run = 0; run < text_.runs.size(); ++run)
            BreakRun(static_cast<int>(run));
        return std::move(lines_);
    }

private:
    void BreakRun(int run) {
        const std::string& s = text_.runs[static_cast<size_t>(run)].utf8;
        size_t at = 0;
        while (at < s.size()) {
            if (s[at] == '\n') {
                // The pen is not reset here; Place does that when it meets a line without pieces.
                lines_.emplace_back();
                ++at;
                continue;
            }
            // An atom: a word or one CJK character, then the spaces after it.
            size_t end = at;
            size_t length = CodePointLength(static_cast<unsigned char>(s[end]));
            if (BreaksAnywhere(DecodeAt(s, end, length))) {
                end += length;
            } else {
                // Stops before a character that breaks anywhere, so Latin letters followed by CJK
                // become an atom of their own. The first character was tested above.
                while (end < s.size() && s[end] != ' ' && s[end] != '\n') {
                    size_t l = CodePointLength(static_cast<unsigned char>(s[end]));
                    if (end > at && BreaksAnywhere(DecodeAt(s, end, l))) break;
                    end += l;
                }
            }
            size_t wordEnd = end;
            // For a run that starts with spaces the word is empty, and this loop alone moves `end`
            // forward.
            while (end < s.size() && s[end] == ' ')
                ++end;
            Place(run, at, wordEnd, end);
            at = end;
        }
    }

    void Place(int run, size_t begin, size_t wordEnd, size_t end) {
        const std::string& s = text_.runs[static_cast<size_t>(run)].utf8;
        engine::FontStyle style = text_.runs[static_cast<size_t>(run)].style;
        std::string_view view(s);
        float word =
            static_cast<float>(font_.Measure(view.substr(begin, wordEnd - begin), size_, style));
        float whole =
            end > wordEnd
                ? static_cast<float>(font_.Measure(view.substr(begin, end - begin), size_, style))
                : word;
        Line* line = &lines_.back();
        // Only the word has to fit, not the spaces after it. With a wrap width of 100 and the pen
        // at 60, a 40 pixel word stays even if its space takes the pen to 105; the next word then
        // wraps. A word wider than the box stays on an empty line instead of leaving a blank one
        // above it.
        if (wrapWidth_ > 0.0f && !line->pieces.empty() && pen_ + word > wrapWidth_ + 0.5f) {
            lines_.emplace_back();
            line = &lines_.back();
        }
        if (line->pieces.empty()) pen_ = 0.0f;
        // Adjacent atoms of one run grow into a single piece, so a line in one style is measured
        // and drawn as one string.
        if (!line->pieces.empty() && line->pieces.back().run == run &&
            line->pieces.back().end == begin) {
            line->pieces.back().end = end;
        } else {
            line->pieces.push_back({run, begin, end});
        }
        line->width = pen_ + word;
        pen_ += whole;
    }

    const engine::DrawText& text_;
    TextMetrics& font_;
    int size_;
    float wrapWidth_;
    float pen_ = 0.0f;
    std::vector<Line> lines_;
};

struct Measured {
    std::vector<Line> lines;
    float width = 0.0f;
    float height = 0.0f;
    float lineStep = 0.0f;
    float lineHeight = 0.0f;
};

Measured Measure(const engine::DrawText& text, TextMetrics& font, int size) {
    Measured m;
    // Zero tells LineBreaker not to wrap; "\n" still breaks.
    float wrapWidth = text.wrap && text.size.x > 0.0f ? text.size.x : 0.0f;
    m.lines = LineBreaker(text, font, size, wrapWidth).Break();
    for (const Line& line : m.lines)
        m.width = std::max(m.width, line.width);
    m.lineStep = static_cast<float>(font.GetLineSkip(size)) * text.lineSpacing;
    m.lineHeight = static_cast<float>(font.GetLineHeight(size));
    // The last line adds its glyph box, not a full step: three lines with step 20 and height 24
    // take 64.
    m.height = m.lineStep * static_cast<float>(m.lines.size() - 1) + m.lineHeight;
    return m;
}

// Width counts even when wrapping, since a single long word can stick out of the box; best fit
// then shrinks the text.
bool Fits(const Measured& m, const engine::DrawText& text) {
    return m.width <= text.size.x + 0.5f && m.height <= text.size.y + 0.5f;
}

float AlignFactor(engine::TextAnchor anchor, bool horizontal) {
    int index = static_cast<int>(anchor);
    // Reads the anchor as a cell of a 3 by 3 grid, row by row: value 5 is column 2 (factor 1) and
    // row 1 (factor 0.5). The enum's order must keep to this.
    int step = horizontal ? index % 3 : index / 3;
    return static_cast<float>(step) * 0.5f;
}

}  // namespace

TextLayout LayOutText(const engine::DrawText& text, TextMetrics& font) {
    TextLayout layout;
    int size = std::max(1, static_cast<int>(std::lround(text.fontSize)));
    Measured m = Measure(text, font, size);
    if (text.bestFit && !Fits(m, text)) {
        // The largest size that fits, or the smallest allowed.
        int low = std::max(1, static_cast<int>(std::ceil(text.minFontSize)));
        int high = size - 1;
        int best = low;
        // Binary search, which relies on smaller sizes fitting whenever a larger one does. From 10
        // to 19 it tries 14 first; if that fits it goes on with 15 to 19. If nothing fits, `best`
        // stays at the minimum.
        while (low <= high) {
            int mid = (low + high) / 2;
            if (Fits(Measure(text, font, mid), text)) {
                best = mid;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        size = best;
        // The last size tried need not be the best one, so its lines are broken again.
        m = Measure(text, font, size);
    }
    layout.fontSize = size;

    // Negative when the text is taller than the box and not anchored at the top, so the first
    // lines may start above it.
    float top = (text.size.y - m.height) * AlignFactor(text.alignment, false);
    float across = AlignFactor(text.alignment, true);
    for (size_t i = 0; i < m.lines.size(); ++i) {
        const Line& line = m.lines[i];
        float y = top + m.lineStep * static_cast<float>(i);
        // Lines only go down from here, so the first one past the bottom ends the layout.
        if (!text.verticalOverflow && y + m.lineHeight > text.size.y + 0.5f) break;
        float x = (text.size.x - line.width) * across;
        for (const Piece& piece : line.pieces) {
            const engine::TextRun& run = text.runs[static_cast<size_t>(piece.run)];
            std::string utf8 = run.utf8.substr(piece.begin, piece.end - piece.begin);
            float width = static_cast<float>(font.Measure(utf8, size, run.style));
            layout.pieces.push_back({std::move(utf8), piece.run, run.style, x, y});
            x += width;
        }
    }
    return layout;
}

void WriteLayoutKey(const engine::DrawText& text, std::string& key) {
    key.clear();
    AppendBytes(key, text.fontSize);
    AppendBytes(key, text.minFontSize);
    AppendBytes(key, text.lineSpacing);
    AppendBytes(key, text.size.x);
    AppendBytes(key, text.size.y);
    AppendBytes(key, text.alignment);
    key.push_back(static_cast<char>(text.bestFit | text.wrap << 1 | text.verticalOverflow << 2));
    // Run colours are left out: a recoloured text shares its layout, and the painter must take
    // colours from the text it is drawing.
    for (const engine::TextRun& run : text.runs) {
        AppendBytes(key, run.style);
        // The length comes before the bytes so that the runs "ab", "c" and "a", "bc" get different
        // keys.
        AppendBytes(key, run.utf8.size());
        key.append(run.utf8);
    }
}

}  // namespace platform::sdl
