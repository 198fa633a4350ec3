#include "core/Secrets.h"

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Folders.h"
#include "engine/base/Json.h"
#include "engine/scene/Frame.h"

using namespace Engine;

namespace {

struct SecretsFile {
    std::string path = Paths::Join(Folders::data(), "secrets.json");
    Json members;

    SecretsFile() {
        // The parser's own error would quote the text near the fault.
        std::optional<Json> parsed = Json::TryParse(Files::ReadText(path));
        if (!parsed) Fail("{} is not JSON", path);
        members = std::move(*parsed);
    }

    std::string Text(std::string_view name) const {
        if (!members[name].IsString()) Fail("{} has no text \"{}\"", path, name);
        return members[name].AsString();
    }
};

GameStatic<SecretsFile> s_File;

} // namespace

std::string Secrets::salt() {
    return s_File->Text("salt");
}

std::string Secrets::aesKey() {
    return s_File->Text("aesKey");
}

std::vector<std::string> Secrets::crashReportIds() {
    std::vector<std::string> ids;
    const Json& listed = s_File->members["crashReportIds"];
    for (size_t index = 0; index < listed.size(); ++index) ids.push_back(listed[index].AsString());
    return ids;
}
