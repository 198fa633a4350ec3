#pragma once

#include "assets/XAssetsFiles.h"
#include "engine/scene/Behaviour.h"

/// The content update's downloads of the manifest and the listed files. The routines throw an UpdateFailure.
namespace UpdateDownloads {

/// Replaces the manifest in the download folder by the server's, which has that digest.
Engine::Routine CheckDownloadMainfest(std::string digest);

/// Has the player confirm the size, and fetches the files with a new queue on `host`. Waits out a loss of the network.
Engine::Routine DownloadUpdateAssets(Ref<Engine::SceneObject> host, Ref<XAssetsFiles::FileList> files);

/// Hands the files to the background queue, and starts that if the configuration says so.
void LaunchBackgroundDownloader(const Ref<XAssetsFiles::FileList>& files);

} // namespace UpdateDownloads
