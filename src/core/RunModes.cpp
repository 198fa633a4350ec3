#include "core/RunModes.h"

#include "engine/scene/Frame.h"

namespace {

const Engine::ShutdownTask s_Reset(Engine::ShutdownStage::Host, [] {
    RunModes::assetBundleMode = RunModes::assetBundleModeLocalCode = RunModes::assetRecordMode = false;
});

} // namespace
