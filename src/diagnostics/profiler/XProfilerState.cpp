/*
 * Shows memory figures as texts and as two sliders. OnStart looks the controls up by path and
 * fills them at once; OnUpdate then calls Refresh whenever the timer says it is due. Each control
 * is tested before use, so a panel that lacks one still updates the others. The Lua slider has no
 * fixed maximum: it measures against the highest use that Refresh has seen so far, kept in
 * m_MaxLuaMemroy.
 */
#include "diagnostics/profiler/XProfilerState.h"

#include "core/EngineExtension.h"
#include "core/XUtility.h"
#include "diagnostics/profiler/TimedRefresh.h"
#include "engine/base/Format.h"
#include "engine/base/Memory.h"
#include "engine/lua/LuaRuntime.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/text/Text.h"
#include "script/LuaEnvironment.h"

using namespace Engine;

namespace {

// Gives 0 for an empty whole instead of dividing by it. 512 of 2048 gives 0.25.
float Ratio(int64_t part, int64_t whole) {
    return whole > 0 ? float(double(part) / double(whole)) : 0;
}

} // namespace

void XProfilerState::OnStart() {
    const Ref<Transform> root = transform();
    m_ManagedSlider = EngineExtension::FindComponent<Slider>(root, "Managed/Slider");
    m_ManagedText = EngineExtension::FindComponent<Text>(root, "Managed/Managed Heap_Txt");
    m_LuaSlider = EngineExtension::FindComponent<Slider>(root, "Lua/Slider");
    m_LuaText = EngineExtension::FindComponent<Text>(root, "Lua/Lua Heap_Txt");
    m_TotalText = EngineExtension::FindComponent<Text>(root, "Total_Txt");
    m_LastTime = DateTime::now();
    Refresh();
}

void XProfilerState::OnUpdate() {
    if (TimedRefresh::Due(m_LastTime, TimedRefresh::kPanelSeconds)) Refresh();
}

void XProfilerState::Refresh() {
    const int64_t used = Memory::heapInUse();
    const int64_t heap = Memory::heapReserved();
    if (m_ManagedSlider) m_ManagedSlider->set_value(Ratio(used, heap));
    if (m_ManagedText)
        m_ManagedText->set_text(
            Format("Used: {0}  Heap: {1}", XUtility::FormatBytes(used), XUtility::FormatBytes(heap)));

    const Ref<LuaEnvironment> environment = LuaEnvironment::Instance();
    // Without a runtime the Lua controls keep their last values and the peak is left alone.
    const Ref<LuaRuntime> runtime = environment ? LuaEnvironment::LuaEnv() : nullptr;
    if (runtime) {
        // Widened before the shift, so the multiplication by 1024 is done in 64 bits: 3,000,000 KB
        // is 3,072,000,000 bytes, too many for a signed 32-bit number.
        const int64_t current = int64_t(runtime->memoryKilobytes()) << 10;
        // The peak is raised before the ratio is taken, so the slider cannot pass 1. At 30 MB
        // after a peak of 40 MB it stands at 0.75; a new peak fills it.
        m_MaxLuaMemroy = std::max(m_MaxLuaMemroy, current);
        if (m_LuaSlider) m_LuaSlider->set_value(Ratio(current, m_MaxLuaMemroy));
        if (m_LuaText)
            m_LuaText->set_text(
                Format("  Cur: {0}\nHeap: {1}", XUtility::FormatBytes(current), XUtility::FormatBytes(m_MaxLuaMemroy)));
    }

    if (m_TotalText)
        m_TotalText->set_text(Format(
            "Allocated：{0}\nUnusedReserved：{1}\nReserved：{2}", XUtility::FormatBytes(Memory::engineAllocated()),
            XUtility::FormatBytes(Memory::unusedReserved()), XUtility::FormatBytes(Memory::engineReserved())));
}
