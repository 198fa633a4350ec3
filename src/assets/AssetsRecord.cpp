/*
 * Collects asset names without duplicates, a new one going to the front, and drops the shared
 * record at shutdown.
 */
#include "assets/AssetsRecord.h"

#include "engine/scene/Frame.h"

using namespace Engine;

namespace {

const ShutdownTask s_Forget(ShutdownStage::Game, [] { AssetsRecord::s_CurrentRecord = nullptr; });

} // namespace

void AssetsRecord::Record(const std::string& assetName) {
    if (!p_Assets) p_Assets = New<List<std::string>>();
    if (!p_Assets->Contains(assetName)) p_Assets->Insert(0, assetName);
}
