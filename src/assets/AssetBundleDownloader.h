#pragma once

#include "assets/AssetFileThreadDownloader.h"

namespace AssetManagement {

/// The download of a bundle, whose size the file list gives.
class AssetBundleDownloader : public AssetFileThreadDownloader {
public:
    /// As AssetFileThreadDownloader::Get.
    static Ref<AssetBundleDownloader> GetAssetBundle(const std::string& bundleName, const std::string& downloadPath,
                                                     const std::string& md5, const std::string& version,
                                                     int timeout = 0, int priority = 0);

    int64_t totalByteSize() const override;
};

} // namespace AssetManagement
