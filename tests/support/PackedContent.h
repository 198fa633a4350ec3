#pragma once

#include "engine/base/Ref.h"
#include "tests/support/TempFolder.h"
#include "tools/pack/Packer.h"

#include <map>

namespace Engine {
class Archive;
}

namespace Testing {

/// A small content folder, packed by the real packer with keys of its own. It needs a running engine, and tools/pack
/// among the folders that the test uses.
///
/// Without a "pack.json" among the files, "scripts/" becomes the script archive, "data/" the packaged files, and any
/// other top folder F the archive "F.asset", which is only on the server unless F begins with "builtin".
class PackedContent {
public:
    /// The files' bytes by path.
    using Sources = std::map<std::string, std::string>;

    /// Throws for a mistake in the content. With the fixture's scratchFolder() as `outputFolder`, the packaged data
    /// folder is the engine's.
    explicit PackedContent(const Sources& files, const std::string& outputFolder = "");
    /// The job's warnings go to this one.
    PackedContent(PackedContent&&) = delete;

    /// Adds or replaces these files and packs again.
    void Repack(const Sources& changes = {});

    std::string serverFolder() const { return job.outputFolder + "/cdn"; }
    std::string dataFolder() const { return job.outputFolder + "/data"; }

    /// From the server's tree.
    Ref<Engine::Archive> Open(const std::string& archive) const;

    /// For the next Repack; a test sets the patch here.
    Pack::PackJob job;
    /// What the packs so far warned of.
    std::vector<std::string> warnings;

private:
    std::string DefaultPlan() const;

    TempFolder m_Folder;
    Sources m_Files;
};

} // namespace Testing
