// What the profiler does for the folders below it, which cannot include it.

#include "diagnostics/profiler/XProfiler.h"
#include "render/RenderHooks.h"

namespace {

// The overlay, with its log page, is the client's in-game debug console.
[[maybe_unused]] const bool s_Installed = [] {
    RenderHooks::startDebugConsole = [] { XProfiler::ActivedProfiler(true); };
    return true;
}();

} // namespace
