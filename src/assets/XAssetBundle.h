#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace Engine {
class Archive;
}

namespace AssetManagement {

/// The record of one loaded bundle, with the counts and times that decide when it unloads.
class XAssetBundle : public Engine::Counted {
public:
    static constexpr int kPinned = -1;
    static constexpr int kUnscheduled = -1;

    /// Both are empty once it has unloaded.
    Ref<Engine::Archive> Bundle;
    std::string BundleName;
    int LoadDoneFrame = -1;
    /// For display only.
    int ReferenceCount = 1;
    /// The references that the cache has handed out on its assets. Releasing a preloaded asset makes it negative.
    int RawReferenceCount = 0;
    /// `kPinned` keeps the bundle loaded; no other value has an effect.
    int DestoryTime = 20;
    /// The whole second of game time from which the bundle may unload.
    int BeginDestoryTime = kUnscheduled;
    bool IsAssetLoading = false;

    void UnLoad(bool unloadAllLoadedObjects);
    /// Lets the bundle unload that many seconds after the current whole second.
    HOST_ONLY void ScheduleUnload(int seconds);
};

} // namespace AssetManagement
