/*
 * Evaluates arithmetic text while reading it, with no token list or tree. Each level asks the next
 * tighter one for an operand: Additive, Multiplicative, Unary, then Primary, which reads a number
 * or returns to Additive for a parenthesis. All levels share the position, depth and first error
 * of one parser, which lives for a single Parse call. A false result stops every caller at once,
 * and the value is then discarded.
 */
#include "util/expression_parser.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/text/number_text.h"

namespace {

// Each open parenthesis and each unary minus costs one level, and so does the number itself: 199
// parentheses around a number pass, 200 fail.
constexpr int kMaxDepth = 200;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string Describe(char c) {
    if (c >= 0x21 && c <= 0x7E) return std::string("'") + c + "'";
    static const char kHex[] = "0123456789ABCDEF";
    // Without the unsigned cast, a byte from 0x80 up could be negative and the shift would give a
    // negative index into kHex.
    unsigned char byte = static_cast<unsigned char>(c);
    return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 0xF];
}

}  // namespace

EvaluateResult ExpressionParser::Parse(std::string_view text) {
    ExpressionParser parser(text);
    parser.SkipSpace();
    if (parser.AtEnd()) return {0.0, "empty expression"};
    double value = 0.0;
    // Leftover text is an error too: "1 2" stops after the 1 and reports the '2' at offset 2.
    if (parser.Additive(value) && !parser.AtEnd()) {
        parser.Fail("unexpected " + Describe(text[parser.pos_]));
    }
    if (!parser.error_.empty()) return {0.0, std::move(parser.error_)};
    return {value, {}};
}

bool ExpressionParser::Additive(double& value) {
    if (!Multiplicative(value)) return false;
    while (!AtEnd() && (text_[pos_] == '+' || text_[pos_] == '-')) {
        char op = text_[pos_++];
        double right = 0.0;
        if (!Multiplicative(right)) return false;
        // Folding into value at once makes the operators left-associative: 7-2-1 gives 5, then 4.
        value = op == '+' ? value + right : value - right;
    }
    return true;
}

bool ExpressionParser::Multiplicative(double& value) {
    if (!Unary(value)) return false;
    while (!AtEnd() && (text_[pos_] == '*' || text_[pos_] == '/' || text_[pos_] == '%')) {
        char op = text_[pos_++];
        double right = 0.0;
        if (!Unary(right)) return false;
        if (op == '*') {
            value *= right;
        } else if (op == '/') {
            // Zero needs no test: 1/0 gives infinity, 0/0 gives NaN, and reading goes on.
            value /= right;
        } else {
            value = std::fmod(value, right);
        }
    }
    return true;
}

bool ExpressionParser::Unary(double& value) {
    if (!Enter()) return false;
    bool ok;
    if (!AtEnd() && text_[pos_] == '-') {
        ++pos_;
        ok = Unary(value);
        value = -value;
    } else {
        ok = Primary(value);
    }
    // Reached on success and failure alike, so depth_ counts only the calls still open.
    --depth_;
    return ok;
}

bool ExpressionParser::Primary(double& value) {
    if (AtEnd()) return Fail("expected a number or '(', found the end of the text");
    if (text_[pos_] != '(') return Number(value);
    ++pos_;
    if (!Additive(value)) return false;
    if (AtEnd() || text_[pos_] != ')') return Fail("missing ')'");
    ++pos_;
    SkipSpace();
    return true;
}

bool ExpressionParser::Number(double& value) {
    // Needs pos_ on a character, which Primary has checked. pos_ moves only on success, so errors
    // give the number's start.
    size_t start = pos_;
    size_t end = pos_;
    bool wholeDigits = false;
    bool nonZeroWhole = false;
    while (end < text_.size() && IsDigit(text_[end])) {
        nonZeroWhole = nonZeroWhole || text_[end] != '0';
        wholeDigits = true;
        ++end;
    }
    bool fractionDigits = false;
    if (end < text_.size() && text_[end] == '.') {
        ++end;
        while (end < text_.size() && IsDigit(text_[end])) {
            fractionDigits = true;
            ++end;
        }
    }
    if (!wholeDigits && !fractionDigits) {
        return Fail("expected a number or '(', found " + Describe(text_[start]));
    }
    // Only the scanned digits and dot are passed on, so an exponent is not read: "1e5" fails at
    // the 'e'.
    auto [ptr, ec] = engine::text::ReadNumber(text_.data() + start, text_.data() + end, value);
    if (ec == std::errc::result_out_of_range) {
        // Too many digits for a double: a huge whole part overflows, a tiny fraction underflows.
        value = nonZeroWhole ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc() || ptr != text_.data() + end) {
        return Fail("malformed number");
    }
    pos_ = end;
    SkipSpace();
    return true;
}

void ExpressionParser::SkipSpace() {
    while (pos_ < text_.size() && IsSpace(text_[pos_]))
        ++pos_;
}

bool ExpressionParser::AtEnd() {
    SkipSpace();
    return pos_ >= text_.size();
}

bool ExpressionParser::Fail(std::string message) {
    // The first message wins, since it is nearest to the cause.
    if (error_.empty()) error_ = message + " at offset " + std::to_string(pos_);
    return false;
}

bool ExpressionParser::Enter() {
    if (++depth_ <= kMaxDepth) return true;
    --depth_;
    return Fail("expression nested too deeply");
}
