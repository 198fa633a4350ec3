// Reading the JSON that authors write for clips and controllers; docs/animation.md describes it. A mistake throws an
// error that says where it is.
#pragma once

#include "engine/animation/ClipData.h"
#include "engine/animation/StateGraph.h"

namespace Engine {

class AssetResolver;
class Json;
class OverrideController;

ClipData ReadClip(const Json& json);
StateGraph ReadStateGraph(const Json& json, AssetResolver& assets);
void ReadOverrides(const Json& json, AssetResolver& assets, OverrideController& controller);

} // namespace Engine
