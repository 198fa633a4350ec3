/*
 * Turns text into Json values and back. Parsing feeds the library's events to a Builder, which
 * keeps the containers still open on a stack and moves each finished one into its parent, until
 * the outermost becomes the root. An event that returns false ends the parse; Parse reports the
 * reason kept in `problem`, and TryParse drops it. Writing walks the value recursively and appends
 * to one string.
 */
#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Json.h"
#include "engine/base/Utf8.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <unordered_map>

namespace Engine {

namespace {

/// Builds a value from the parser's events.
class Builder final : public nlohmann::json::json_sax_t {
public:
    Json root;
    std::string problem;

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(int64_t value) override { return Put(value); }
    // The library reports whole numbers without a minus sign here; the Json constructor stores
    // those that fit as int64_t.
    bool number_unsigned(uint64_t value) override { return Put(value); }
    bool number_float(double value, const std::string&) override { return Put(value); }
    bool string(std::string& value) override { return Put(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_array(size_t) override { return Open(Json::Array()); }
    bool start_object(size_t) override { return Open(Json::Object()); }
    bool end_array() override { return Close(); }

    bool key(std::string& name) override {
        // The null holds the place until the value's own event, when Put overwrites it.
        m_Open.back().AsObject().emplace_back(std::move(name), nullptr);
        return true;
    }

    bool end_object() override {
        MergeRepeatedNames(m_Open.back().AsObject());
        return Close();
    }

    bool parse_error(size_t, const std::string&, const nlohmann::json::exception& error) override {
        // The library's text opens with an id in brackets that means nothing to an author.
        const std::string_view text = error.what();
        problem = Utf8::Sanitize(text.substr(text.find("] ") + 2));
        return false;
    }

private:
    // {"a":1,"b":2,"a":3} becomes {"a":3,"b":2}: a name keeps its first place and takes its last
    // value. The map holds indices, because `merged` moves its members as it grows.
    static void MergeRepeatedNames(Json::Object& members) {
        if (!MayRepeatNames(members)) return;
        Json::Object merged;
        std::unordered_map<std::string, size_t> places;
        for (Json::Member& member : members) {
            const auto [place, isNew] = places.try_emplace(member.first, merged.size());
            if (isNew) {
                merged.push_back(std::move(member));
            } else {
                merged[place->second].second = std::move(member.second);
            }
        }
        members = std::move(merged);
    }

    /// Spares the many small objects a hash table, and the few large ones a quadratic search.
    static bool MayRepeatNames(const Json::Object& members) {
        constexpr size_t kSmall = 32;
        // True here means only that the merge has to check; up to 32 members cost at most 496
        // comparisons.
        if (members.size() > kSmall) return true;
        for (auto member = members.begin(); member != members.end(); ++member) {
            // Searches only the members before this one; reaching it means that its name is new so
            // far.
            if (std::ranges::find(members.begin(), member, member->first, &Json::Member::first) != member) return true;
        }
        return false;
    }

    bool Open(Json container) {
        if (m_Open.size() == Json::kMaxDepth) {
            problem = Format("nested more than {0} levels deep", Json::kMaxDepth);
            return false;
        }
        m_Open.push_back(std::move(container));
        return true;
    }

    bool Close() {
        // The container leaves the stack before Put runs, so that Put finds its parent on top.
        Json container = std::move(m_Open.back());
        m_Open.pop_back();
        return Put(std::move(container));
    }

    bool Put(Json value) {
        if (m_Open.empty()) {
            root = std::move(value);
        } else if (m_Open.back().IsArray()) {
            m_Open.back().AsArray().push_back(std::move(value));
        } else {
            // `key` has already appended the member that this value belongs to.
            m_Open.back().AsObject().back().second = std::move(value);
        }
        return true;
    }

    std::vector<Json> m_Open;
};

class Writer {
public:
    explicit Writer(int indent) : m_Indent(indent) {}

    std::string text;

    void Write(const Json& value) {
        switch (value.kind()) {
        case Json::Kind::Null: text += "null"; break;
        case Json::Kind::Bool: text += value.AsBool() ? "true" : "false"; break;
        case Json::Kind::Integer:
            // AsInt64 throws above its range and AsUInt64 below zero, so the sign picks the
            // reader. Rounding to double cannot change the sign.
            text += value.AsDouble() < 0 ? ToText(value.AsInt64()) : ToText(value.AsUInt64());
            break;
        case Json::Kind::Real: WriteReal(value.AsDouble()); break;
        case Json::Kind::String: WriteString(value.AsString()); break;
        case Json::Kind::Array: WriteAll('[', value.AsArray(), ']'); break;
        case Json::Kind::Object: WriteAll('{', value.AsObject(), '}'); break;
        }
    }

private:
    void Write(const Json::Member& member) {
        WriteString(member.first);
        text += m_Indent > 0 ? ": " : ":";
        Write(member.second);
    }

    template <class Items> void WriteAll(char open, const Items& items, char close) {
        text += open;
        ++m_Depth;
        for (const auto& item : items) {
            if (&item != items.data()) text += ',';
            BreakLine();
            Write(item);
        }
        // The closing bracket lines up with the line that opened it, so the depth falls before the
        // break.
        --m_Depth;
        if (!items.empty()) BreakLine();
        text += close;
    }

    void WriteReal(double value) {
        // "null" and forms such as 1e+300 contain a letter and pass the test below unchanged,
        // while 3 becomes 3.0.
        const std::string digits = std::isfinite(value) ? fmt::to_string(value) : "null";
        text += digits;
        // Without a point the number would read back as an integer.
        if (digits.find_first_not_of("-0123456789") == digits.npos) text += ".0";
    }

    void WriteString(const std::string& value) {
        const auto isPlain = [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; };
        if (std::ranges::all_of(value, isPlain)) {
            text.append(1, '"').append(value).append(1, '"');
        } else {
            // The library escapes quotes, control characters and the like, but throws on invalid
            // UTF-8, hence the repair first.
            text += nlohmann::json(Utf8::Sanitize(value)).dump();
        }
    }

    void BreakLine() {
        if (m_Indent > 0) text.append(1, '\n').append(size_t(m_Indent) * m_Depth, ' ');
    }

    int m_Indent;
    size_t m_Depth = 0;
};

} // namespace

Json Json::Parse(std::string_view text, std::string_view source) {
    Builder builder;
    // A plain return does not move a member out, so without the move the whole tree would be
    // copied.
    if (nlohmann::json::sax_parse(text, &builder)) return std::move(builder.root);
    Fail("{}{}bad JSON: {}", source, source.empty() ? "" : ": ", builder.problem);
}

std::optional<Json> Json::TryParse(std::string_view text) {
    Builder builder;
    if (!nlohmann::json::sax_parse(text, &builder)) return std::nullopt;
    return std::move(builder.root);
}

std::string Json::Dump(int indent) const {
    Writer writer(indent);
    writer.Write(*this);
    return std::move(writer.text);
}

} // namespace Engine
