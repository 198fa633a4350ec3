#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Type.h"

#include <vector>

namespace AssetManagement {
class AssetInternalLoader;
}

namespace RUdar::Scene {

/// One asset load that an agent or the fight's asset desk polls until it is done. A name that the manifest does not
/// know gets no loader; its completion then receives a loader that has failed from the start.
class MapftLoadWait : public Engine::Counted {
public:
    using Loader = Ref<AssetManagement::AssetInternalLoader>;

    /// The name of the loader that stands in when nothing was loaded.
    static inline const std::string NonExiste = "Non-existe";

    /// The caller's own kind code and key.
    int type = 0;
    std::string path;
    std::string keys;
    /// None when the manifest does not know the asset.
    Loader loader;
    Engine::Callback<void(Loader loader)> onComplete;

    /// Starts the load.
    MapftLoadWait(const std::string& assetName, const Engine::Type& type);

    /// True without a loader.
    SCRIPT_METHOD bool isDone() const;
    void CallFinish();
    /// Whether the load is over; the first such call also runs the completion.
    bool CheckDone();

    /// Runs the completions of the loads that are over and takes them out of the list. A completion may add loads,
    /// which are looked at in the same pass, or empty the list.
    HOST_ONLY static void Drain(std::vector<Ref<MapftLoadWait>>& waits);
};

} // namespace RUdar::Scene
