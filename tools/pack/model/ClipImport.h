#pragma once

#include "tools/pack/model/Gltf.h"

namespace Pack {

/// Adds each animation to the model's pieces as a clip. `nodePaths` lead from the template's root to each node in it.
void ImportClips(Gltf& gltf, const std::map<int, std::string>& nodePaths);

} // namespace Pack
