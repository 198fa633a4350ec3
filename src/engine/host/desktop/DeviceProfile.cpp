/*
 * Turns "device.json" in the data folder into a DeviceProfile. Load finds and parses the file,
 * then hands the object to Read, which fills the profile field by field and leaves lists and
 * answer words to the small readers above it. Whatever they reject ends in Fail, and Load puts the
 * file's path before the message on its way out.
 */
#include "engine/host/desktop/DeviceProfile.h"

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Folders.h"

namespace Engine {

namespace {

using PermissionAnswer = DeviceProfile::PermissionAnswer;

// A null value gives no text at all, which the profile keeps apart from an empty text.
std::optional<std::string> OptionalText(const Json& json, std::string_view key) {
    if (json[key].IsNull()) return std::nullopt;
    return json.GetString(key);
}

// Keeps the order and any repeats: ["refuse", "grant"] refuses the first request and grants the
// next. An empty list is rejected because the last answer has to repeat, and there would be none.
std::vector<PermissionAnswer> ReadAnswers(const std::string& permission, const Json& words) {
    if (!words.IsArray() || words.size() == 0) Fail("\"{}\" needs a list of answers", permission);
    std::vector<PermissionAnswer> answers;
    for (const Json& word : words.AsArray()) {
        if (word == "grant")
            answers.push_back(PermissionAnswer::Grant);
        else if (word == "refuse")
            answers.push_back(PermissionAnswer::Refuse);
        else if (word == "refuseForGood")
            answers.push_back(PermissionAnswer::RefuseForGood);
        else
            Fail("\"{}\": {} is not grant, refuse or refuseForGood", permission, word.Dump());
    }
    return answers;
}

// A null pointer means the key is not there. A bare 365 becomes a list of one. An empty list
// fails, so an empty result can only mean that the file gives no temperature.
std::vector<int> ReadTemperatures(const Json* readings) {
    if (!readings) return {};
    if (readings->IsNumber()) return {readings->AsInt()};
    if (!readings->IsArray() || readings->size() == 0) Fail("\"temperature\" is neither a number nor a list of them");
    std::vector<int> temperatures;
    for (const Json& reading : readings->AsArray()) {
        if (!reading.IsNumber()) Fail("\"temperature\": {} is not a number", reading.Dump());
        temperatures.push_back(reading.AsInt());
    }
    return temperatures;
}

DeviceProfile::DialogAnswer ReadDialogAnswer(const std::string& word) {
    if (word == "positive") return DeviceProfile::DialogAnswer::Positive;
    if (word == "negative") return DeviceProfile::DialogAnswer::Negative;
    if (word == "wait") return DeviceProfile::DialogAnswer::Wait;
    Fail("\"dialogs\": \"{}\" is not positive, negative or wait", word);
}

// Each default passed in is the value the new profile already holds, so the defaults stay in the
// struct alone.
DeviceProfile Read(const Json& json) {
    DeviceProfile profile;
    profile.model = OptionalText(json, "model");
    profile.systemVersion = json.GetInt("systemVersion", profile.systemVersion);
    profile.targetVersion = json.GetInt("targetVersion", profile.targetVersion);
    profile.brightness = json.GetInt("brightness", profile.brightness);
    profile.supportsImageEffects = json.GetBool("supportsImageEffects", profile.supportsImageEffects);

    if (const Json* permissions = json.Find("permissions")) {
        if (!permissions->IsObject()) Fail("\"permissions\" is not an object");
        for (const auto& [name, words] : permissions->AsObject()) profile.permissions[name] = ReadAnswers(name, words);
    }
    profile.grantInSettings = json.GetBool("grantInSettings", profile.grantInSettings);
    profile.dialogs = ReadDialogAnswer(json.GetString("dialogs", "positive"));

    profile.channelId = OptionalText(json, "channelId");
    // The login may be written as a nested object or as a text; the object is turned back into
    // JSON text, so the profile holds a string either way.
    profile.login = json["login"].IsObject() ? json["login"].Dump() : OptionalText(json, "login");
    profile.payment = json.GetString("payment", profile.payment);
    profile.safeArea = OptionalText(json, "safeArea");

    const std::string photo = json.GetString("photo");
    // A relative path is taken from the data folder. The empty one must stay empty, as it stands
    // for having no photo, and joining would turn it into a path.
    profile.photo = photo.empty() || photo.starts_with('/') ? photo : Paths::Join(Folders::data(), photo);
    profile.temperature = ReadTemperatures(json.Find("temperature"));
    return profile;
}

} // namespace

DeviceProfile DeviceProfile::Load() {
    const std::string path = Paths::Join(Folders::data(), "device.json");
    if (!Files::Exists(path)) return {};
    // The parser's own error would quote the text near the fault.
    const std::optional<Json> json = Json::TryParse(Files::ReadText(path));
    // Well-formed JSON of another kind, such as a list, is refused here too, since Read looks its
    // values up by key.
    if (!json || !json->IsObject()) Fail("{} is not a JSON object", path);
    try {
        return Read(*json);
    } catch (const Error& failure) {
        // The readers know only the key at fault, so the path is added here.
        Fail("{}: {}", path, failure.what());
    }
}

} // namespace Engine
