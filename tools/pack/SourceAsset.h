#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Json.h"

namespace Pack {

/// One asset before it is packed: a source file, or a piece of a model.
struct SourceAsset {
    /// With the extension that gives its kind.
    std::string name;
    Engine::Bytes bytes;
    Engine::Json options = Engine::Json::Object();
    /// Whether `bytes` are in the packed form already.
    bool isPacked = false;
};

} // namespace Pack
