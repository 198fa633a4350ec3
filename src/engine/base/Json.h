#pragma once

#include "engine/base/Markers.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

/// A JSON value. Objects keep the order of their members, and 64-bit integers are exact. Reading a value as a kind
/// that it is not throws an error such as "expected a number, got a string".
class HOST_ONLY Json {
public:
    enum class Kind { Null, Bool, Integer, Real, String, Array, Object };
    using Array = std::vector<Json>;
    using Member = std::pair<std::string, Json>;
    using Object = std::vector<Member>;

    /// Deeper nesting is refused by Parse, so that walking a value by recursion is safe.
    static constexpr int kMaxDepth = 200;

    Json() = default;
    Json(std::nullptr_t) {}
    template <std::same_as<bool> T> Json(T value) : m_Value(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Json(T value) : m_Value(int64_t(value)) {}
    Json(uint64_t value);
    /// Written with the fewest digits that read back as the same float.
    Json(float value);
    Json(double value) : m_Value(value) {}
    Json(const char* text) : m_Value(std::string(text)) {}
    Json(std::string_view text) : m_Value(std::string(text)) {}
    Json(std::string text) : m_Value(std::move(text)) {}
    Json(Array items) : m_Value(std::move(items)) {}
    Json(Object members) : m_Value(std::move(members)) {}

    /// Throws on malformed text, naming `source` (a file or peer), the line and the column. Skips a byte-order mark.
    /// Of members with one name the last value holds.
    static Json Parse(std::string_view text, std::string_view source = {});
    static std::optional<Json> TryParse(std::string_view text);
    /// Compact, or one member per line when `indent` is positive. NaN and infinities are written as null.
    std::string Dump(int indent = 0) const;

    Kind kind() const;
    /// "null", "a boolean", "a number", "a string", "an array" or "an object", for error texts.
    const char* kindName() const;
    bool IsNull() const { return kind() == Kind::Null; }
    bool IsBool() const { return kind() == Kind::Bool; }
    bool IsInteger() const { return kind() == Kind::Integer; }
    bool IsNumber() const { return IsInteger() || kind() == Kind::Real; }
    bool IsString() const { return kind() == Kind::String; }
    bool IsArray() const { return kind() == Kind::Array; }
    bool IsObject() const { return kind() == Kind::Object; }

    bool AsBool() const;
    /// The integer forms take any whole number that fits.
    int AsInt() const;
    int64_t AsInt64() const;
    uint64_t AsUInt64() const;
    float AsFloat() const;
    double AsDouble() const;
    const std::string& AsString() const;
    const Array& AsArray() const;
    Array& AsArray();
    const Object& AsObject() const;
    Object& AsObject();

    /// The number of items or members; 0 for the other kinds.
    size_t size() const;
    /// Null when there is no such member, or this is no object.
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    /// A member that must be there.
    const Json& At(std::string_view key) const;
    /// Reads only; an absent member is the null value.
    const Json& operator[](std::string_view key) const;
    /// An index outside the array throws.
    const Json& operator[](size_t index) const;

    /// A member's value, or the fallback when it is absent or null. An error names the member.
    bool GetBool(std::string_view key, bool fallback = false) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    int64_t GetInt64(std::string_view key, int64_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    /// Replaces or appends a member and gives the stored value. Null becomes an object first.
    Json& Set(std::string_view key, Json value);
    /// Appends an item and gives the stored value. Null becomes an array first.
    Json& Add(Json item);
    bool Remove(std::string_view key);

    /// Numbers compare by value; the order of members counts.
    bool operator==(const Json& other) const;

private:
    template <class T> const T& Expect(const char* expected) const;

    /// uint64_t holds only what int64_t cannot.
    std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string, Array, Object> m_Value;
};

} // namespace Engine
