/*
 * Turns marked-up text into runs that share one colour and style. The parser walks from one '<' to
 * the next, gives the text before it to a builder, then offers the tag to the same builder, which
 * changes its state or refuses it. Text has to go in before the tag that follows it, because each
 * piece is stamped with the state in force when it is appended. A refused tag is not an error: its
 * characters come out as plain text.
 */
#include "engine/render/rich_text.h"

#include <optional>
#include <string>

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One pair of double quotes is stripped first. Six hex digits leave alpha at 1, so #FF8000 gives
// 1, 128 / 255 (about 0.5), 0, 1. A value that cannot be read gives nullopt, which ApplyTag turns
// into a refusal.
std::optional<Color> ParseColorValue(std::string_view value) {
    if (!value.empty() && value.front() == '"' && value.size() >= 2 && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        // The length is 6 or 8 here, so hex[i + 1] stays in range.
        for (size_t i = 0; i < hex.size(); i += 2) {
            int hi = HexDigit(hex[i]);
            int lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"black", {0, 0, 0, 1}},       {"white", {1, 1, 1, 1}},         {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},    {"blue", {0, 0, 1, 1}},          {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.647f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
    };
    // Names match exactly, in lower case: "Red" is not found.
    for (const Named& named : kNames) {
        if (named.name == value) return named.color;
    }
    return std::nullopt;
}

FontStyle Combine(bool bold, bool italic) {
    if (bold && italic) return FontStyle::BoldItalic;
    if (bold) return FontStyle::Bold;
    if (italic) return FontStyle::Italic;
    return FontStyle::Normal;
}

class RunBuilder {
public:
    RunBuilder(Color base, FontStyle style)
        : bold_(style == FontStyle::Bold || style == FontStyle::BoldItalic),
          italic_(style == FontStyle::Italic || style == FontStyle::BoldItalic) {
        colors_.push_back(base);
    }

    void Append(std::string_view text) {
        if (text.empty()) return;
        Color color = colors_.back();
        // The base style is or-ed in, so no closing tag can take away bold or italic the caller
        // asked for.
        FontStyle style = Combine(boldDepth_ > 0 || bold_, italicDepth_ > 0 || italic_);
        // Equal neighbours merge: "a<b></b>b" gives one run.
        if (!runs_.empty() && runs_.back().color == color && runs_.back().style == style) {
            runs_.back().utf8 += text;
        } else {
            runs_.push_back({std::string(text), color, style});
        }
    }

    // True when the tag was understood and consumed.
    bool ApplyTag(std::string_view tag) {
        if (tag == "b") {
            ++boldDepth_;
            return true;
        }
        if (tag == "i") {
            ++italicDepth_;
            return true;
        }
        // A closing tag with nothing open falls through to the final refusal, so the depth never
        // drops below zero.
        if (tag == "/b" && boldDepth_ > 0) {
            --boldDepth_;
            return true;
        }
        if (tag == "/i" && italicDepth_ > 0) {
            --italicDepth_;
            return true;
        }
        // The bottom entry is the base colour and must stay, since Append reads back() unchecked.
        if (tag == "/color" && colors_.size() > 1) {
            colors_.pop_back();
            return true;
        }
        if (tag == "/size" || tag.starts_with("size=")) return true;
        if (tag.starts_with("color=")) {
            std::optional<Color> color = ParseColorValue(tag.substr(6));
            if (!color) return false;
            colors_.push_back(*color);
            return true;
        }
        return false;
    }

    std::vector<TextRun> Take() { return std::move(runs_); }

private:
    std::vector<TextRun> runs_;
    std::vector<Color> colors_;
    bool bold_;
    bool italic_;
    int boldDepth_ = 0;
    int italicDepth_ = 0;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, FontStyle baseStyle,
                                   bool rich) {
    RunBuilder builder(baseColor, baseStyle);
    if (!rich) {
        builder.Append(text);
        return builder.Take();
    }
    size_t literalStart = 0;
    size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        size_t close = text.find('>', pos + 1);
        // With no '>' left, the rest is appended after the loop.
        if (close == std::string_view::npos) break;
        std::string_view tag = text.substr(pos + 1, close - pos - 1);
        builder.Append(text.substr(literalStart, pos - literalStart));
        if (builder.ApplyTag(tag)) {
            literalStart = close + 1;
        } else {
            builder.Append(text.substr(pos, 1));  // not a tag: the '<' stays literal
            // Resuming right after the '<' lets a real tag inside the refused stretch count: in "a
            // < b <b>c" the first tag read is " b <b", then "b" is found and c turns bold.
            literalStart = pos + 1;
        }
        pos = literalStart;
    }
    builder.Append(text.substr(literalStart));
    return builder.Take();
}

}  // namespace engine
