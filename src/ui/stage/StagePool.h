#pragma once

#include "assets/GopManager.h"
#include "engine/scene/Frame.h"

namespace XGUI::Detail {

/// The named pool of the stages; none once the pools are gone.
inline Ref<SceneObjectPool> StagePool(const char* name) {
    const Ref<GopManager> pools = Engine::Frame::isShuttingDown() ? nullptr : GopManager::Instance();
    return pools ? pools->TryGet(name) : nullptr;
}

} // namespace XGUI::Detail
