/*
 * Ends a bundle's record, or sets when it may unload.
 */
#include "assets/XAssetBundle.h"

#include "engine/base/Math.h"
#include "engine/content/Archive.h"
#include "engine/scene/Time.h"

namespace AssetManagement {

using namespace Engine;

void XAssetBundle::UnLoad(bool unloadAllLoadedObjects) {
    // The fields are cleared before the archive unloads, so a repeated call finds no archive to
    // unload.
    const Ref<Archive> archive = std::exchange(Bundle, nullptr);
    BundleName.clear();
    ReferenceCount = 1;
    if (archive) archive->Unload(unloadAllLoadedObjects);
}

void XAssetBundle::ScheduleUnload(int seconds) {
    BeginDestoryTime = Math::ToInt(Time::time()) + seconds;
}

} // namespace AssetManagement
