#pragma once

#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/reflect/TypeOf.h"

#include <charconv>

namespace Engine {

/// Where in a JSON document some work is, so that its failure can say so: "$.children[2].name: expected a string".
class HOST_ONLY JsonPath {
public:
    explicit JsonPath(std::string start = "$") : m_Text(std::move(start)) {}

    const std::string& text() const { return m_Text; }

    /// Runs `work` inside a member or an item. When it throws, the path stays where it failed.
    template <class Work> void InMember(std::string_view key, Work&& work) {
        const size_t size = m_Text.size();
        m_Text.append(1, '.').append(key);
        work();
        m_Text.resize(size);
    }
    template <class Work> void InItem(size_t index, Work&& work) {
        const size_t size = m_Text.size();
        char digits[24];
        m_Text.append(1, '[').append(digits, std::to_chars(digits, std::end(digits), index).ptr).append(1, ']');
        work();
        m_Text.resize(size);
    }

    /// Throws unless `json` is an object with none but these keys.
    void RequireOnly(const Json& json, std::span<const std::string_view> keys);

    /// Visits those of `keys` that the object has, in the order of `keys`, and refuses any others.
    template <class Visit> void ForEachKnown(const Json& json, std::span<const std::string_view> keys, Visit&& visit) {
        RequireOnly(json, keys);
        for (const std::string_view key : keys)
            if (const Json* value = json.Find(key)) InMember(key, [&] { visit(key, *value); });
    }
    template <class Visit> void ForEachItem(const Json& json, Visit&& visit) {
        for (size_t index = 0; index < json.AsArray().size(); ++index) InItem(index, [&] { visit(json[index]); });
    }
    template <class Visit> void ForEachMember(const Json& json, Visit&& visit) {
        for (const Json::Member& member : json.AsObject())
            InMember(member.first, [&] { visit(member.first, member.second); });
    }

    /// Runs `work` and puts the path in front of its failure. Used once, around the whole walk.
    template <class Work> void Report(Work&& work) {
        try {
            work();
        } catch (const std::exception& failure) {
            Fail("{}: {}", m_Text, failure.what());
        }
    }

private:
    std::string m_Text;
};

/// How JSON is read. The defaults suit records that come from a peer.
struct HOST_ONLY JsonReading {
    /// Hand-written content sets this, so that a misspelt field is an error.
    bool refuseUnknownKeys = false;
    /// The object, which must be of that type, that a text in a reference field stands for.
    std::function<RefBase(const std::string& reference, const Type& type)> resolve;
    /// The number that a text or an array in an integer field stands for.
    std::function<int64_t(const Json& names)> integerOf;
};

/// JSON to and from reflected values: the stored members of a class, in their order.
///
/// Absent keys keep what the value holds, and a leading "m_" may be dropped from a key. Enumerations go by name or
/// number, and records of numbers (vectors, colours) may be short arrays. A record of a derived class names it in
/// "$type". OnAfterRead runs once a record has been read. A failure names the JSON path.
class HOST_ONLY Serializer {
public:
    /// `T` is a value, a `Ref` to a record, or a counted object itself.
    template <class T> static void Read(const Json& json, T& value, const JsonReading& reading = {}) {
        JsonPath path;
        path.Report([&] { Read(json, value, reading, path); });
    }
    template <class T> static T Read(const Json& json, const JsonReading& reading = {}) {
        T value{};
        Read(json, value, reading);
        return value;
    }

    /// As a part of a longer walk, whose caller reports `path`.
    template <class T> static void Read(const Json& json, T& value, const JsonReading& reading, JsonPath& path) {
        if constexpr (std::is_base_of_v<Counted, T>)
            ReadObject(json, value, reading, path);
        else
            ReadValue(json, Reflect::TypeOf<T>(), &value, reading, path);
    }

    /// Throws for a reference to an object that has an identity, since JSON has no name for it.
    template <class T> static Json Write(const T& value) {
        if constexpr (std::is_base_of_v<Counted, T>)
            return WriteObject(value);
        else
            return WriteValue(Reflect::TypeOf<T>(), &value);
    }

    static void ReadValue(const Json& json, const Type& type, void* value, const JsonReading& reading, JsonPath& path);
    static Json WriteValue(const Type& type, const void* value);

    /// A new, still unread object of the class that "$type" names, or else of `declared`.
    static RefBase Create(const Json& json, const Type& declared);

private:
    static void ReadObject(const Json& json, Counted& object, const JsonReading& reading, JsonPath& path);
    static Json WriteObject(const Counted& object);
};

} // namespace Engine
