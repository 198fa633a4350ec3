/*
 * Writes a test's files into a temporary content folder and runs the packer over it. The
 * constructor fills in the job and generates the keys before the first pack. Repack writes its
 * changes over what earlier packs left and then packs the whole folder again, while Open reads an
 * archive back from the packed tree.
 */
#include "tests/support/PackedContent.h"

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/content/Archive.h"
#include "tools/pack/Keys.h"

namespace Testing {

using namespace Engine;

PackedContent::PackedContent(const Sources& files, const std::string& outputFolder) {
    job.contentFolder = m_Folder / "content";
    job.keyFolder = m_Folder / "keys";
    job.outputFolder = outputFolder.empty() ? m_Folder / "out" : outputFolder;
    job.onWarning = [this](std::string_view warning) { warnings.emplace_back(warning); };
    Pack::GenerateKeys(job.keyFolder);
    Repack(files);
}

void PackedContent::Repack(const Sources& changes) {
    for (const auto& [path, bytes] : changes) {
        m_Files[path] = bytes;
        Files::WriteText(Paths::Join(job.contentFolder, path), bytes);
    }
    // The plan is derived afresh from m_Files at each pack, so a top folder that a later Repack
    // brings gets its archive too.
    if (!m_Files.contains("pack.json")) Files::WriteText(Paths::Join(job.contentFolder, "pack.json"), DefaultPlan());
    Pack::PackContent(job);
}

std::string PackedContent::DefaultPlan() const {
    std::set<std::string> folders;
    for (const auto& file : m_Files) folders.insert(file.first.substr(0, file.first.find('/')));

    Json plan = Json::Object{{"archives", Json::Array()}};
    if (folders.erase("scripts")) plan.Set("scripts", Json::Object{{"folder", "scripts"}});
    if (folders.erase("data")) plan.Set("data", "data");
    for (const std::string& folder : folders)
        plan.Find("archives")
            ->Add(Json::Object{{"name", folder + ".asset"},
                               {"files", folder + "/**"},
                               {"options", folder.starts_with("builtin") ? "BUILDING" : "NONE"}});
    return plan.Dump();
}

Ref<Archive> PackedContent::Open(const std::string& archive) const {
    return Archive::OpenFile(Paths::Join(serverFolder(), archive));
}

} // namespace Testing
