#pragma once

#include "diagnostics/profiler/XProfilerSubMenuPage.h"

/// The overlay's asset page: the tabs of the asset cache and of the loaded bundles.
class XProfilerAssetPage : public XProfilerSubMenuPage {
public:
    XProfilerAssetPage()
        : XProfilerSubMenuPage({{"AssetCache", "AssetCachePage"}, {"AssetBundle", "AssetBundlePage"}}) {}
};
