#include "tools/pack/PackPlan.h"

#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "engine/base/Utf8.h"
#include "engine/content/AssetKind.h"
#include "engine/reflect/Serializer.h"

namespace Pack {

using namespace Engine;

namespace {

constexpr const char* kPlanFile = "pack.json";
constexpr std::string_view kOptionsExtension = ".import";
/// The launcher script is read before the nested archive is open.
constexpr std::string_view kLauncherScript = "game/config/launcher.lua";

constexpr std::string_view kPlanKeys[] = {"version", "imports", "data", "scripts", "archives"};
constexpr std::string_view kVersionKeys[] = {"dev", "art", "date"};
constexpr std::string_view kImportKeys[] = {"files", "options"};
constexpr std::string_view kScriptKeys[] = {"folder", "nested", "assets", "tag", "priority", "options"};
constexpr std::string_view kArchiveKeys[] = {"name", "files", "tag", "priority", "options"};

/// Files that lie among assets without being any: import options, a model's buffers, notes.
bool IsCompanion(const std::string& path) {
    return path == kPlanFile || path.ends_with(kOptionsExtension) || path.ends_with(".bin") || path.ends_with(".md");
}

/// The bytes that are not UTF-8 as "\\xNN", so that the name can be shown.
std::string Escaped(std::string_view text) {
    std::string shown;
    for (size_t offset = 0; offset < text.size();) {
        const size_t start = offset;
        Utf8::Next(text, offset);
        const std::string_view taken = text.substr(start, offset - start);
        if (Utf8::IsValid(taken))
            shown += taken;
        else
            for (const char byte : taken) shown += fmt::format("\\x{:02X}", static_cast<uint8_t>(byte));
    }
    return shown;
}

Json ReadJsonFile(const std::string& path, const ContentFolder& content) {
    const Bytes bytes = content.Read(path);
    try {
        return ParseContentJson(AsText(bytes));
    } catch (const Error& failure) {
        Fail("{}: {}", path, failure.what());
    }
}

class PlanReader {
public:
    explicit PlanReader(const ContentFolder& content) : m_Content(content), m_Path(fmt::format("{}: $", kPlanFile)) {}

    PackPlan Read(const Json& json) {
        m_Path.Report([&] {
            m_Path.ForEachKnown(json, kPlanKeys, [&](std::string_view key, const Json& value) {
                if (key == "version") ReadVersion(value);
                if (key == "imports") m_Path.ForEachItem(value, [&](const Json& rule) { ReadImportRule(rule); });
                if (key == "data") ReadDataFolder(value.AsString());
                if (key == "scripts") ReadScripts(value);
                if (key == "archives") m_Path.ForEachItem(value, [&](const Json& rule) { ReadArchiveRule(rule); });
            });
        });
        return std::move(m_Plan);
    }

private:
    void ReadVersion(const Json& json) {
        m_Path.RequireOnly(json, kVersionKeys);
        m_Plan.devVersion = {json.GetString("dev", m_Plan.devVersion.svnVer), json.GetString("date")};
        m_Plan.artVersion = {json.GetString("art", m_Plan.artVersion.svnVer), json.GetString("date")};
    }

    void ReadImportRule(const Json& json) {
        m_Path.RequireOnly(json, kImportKeys);
        m_Plan.imports.push_back({Match(json, "files"), json.At("options").AsObject()});
    }

    void ReadDataFolder(const std::string& folder) {
        const std::string prefix = Paths::Join(folder, "");
        for (const std::string& path : Claim(MatchPattern(prefix + "**")))
            m_Plan.dataFiles.emplace_back(path, path.substr(prefix.size()));
    }

    void ReadScripts(const Json& json) {
        m_Path.RequireOnly(json, kScriptKeys);
        PlannedScripts& scripts = m_Plan.scripts.emplace();
        scripts.folder = Paths::Join(json.At("folder").AsString(), "");
        ReadDelivery(json, scripts.delivery);
        scripts.delivery.options |= XAssetsFiles::LUA;
        if (json.Contains("assets")) scripts.assets = ClaimAssets(Match(json, "assets"));

        const auto nested = json.Contains("nested") ? Match(json, "nested") : std::vector<std::string>();
        for (const std::string& path : Claim(MatchPattern(scripts.folder + "**.lua"))) {
            const bool isLauncher = Strings::EqualsIgnoreCase(path.substr(scripts.folder.size()), kLauncherScript);
            (std::ranges::count(nested, path) > 0 && !isLauncher ? scripts.nested : scripts.main).push_back(path);
        }
    }

    void ReadArchiveRule(const Json& json) {
        m_Path.RequireOnly(json, kArchiveKeys);
        Delivery delivery;
        ReadDelivery(json, delivery);
        for (const std::string& path : ClaimAssets(Match(json, "files"))) {
            std::string name =
                Strings::Replace(json.At("name").AsString(), "{name}", Strings::ToLower(Paths::Stem(path)));
            name = Strings::Replace(name, "{folder}", Strings::ToLower(Paths::Name(Paths::Folder(path))));
            ArchiveNamed(name, delivery).files.push_back(path);
        }
    }

    PlannedArchive& ArchiveNamed(const std::string& name, const Delivery& delivery) {
        const std::vector<std::string> steps = Strings::Split(name, '/');
        const auto isOdd = [](const std::string& step) { return step.empty() || step == "." || step == ".."; };
        if (!Files::IsConfined(name) || std::ranges::any_of(steps, isOdd))
            Fail("\"{}\" cannot be an archive's name", name);
        const auto [entry, isNew] = m_ArchiveIndices.emplace(name, m_Plan.archives.size());
        if (isNew) m_Plan.archives.push_back({name, delivery});
        return m_Plan.archives[entry->second];
    }

    void ReadDelivery(const Json& json, Delivery& delivery) {
        auto options = static_cast<XAssetsFiles::FileOptions>(delivery.options);
        ReadIfPresent(json, "tag", delivery.tag);
        ReadIfPresent(json, "priority", delivery.priority);
        ReadIfPresent(json, "options", options);
        delivery.options = options;
    }

    template <class T> void ReadIfPresent(const Json& json, std::string_view key, T& value) {
        m_Path.InMember(key, [&] { Serializer::Read(json[key], value, {}, m_Path); });
    }

    /// The files of a member that is a pattern or a list of patterns.
    std::vector<std::string> Match(const Json& json, std::string_view key) {
        const Json& patterns = json.At(key);
        std::vector<std::string> paths;
        const auto add = [&](const Json& pattern) {
            std::ranges::copy(MatchPattern(pattern.AsString()), std::back_inserter(paths));
        };
        m_Path.InMember(key, [&] { patterns.IsArray() ? m_Path.ForEachItem(patterns, add) : add(patterns); });
        return paths;
    }

    std::vector<std::string> MatchPattern(const std::string& pattern) const {
        std::vector<std::string> paths = m_Content.Match(pattern);
        if (paths.empty()) Fail("no file matches \"{}\"", pattern);
        return paths;
    }

    /// Those of the files that no earlier rule has taken. Their names go into the lists, which hold UTF-8.
    std::vector<std::string> Claim(std::vector<std::string> paths) {
        for (const std::string& path : paths)
            if (!Utf8::IsValid(path)) Fail("the name of \"{}\" is not UTF-8; rename the file", Escaped(path));
        std::erase_if(paths, [&](const std::string& path) { return !m_Claimed.insert(path).second; });
        return paths;
    }

    std::vector<std::string> ClaimAssets(std::vector<std::string> paths) {
        std::erase_if(paths, IsCompanion);
        return Claim(std::move(paths));
    }

    const ContentFolder& m_Content;
    JsonPath m_Path;
    PackPlan m_Plan;
    std::set<std::string> m_Claimed;
    std::map<std::string, size_t> m_ArchiveIndices;
};

} // namespace

PackPlan PackPlan::Read(const ContentFolder& content) {
    return PlanReader(content).Read(ReadJsonFile(kPlanFile, content));
}

Json PackPlan::OptionsOf(const std::string& path, const ContentFolder& content) const {
    Json options = Json::Object();
    const auto merge = [&](const Json& more) {
        for (const auto& [key, value] : more.AsObject()) options.Set(key, value);
    };
    for (const ImportRule& rule : imports)
        if (std::ranges::count(rule.files, path) > 0) merge(rule.options);
    const std::string optionsPath = path + std::string(kOptionsExtension);
    if (content.Contains(optionsPath)) merge(ReadJsonFile(optionsPath, content));
    return options;
}

} // namespace Pack
