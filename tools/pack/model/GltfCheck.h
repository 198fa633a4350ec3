#pragma once

#include "engine/base/Json.h"

#include <string>
#include <vector>

namespace Pack {

/// The extensions that a model may require: the packer applies them, or leaves out what they add with a warning.
bool IsKnownExtension(std::string_view name);

/// The JSON of a ".gltf" file, or of a ".glb" file's first chunk; empty when it has none.
std::string_view GltfJsonOf(std::string_view bytes);

/// Checks a glTF document against the format's rules before the model is read, so that a field of the wrong type, an
/// index that names nothing or a file that is not there is a mistake that names its JSON path ("$.meshes[0].primitives:
/// expected an array"), rather than something the reader passes over. The required extensions are checked first.
/// Each field that is valid but left out of the import adds a warning that names it. `fileExists` is asked about each
/// buffer and picture that lies in a file beside the model.
void CheckGltf(const Engine::Json& document, const std::function<bool(const std::string& uri)>& fileExists,
               std::vector<std::string>& warnings);

} // namespace Pack
