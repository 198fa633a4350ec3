/*
 * Installs a script hook during static initialisation that keeps the library handed to it in `sl`,
 * and clears `sl` at game shutdown.
 */
#include "ui/text/SensitiveLibrary.h"

#include "engine/scene/Frame.h"
#include "script/ScriptHooks.h"

using namespace Engine;

Ref<SensitiveLibrary> SensitiveLibrary::sl;

namespace {

void TakeLibrary(const Ref<Object>& asset) {
    SensitiveLibrary::sl = asset.As<SensitiveLibrary>();
}

[[maybe_unused]] const bool s_Hooked = (ScriptHooks::sensitiveLibrary = TakeLibrary);
const ShutdownTask s_Reset(ShutdownStage::Game, [] { SensitiveLibrary::sl = nullptr; });

} // namespace
