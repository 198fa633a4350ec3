/*
 * Stores a JSON value in one variant and converts it on reading. The As functions check the stored
 * alternative and throw on a mismatch; those for numbers convert between the integer and real
 * alternatives where the value allows it. Lookups by name go through Find, a linear search, and
 * the Get functions add a fallback and put the member's name into errors. Set and Add turn null
 * into a container, so a tree can grow from a default value.
 */
#include "engine/base/Json.h"

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

template <class Integer> Integer FitInteger(std::integral auto value) {
    if (!std::in_range<Integer>(value)) Fail("the number {} is out of range", value);
    return Integer(value);
}

// NaN fails the first test, since it equals nothing, and infinity the second. The range is tested
// before the casts because converting a real outside the integer's range is undefined. 3e9 passes
// both and is then refused by FitInteger when an int is asked for.
template <class Integer> Integer FitWholeReal(double value) {
    if (value != std::trunc(value)) Fail("expected a whole number, got {}", value);
    if (value < -0x1p63 || value >= 0x1p64) Fail("the number {} is out of range", value);
    return value < 0 ? FitInteger<Integer>(int64_t(value)) : FitInteger<Integer>(uint64_t(value));
}

template <class T, class Reader> T ReadMember(const Json& object, std::string_view key, T fallback, Reader read) {
    const Json& member = object[key];
    if (member.IsNull()) return fallback;
    try {
        return (member.*read)();
    } catch (const Error& failure) {
        // A string under "size" read by GetInt gives: "size": expected a number, got a string.
        throw Error(Format("\"{0}\": {1}", key, failure));
    }
}

} // namespace

Json::Json(uint64_t value) {
    if (std::in_range<int64_t>(value)) {
        m_Value = int64_t(value);
    } else {
        m_Value = value;
    }
}

// Going through the short decimal text keeps 0.1f as 0.1, where plain widening would give
// 0.10000000149011612.
Json::Json(float value) : m_Value(Strings::TryParseDouble(fmt::to_string(value)).value_or(value)) {}

Json::Kind Json::kind() const {
    // Indexed by the variant's alternative, so the order must follow that of m_Value; both integer
    // types give Integer.
    constexpr Kind kKinds[] = {Kind::Null, Kind::Bool,   Kind::Integer, Kind::Integer,
                               Kind::Real, Kind::String, Kind::Array,   Kind::Object};
    return kKinds[m_Value.index()];
}

const char* Json::kindName() const {
    constexpr const char* kNames[] = {"null", "a boolean", "a number", "a number", "a string", "an array", "an object"};
    return kNames[int(kind())];
}

template <class T> const T& Json::Expect(const char* expected) const {
    if (const T* value = std::get_if<T>(&m_Value)) return *value;
    Fail("expected {}, got {}", expected, kindName());
}

bool Json::AsBool() const {
    return Expect<bool>("a boolean");
}
int Json::AsInt() const {
    return FitInteger<int>(AsInt64());
}

int64_t Json::AsInt64() const {
    if (const auto* real = std::get_if<double>(&m_Value)) return FitWholeReal<int64_t>(*real);
    // A stored uint64_t is above the range of int64_t, so this ends in the out-of-range error and
    // not in "expected a number, got a number".
    if (const auto* large = std::get_if<uint64_t>(&m_Value)) return FitInteger<int64_t>(*large);
    return Expect<int64_t>("a number");
}

uint64_t Json::AsUInt64() const {
    if (const auto* real = std::get_if<double>(&m_Value)) return FitWholeReal<uint64_t>(*real);
    if (const auto* large = std::get_if<uint64_t>(&m_Value)) return *large;
    return FitInteger<uint64_t>(AsInt64());
}

float Json::AsFloat() const {
    return float(AsDouble());
}

double Json::AsDouble() const {
    if (const auto* integer = std::get_if<int64_t>(&m_Value)) return double(*integer);
    if (const auto* large = std::get_if<uint64_t>(&m_Value)) return double(*large);
    return Expect<double>("a number");
}

const std::string& Json::AsString() const {
    return Expect<std::string>("a string");
}
const Json::Array& Json::AsArray() const {
    return Expect<Array>("an array");
}
Json::Array& Json::AsArray() {
    return const_cast<Array&>(std::as_const(*this).AsArray());
}
const Json::Object& Json::AsObject() const {
    return Expect<Object>("an object");
}
Json::Object& Json::AsObject() {
    return const_cast<Object&>(std::as_const(*this).AsObject());
}

size_t Json::size() const {
    return IsArray() ? AsArray().size() : IsObject() ? AsObject().size() : 0;
}

const Json* Json::Find(std::string_view key) const {
    if (!IsObject()) return nullptr;
    const auto member = std::ranges::find(AsObject(), key, &Member::first);
    return member == AsObject().end() ? nullptr : &member->second;
}

Json* Json::Find(std::string_view key) {
    return const_cast<Json*>(std::as_const(*this).Find(key));
}

const Json& Json::At(std::string_view key) const {
    if (const Json* member = Find(key)) return *member;
    if (!IsObject()) Fail("expected an object with \"{}\", got {}", key, kindName());
    Fail("\"{}\" is missing", key);
}

const Json& Json::operator[](std::string_view key) const {
    // One shared null stands in for absent members, so the reference outlives the call, and a
    // chain such as value["a"]["b"] gives null when "a" is missing.
    static const Json absent;
    const Json* member = Find(key);
    return member ? *member : absent;
}

const Json& Json::operator[](size_t index) const {
    if (index >= AsArray().size()) Fail("an array of {} has no item {}", size(), index);
    return AsArray()[index];
}

bool Json::GetBool(std::string_view key, bool fallback) const {
    return ReadMember(*this, key, fallback, &Json::AsBool);
}
int Json::GetInt(std::string_view key, int fallback) const {
    return ReadMember(*this, key, fallback, &Json::AsInt);
}
int64_t Json::GetInt64(std::string_view key, int64_t fallback) const {
    return ReadMember(*this, key, fallback, &Json::AsInt64);
}
float Json::GetFloat(std::string_view key, float fallback) const {
    return ReadMember(*this, key, fallback, &Json::AsFloat);
}

std::string Json::GetString(std::string_view key, std::string_view fallback) const {
    return ReadMember(*this, key, std::string(fallback), &Json::AsString);
}

Json& Json::Set(std::string_view key, Json value) {
    if (IsNull()) m_Value = Object();
    // A replaced member keeps its place. When this is neither null nor an object, Find gives null
    // and AsObject throws.
    if (Json* member = Find(key)) return *member = std::move(value);
    return AsObject().emplace_back(key, std::move(value)).second;
}

Json& Json::Add(Json item) {
    if (IsNull()) m_Value = Array();
    return AsArray().emplace_back(std::move(item));
}

bool Json::Remove(std::string_view key) {
    // The name is copied first, since the key may view the name of a member that the erasure moves
    // or overwrites.
    return std::erase_if(AsObject(), [name = std::string(key)](const Member& member) { return member.first == name; }) >
           0;
}

bool Json::operator==(const Json& other) const {
    // An integer and a real meet as doubles, so 1 equals 1.0. Two integers of different
    // alternatives differ, as their ranges do not overlap.
    if (IsNumber() && other.IsNumber() && kind() != other.kind()) return AsDouble() == other.AsDouble();
    return m_Value == other.m_Value;
}

} // namespace Engine
