/*
 * Hands out bundle downloads: the download manager supplies the instance for a name, and it is
 * then set up with its path, checksum and version.
 */
#include "assets/AssetBundleDownloader.h"

#include "assets/AssetDownloadManager.h"
#include "assets/AssetManager.h"

namespace AssetManagement {

Ref<AssetBundleDownloader> AssetBundleDownloader::GetAssetBundle(const std::string& bundleName,
                                                                 const std::string& downloadPath,
                                                                 const std::string& md5, const std::string& version,
                                                                 int timeout, int priority) {
    const auto downloader =
        AssetDownloadManager::Instance()->GetDownloadInstance<AssetBundleDownloader>(bundleName, priority);
    // Null goes straight back to the caller. AssetBundleLoader takes it to mean that the name is
    // already downloading as a plain file.
    if (downloader) downloader->ConfigureWithSpare(bundleName, downloadPath, md5, version, timeout, priority);
    return downloader;
}

int64_t AssetBundleDownloader::totalByteSize() const {
    return AssetManager::Options()->GetAssetBundleByteSize(m_AssetPath);
}

} // namespace AssetManagement
