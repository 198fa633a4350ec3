#pragma once

#include "engine/scene/Object.h"

namespace Engine {

/// The base of assets that are nothing but their stored fields. An ".asset" file names the class in "$type" and gives
/// the fields; the class's OnAfterRead, if it has one, then runs.
class DataAsset : public Object {
protected:
    DataAsset() = default;
};

} // namespace Engine
