#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace analytics {

/// One boxed value of an event dictionary: absent, text, a single character, a boolean, a 32-
/// or 64-bit float, an integer of any width (kept as 64 bits, signed or not), or an object of
/// a type the writers do not know, carried as its type name and text form.
class Value {
public:
    /// A value of a type without its own JSON form.
    struct Object {
        std::string typeName;  ///< the full name of its type, used in error messages
        std::string text;      ///< its default text form

        friend bool operator==(const Object&, const Object&) = default;
    };

    using Storage = std::variant<std::monostate, std::string, char, bool, float, double,
                                 std::int64_t, std::uint64_t, Object>;

    Value() = default;
    Value(std::nullopt_t) {}
    Value(std::string text) : storage_(std::move(text)) {}
    Value(std::string_view text) : storage_(std::string(text)) {}
    Value(const char* text) : storage_(std::string(text)) {}
    Value(char c) : storage_(c) {}
    Value(bool b) : storage_(b) {}
    Value(float f) : storage_(f) {}
    Value(double d) : storage_(d) {}
    template <std::integral T>
    requires(!std::is_same_v<T, bool> && !std::is_same_v<T, char>) Value(T n) {
        if constexpr (std::is_signed_v<T>) {
            storage_ = static_cast<std::int64_t>(n);
        } else {
            storage_ = static_cast<std::uint64_t>(n);
        }
    }
    Value(Object object) : storage_(std::move(object)) {}
    template <typename T>
    Value(const std::optional<T>& maybe) {
        if (maybe) *this = Value(*maybe);
    }

    bool IsAbsent() const { return std::holds_alternative<std::monostate>(storage_); }
    const Storage& Get() const { return storage_; }

    friend bool operator==(const Value&, const Value&) = default;

private:
    Storage storage_;
};

}  // namespace analytics
