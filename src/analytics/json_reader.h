#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace analytics {

/// A strict reader of JSON text (RFC 8259, UTF-8 only), for checking event lines and reading
/// the small records this library stores. It never throws; nesting deeper than 256 levels is
/// refused so that hostile input cannot exhaust the stack.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    /// True when the text is exactly one JSON object, optionally surrounded by whitespace.
    static bool IsObject(std::string_view text);
    /// The texts of the array member `key` of a top-level object, or nothing when the text is
    /// not such an object or the member is not an array of strings.
    static std::optional<std::vector<std::string>> ReadStringArrayMember(std::string_view text,
                                                                         std::string_view key);

private:
    void SkipWhitespace();
    bool Consume(char c);
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return text_[pos_]; }
    /// Checks one value and moves past it.
    bool SkipValue(int depth);
    bool SkipObject(int depth);
    bool SkipArray(int depth);
    bool SkipNumber();
    bool SkipLiteral(std::string_view literal);
    /// Reads one string; when out is given, stores its decoded text there.
    bool ReadString(std::string* out);

    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace analytics
