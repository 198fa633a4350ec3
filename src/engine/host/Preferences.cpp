#include "engine/host/Preferences.h"

#include "engine/base/Encoding.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Folders.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/scene/Frame.h"

#include <bit>
#include <map>

namespace Engine {

namespace {

using Value = std::variant<int, float, std::string>;

// JSON holds neither arbitrary bytes nor floats that are not finite, and scripts may store both.
Json ToJson(int value) {
    return value;
}

Json ToJson(float value) {
    return std::isfinite(value) ? Json(value) : Json::Object{{"floatBits", std::bit_cast<int>(value)}};
}

Json ToJson(const std::string& value) {
    return Utf8::IsValid(value) ? Json(value) : Json::Object{{"base64", Base64::Encode(AsBytes(value))}};
}

Value FromJson(const Json& json) {
    if (json.IsInteger()) return json.AsInt();
    if (json.IsNumber()) return json.AsFloat();
    if (const Json* bits = json.Find("floatBits")) return std::bit_cast<float>(bits->AsInt());
    if (const Json* bytes = json.Find("base64")) return std::string(AsText(Base64::Decode(bytes->AsString())));
    return json.AsString();
}

class Store {
public:
    Store() {
        try {
            if (Files::Exists(m_Path)) Load();
        } catch (const Error& failure) {
            SetAside(failure);
        }
    }

    ~Store() {
        try {
            Save();
        } catch (const Error& failure) {
            Log::Error("the preferences are not saved: {0}", failure);
        }
    }

    const Value* Find(const std::string& key) const {
        const auto entry = m_Values.find(key);
        return entry == m_Values.end() ? nullptr : &entry->second;
    }

    template <class T> T Get(const std::string& key, const T& fallback) const {
        const T* value = std::get_if<T>(Find(key));
        return value ? *value : fallback;
    }

    std::map<std::string, Value>& Edit() {
        m_Changed = true;
        return m_Values;
    }

    void Save() {
        if (!m_Changed) return;
        Json::Object members;
        for (const auto& [key, value] : m_Values) {
            members.emplace_back(Url::Escape(key, kPlainInKeys),
                                 std::visit([](const auto& held) { return ToJson(held); }, value));
        }
        Files::WriteDurably(m_Path, AsBytes(Json(std::move(members)).Dump(2)));
        m_Changed = false;
    }

private:
    static constexpr std::string_view kPlainInKeys = " ._-:/";

    void Load() {
        const Json file = Json::Parse(Files::ReadText(m_Path));
        for (const auto& [key, value] : file.AsObject()) m_Values[Url::UnescapePath(key)] = FromJson(value);
    }

    /// The next save would otherwise destroy what a person could still repair.
    void SetAside(const Error& reason) const {
        const std::string copy = m_Path + ".damaged";
        const bool kept = std::rename(m_Path.c_str(), copy.c_str()) == 0;
        Log::Error("cannot read the preferences in \"{0}\": {1}{2}", m_Path, reason,
                   kept ? "; the file is kept as " + copy : "");
    }

    std::string m_Path = Folders::storage() + "/preferences.json";
    std::map<std::string, Value> m_Values;
    bool m_Changed = false;
};

EngineStatic<Store, ShutdownStage::Host> s_Store;

} // namespace

int Preferences::GetInt(const std::string& key, int fallback) {
    return s_Store->Get(key, fallback);
}
float Preferences::GetFloat(const std::string& key, float fallback) {
    return s_Store->Get(key, fallback);
}
std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
    return s_Store->Get(key, fallback);
}

void Preferences::SetInt(const std::string& key, int value) {
    s_Store->Edit()[key] = value;
}
void Preferences::SetFloat(const std::string& key, float value) {
    s_Store->Edit()[key] = value;
}
void Preferences::SetString(const std::string& key, const std::string& value) {
    s_Store->Edit()[key] = value;
}

bool Preferences::HasKey(const std::string& key) {
    return s_Store->Find(key) != nullptr;
}
void Preferences::DeleteKey(const std::string& key) {
    s_Store->Edit().erase(key);
}
void Preferences::DeleteAll() {
    s_Store->Edit().clear();
}

void Preferences::Save() {
    if (Store* store = s_Store.IfMade()) store->Save();
}

} // namespace Engine
