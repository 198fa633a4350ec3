#include "launcher/ScriptAssets.h"

#include "assets/AssetManager.h"
#include "assets/GameLoaderOptions.h"
#include "core/RunModes.h"
#include "engine/base/Log.h"
#include "engine/scene/Time.h"
#include "launcher/update/UpdateFiles.h"
#include "media/audio/AudioManager.h"
#include "render/XShader.h"
#include "ui/XGUIManager.h"

using namespace Engine;
using AssetManagement::AssetManager;

namespace {

/// As long as the game's start waits for them.
constexpr float kSecondsForShadersAndMixer = 10;

} // namespace

void ScriptAssets::OnCreate() {
    preparation = StartRoutine(Prepare());
}

Routine ScriptAssets::Prepare() {
    RunModes::assetBundleMode = true;
    XGUIManager::Instance()->Initialize();
    co_await New<UpdateFiles>()->CheckLocalAssetFiles();
    const auto options = New<GameLoaderOptions>();
    AssetManager::Instance()->Initialize(options);
    co_await options->InitLoaderOptions();

    AddComponent<XShader>();
    // A folder without a mixer fails its load, with a logged reason, and the script goes on without sound groups.
    const RoutineHandle mixer = StartRoutine(AudioManager::Init());
    for (const float began = Time::time(); mixer.IsRunning() || !XShader::isInitSuccessful;) {
        if (Time::time() - began > kSecondsForShadersAndMixer) {
            Log::Warning("The data folder's shaders or mixer did not load; the script begins without them");
            co_return;
        }
        co_await NextFrame();
    }
}
