#pragma once

#include <string>
#include <string_view>

/// The value of an arithmetic text, or why it is none.
struct EvaluateResult {
    double value = 0.0;
    /// Empty on success; otherwise what is wrong and at which byte offset.
    std::string error;

    bool Ok() const { return error.empty(); }
};

/// A recursive-descent reader of arithmetic texts: numbers (digits with an optional fraction,
/// or a fraction alone: "1.", ".5"), parentheses, unary minus, then "*", "/", "%" before "+"
/// and "-", all left-associative, in double precision. Space, tab, CR and LF separate tokens.
class ExpressionParser {
public:
    static EvaluateResult Parse(std::string_view text);

private:
    explicit ExpressionParser(std::string_view text) : text_(text) {}

    bool Additive(double& value);
    bool Multiplicative(double& value);
    bool Unary(double& value);
    bool Primary(double& value);
    bool Number(double& value);

    void SkipSpace();
    bool AtEnd();
    bool Fail(std::string message);
    /// Guards the recursion so that deeply nested text cannot exhaust the stack.
    bool Enter();

    std::string_view text_;
    size_t pos_ = 0;
    int depth_ = 0;
    std::string error_;
};
