#pragma once

#include "diagnostics/profiler/XProfilerSubMenuPage.h"

/// The overlay's object-pool page: the tabs of the host's pools and of the named scene-object pools.
class XProfilerObjectPoolPage : public XProfilerSubMenuPage {
public:
    XProfilerObjectPoolPage() : XProfilerSubMenuPage({{"Host", "ObjectPoolHostPage"}, {"GOP", "ObjectPoolGOPPage"}}) {}
};
