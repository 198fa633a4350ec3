#pragma once

#include "diagnostics/profiler/XProfilerSubMenuPage.h"

/// The overlay's script page: the tab of the script runtime's memory.
class XProfilerLuaPage : public XProfilerSubMenuPage {
public:
    XProfilerLuaPage() : XProfilerSubMenuPage(std::vector<std::vector<std::string>>{{"Memory", "LuaMemoryPage"}}) {}
};
