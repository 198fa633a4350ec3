#pragma once

#include "engine/base/Vector2.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace Engine {
class Button;
class InputField;
class Text;
} // namespace Engine

class XProfilerLongClick;

/// The overlay's page of developer actions: run a script fetched from a developer's machine, start and save the
/// scripts' profiler, write a snapshot of the asset system, open the runtime hierarchy, start the scripts' assertions,
/// toggle two script views of their own profilers, and change the screen's width keeping the aspect ratio of
/// `XProfiler.resolution`. A script error ends only the action that ran it.
class XProfilerDebugPage : public Engine::Behaviour {
public:
    /// The saved preference of the fetch's host, which survives restarts.
    static inline const std::string InjectCacheKey = "XProfilerDebugPage.INjectCacheKey";
    /// The content path that a fetched script is signed for, with the developer key.
    static inline const std::string InjectPath = "res/Inject/LuaMain.lua";

    /// Fetches "http://" + host + "/res/Inject/LuaMain.lua" with its signature, and runs it as the chunk "Inject"
    /// when the developer key signed it.
    void OnClickInjectBtn();
    /// Starts the scripts' profiler, or saves it when it runs.
    void OnClickProfilerBtn();
    void OnClickAssetCache();
    void OnHierarchy();
    void OnLuaDebugClick();
    void OnTimerProfilerClick();
    void OnEventProfilerClick();

    void InitResolution();
    /// Sets the screen to the width being set and the height that keeps the reference's aspect ratio. A size of 0 or
    /// less, or not finite, shows in the field but is not applied.
    void UpdateResolutionText();

    bool isStartProfiler() const { return m_IsStartProfiler; }
    Engine::Vector2 curResolution() const { return m_Res_CurResolution; }

private:
    /// A long press steps 1 a frame, and 10 once it has lasted this long.
    static constexpr float kFastStepSeconds = 3;
    static constexpr int kFastStep = 10;

    void OnStart() override;
    Engine::Routine InjectCo(std::string url);
    void OnResolutionEdited(const std::string& text);
    void StepWidth(int step);
    void OnLongStep(float pressStart, int direction);

    Ref<Engine::Button> m_InjectBtn;
    Ref<Engine::InputField> m_InjectText;
    Ref<Engine::Button> m_ProfilerBtn;
    Ref<Engine::Text> m_ProfilerBtnText;
    bool m_IsStartProfiler = false;
    Ref<Engine::Button> m_AssetCacheBtn;
    Ref<Engine::Button> m_Res_AddButton;
    Ref<XProfilerLongClick> m_Res_AddXProfilerLongClick;
    Ref<Engine::Button> m_Res_SubButton;
    Ref<XProfilerLongClick> m_Res_SubXProfilerLongClick;
    Ref<Engine::Text> m_Res_SrcText;
    Ref<Engine::InputField> m_Res_InputField;
    Engine::Vector2 m_Res_CurResolution;
    Ref<Engine::Button> m_HierarchyButton;
};
