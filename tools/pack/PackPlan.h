#pragma once

#include "assets/XAssetsFiles.h"
#include "engine/base/Json.h"
#include "tools/pack/ContentFolder.h"

namespace Pack {

/// What the file list says of a file besides its bytes.
struct Delivery {
    int8_t tag = -1;
    int16_t priority = -1;
    int32_t options = XAssetsFiles::NONE;
};

struct PlannedArchive {
    std::string name;
    Delivery delivery;
    std::vector<std::string> files;
};

struct PlannedScripts {
    /// Module names are the paths below it.
    std::string folder;
    Delivery delivery{.options = XAssetsFiles::BUILDING | XAssetsFiles::LAUNCHDOWNLOAD};
    /// Scripts of the main and of the nested archive.
    std::vector<std::string> main, nested;
    /// The data assets that travel with them.
    std::vector<std::string> assets;
};

/// "pack.json" with its patterns worked out against the content folder.
struct PackPlan {
    struct ImportRule {
        std::vector<std::string> files;
        Engine::Json options;
    };

    /// Throws for a mistake, with its JSON path.
    static PackPlan Read(const ContentFolder& content);

    /// From the rules that name the file and from its ".import" file.
    Engine::Json OptionsOf(const std::string& path, const ContentFolder& content) const;

    XVersionFile::VersionStruct devVersion{"1"}, artVersion{"1"};
    std::vector<ImportRule> imports;
    std::optional<PlannedScripts> scripts;
    std::vector<PlannedArchive> archives;
    /// Files for the packaged data folder: where each comes from, and where it goes.
    std::vector<std::pair<std::string, std::string>> dataFiles;
};

} // namespace Pack
