/*
 * Checks JSON by recursive descent over one text and a position that only moves forward. SkipValue
 * picks a routine by the first character, and objects and arrays call back into it with a growing
 * depth. Each routine returns false at the first violation, which the callers pass straight up,
 * leaving the position wherever it stopped. Both public functions create their own reader and
 * accept the text only if nothing but whitespace follows the object.
 */
#include "analytics/json_reader.h"

namespace analytics {
namespace {

// The outermost object counts as level 1, so level 256 is still read and level 257 is refused.
constexpr int kMaxDepth = 256;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes a code point in the shortest UTF-8 form, six bits per continuation byte. U+20AC takes the
// three-byte branch and becomes E2 82 AC. The caller has already ruled out surrogates.
void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

bool JsonReader::IsObject(std::string_view text) {
    JsonReader reader(text);
    reader.SkipWhitespace();
    // SkipValue would accept any kind of value, so the opening brace is required here.
    if (reader.AtEnd() || reader.Peek() != '{') return false;
    if (!reader.SkipValue(0)) return false;
    reader.SkipWhitespace();
    // Refuses trailing text: "{}{}" is one valid object followed by more, hence false.
    return reader.AtEnd();
}

// Walks the top-level object member by member and returns the result only once the whole text has
// proved valid, so an error after the wanted array still gives nothing. A missing key also gives
// nothing, while an empty array gives an empty vector.
std::optional<std::vector<std::string>> JsonReader::ReadStringArrayMember(std::string_view text,
                                                                          std::string_view key) {
    JsonReader r(text);
    std::optional<std::vector<std::string>> found;
    r.SkipWhitespace();
    if (!r.Consume('{')) return std::nullopt;
    r.SkipWhitespace();
    if (!r.Consume('}')) {
        do {
            r.SkipWhitespace();
            std::string name;
            if (!r.ReadString(&name)) return std::nullopt;
            r.SkipWhitespace();
            if (!r.Consume(':')) return std::nullopt;
            r.SkipWhitespace();
            if (name != key) {
                // Other members are skipped but still checked. The 1 counts the enclosing object,
                // which this function opened itself, so the nesting limit matches that of
                // IsObject.
                if (!r.SkipValue(1)) return std::nullopt;
            } else {
                if (!r.Consume('[')) return std::nullopt;
                std::vector<std::string> items;
                r.SkipWhitespace();
                if (!r.Consume(']')) {
                    do {
                        r.SkipWhitespace();
                        std::string item;
                        if (!r.ReadString(&item)) return std::nullopt;
                        items.push_back(std::move(item));
                        r.SkipWhitespace();
                    } while (r.Consume(','));
                    if (!r.Consume(']')) return std::nullopt;
                }
                // For a repeated key the last array wins: {"keys":["a"],"keys":["b"]} yields "b".
                found = std::move(items);
            }
            r.SkipWhitespace();
        } while (r.Consume(','));
        if (!r.Consume('}')) return std::nullopt;
    }
    r.SkipWhitespace();
    if (!r.AtEnd()) return std::nullopt;
    return found;
}

void JsonReader::SkipWhitespace() {
    while (!AtEnd()) {
        char c = Peek();
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
        ++pos_;
    }
}

bool JsonReader::Consume(char c) {
    if (AtEnd() || Peek() != c) return false;
    ++pos_;
    return true;
}

bool JsonReader::SkipValue(int depth) {
    if (AtEnd()) return false;
    switch (Peek()) {
        case '{':
            return SkipObject(depth + 1);
        case '[':
            return SkipArray(depth + 1);
        case '"':
            return ReadString(nullptr);
        case 't':
            return SkipLiteral("true");
        case 'f':
            return SkipLiteral("false");
        case 'n':
            return SkipLiteral("null");
        default:
            // Any other character ends up here, and SkipNumber refuses whatever cannot start a
            // number.
            return SkipNumber();
    }
}

bool JsonReader::SkipObject(int depth) {
    if (depth > kMaxDepth) return false;
    ++pos_;  // '{'
    SkipWhitespace();
    if (Consume('}')) return true;
    // After a comma the loop demands another member, so a trailing comma as in {"a":1,} fails at
    // ReadString.
    do {
        SkipWhitespace();
        if (!ReadString(nullptr)) return false;
        SkipWhitespace();
        if (!Consume(':')) return false;
        SkipWhitespace();
        if (!SkipValue(depth)) return false;
        SkipWhitespace();
    } while (Consume(','));
    return Consume('}');
}

bool JsonReader::SkipArray(int depth) {
    if (depth > kMaxDepth) return false;
    ++pos_;  // '['
    SkipWhitespace();
    if (Consume(']')) return true;
    do {
        SkipWhitespace();
        if (!SkipValue(depth)) return false;
        SkipWhitespace();
    } while (Consume(','));
    return Consume(']');
}

bool JsonReader::SkipNumber() {
    Consume('-');
    if (AtEnd()) return false;
    // A leading zero stands alone: for "01" only the 0 is consumed, and the caller fails on the 1
    // because it expects a comma, a closing bracket or the end.
    if (Peek() == '0') {
        ++pos_;
    } else if (IsDigit(Peek())) {
        while (!AtEnd() && IsDigit(Peek()))
            ++pos_;
    } else {
        return false;
    }
    if (Consume('.')) {
        if (AtEnd() || !IsDigit(Peek())) return false;
        while (!AtEnd() && IsDigit(Peek()))
            ++pos_;
    }
    if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
        ++pos_;
        // Allows one sign at most. In "1e+-5" the plus is consumed and the minus then fails the
        // digit check.
        if (!Consume('+')) Consume('-');
        if (AtEnd() || !IsDigit(Peek())) return false;
        while (!AtEnd() && IsDigit(Peek()))
            ++pos_;
    }
    return true;
}

bool JsonReader::SkipLiteral(std::string_view literal) {
    // Near the end substr yields a shorter piece, so a cut "tru" compares unequal instead of
    // reading past the text.
    if (text_.substr(pos_, literal.size()) != literal) return false;
    pos_ += literal.size();
    return true;
}

// Moves past one quoted string, checking escapes and UTF-8 whether or not out is given. Text is
// appended to out without clearing it, and a failure can leave a partial string there, so callers
// pass a fresh string and drop it on false.
bool JsonReader::ReadString(std::string* out) {
    if (!Consume('"')) return false;
    while (!AtEnd()) {
        // Unsigned, because where char is signed, bytes from 0x80 up would be negative and pass
        // for control characters below.
        unsigned char c = static_cast<unsigned char>(Peek());
        if (c == '"') {
            ++pos_;
            return true;
        }
        if (c < 0x20) return false;
        if (c == '\\') {
            ++pos_;
            if (AtEnd()) return false;
            char e = Peek();
            ++pos_;
            switch (e) {
                case '"':
                    if (out) out->push_back('"');
                    break;
                case '\\':
                    if (out) out->push_back('\\');
                    break;
                case '/':
                    if (out) out->push_back('/');
                    break;
                case 'b':
                    if (out) out->push_back('\b');
                    break;
                case 'f':
                    if (out) out->push_back('\f');
                    break;
                case 'n':
                    if (out) out->push_back('\n');
                    break;
                case 'r':
                    if (out) out->push_back('\r');
                    break;
                case 't':
                    if (out) out->push_back('\t');
                    break;
                case 'u': {
                    auto readHex4 = [this](unsigned& value) {
                        // pos_ never exceeds the size, so the subtraction cannot wrap.
                        if (text_.size() - pos_ < 4) return false;
                        value = 0;
                        for (int k = 0; k < 4; ++k) {
                            int h = HexValue(text_[pos_ + static_cast<size_t>(k)]);
                            if (h < 0) return false;
                            value = value * 16 + static_cast<unsigned>(h);
                        }
                        pos_ += 4;
                        return true;
                    };
                    unsigned cp = 0;
                    if (!readHex4(cp)) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        unsigned low = 0;
                        if (!Consume('\\') || !Consume('u') || !readHex4(low)) return false;
                        if (low < 0xDC00 || low > 0xDFFF) return false;
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        // A low surrogate without a high one before it has no UTF-8 form.
                        return false;
                    }
                    if (out) AppendUtf8(*out, cp);
                    break;
                }
                default:
                    return false;
            }
            continue;
        }
        if (c < 0x80) {
            if (out) out->push_back(static_cast<char>(c));
            ++pos_;
            continue;
        }
        // A multi-byte UTF-8 sequence: lead byte, then the right number of continuations, with
        // overlong forms, surrogates and code points past U+10FFFF refused.
        size_t n = 0;
        // These bounds narrow only the second byte. E0 80 80 would spell U+0000 in three bytes, so
        // E0 needs at least A0; ED A0 80 would be the surrogate U+D800, so ED stops at 9F.
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            n = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 3;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // Must precede the loop, which indexes up to n - 1 bytes ahead.
        if (text_.size() - pos_ < n) return false;
        for (size_t k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(text_[pos_ + k]);
            unsigned char lo = k == 1 ? low : 0x80;
            unsigned char hi = k == 1 ? high : 0xBF;
            if (cc < lo || cc > hi) return false;
        }
        if (out) out->append(text_.data() + pos_, n);
        pos_ += n;
    }
    // The text ended before the closing quote, as in a line cut short.
    return false;
}

}  // namespace analytics
