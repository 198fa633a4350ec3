#pragma once

// The downloaded code: the script archive and the code patch.

#include "engine/content/ArchiveWriter.h"
#include "tools/pack/Output.h"

namespace Pack {

inline constexpr const char* kScriptArchive = "00/00000000000000000000000000000000.asset";

/// `assets` go where the script loader looks for them: into the nested archive when there is one.
void AddScriptArchive(Output& output, const PlannedScripts& scripts, const ContentFolder& content,
                      std::vector<Engine::PackedAsset> assets);

/// The patch archive and its digest list, for one processor.
void AddCodePatch(Output& output, const Engine::Bytes& library, const std::string& abi);

} // namespace Pack
