#include "diagnostics/profiler/XProfilerDebugPage.h"

#include "core/AssetDefine.h"
#include "core/EngineExtension.h"
#include "core/LocalCacheUtility.h"
#include "core/XLogger.h"
#include "diagnostics/profiler/AssetProfilerDetail.h"
#include "diagnostics/profiler/XProfiler.h"
#include "diagnostics/profiler/XProfilerLongClick.h"
#include "diagnostics/profiler/XProfilerModuleAllView.h"
#include "engine/base/DateTime.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/content/BuiltinResources.h"
#include "engine/lua/LuaRuntime.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/Screen.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/InputField.h"
#include "engine/ui/text/Text.h"
#include "script/LuaEnvironment.h"
#include "script/SignedCode.h"

#include <charconv>
#include <cmath>

using namespace Engine;

namespace {

constexpr const char* kStartProfiler = "local profiler = require('perf.profiler') profiler.start()";
constexpr const char* kSaveProfiler = "local profiler = require('perf.profiler') profiler.save()";
constexpr const char* kSnapshotFolder = "AssetCacheProfiler";
constexpr const char* kHierarchyTemplate = "RuntimeHierarchyRoot";

Ref<LuaRuntime> ScriptRuntime() {
    return LuaEnvironment::Instance() ? LuaEnvironment::LuaEnv() : nullptr;
}

/// "{0} x {1}" of a size, whole numbers without decimals.
std::string SizeText(Vector2 size) {
    return Format("{0} x {1}", size.x, size.y);
}

std::optional<int> ParseWholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

bool IsApplicable(float size) {
    return std::isfinite(size) && size >= 1 && size <= float(std::numeric_limits<int>::max());
}

} // namespace

void XProfilerDebugPage::OnStart() {
    const Ref<Transform> root = transform();
    const auto button = [&](const std::string& path) { return EngineExtension::FindComponent<Button>(root, path); };
    m_InjectBtn = button("InjectBtn");
    m_InjectText = EngineExtension::FindComponent<InputField>(root, "InjectBtn/InputField");
    const std::string savedHost = LocalCacheUtility::GetString(InjectCacheKey);
    if (m_InjectText && !savedHost.empty()) m_InjectText->set_text(savedHost);

    m_ProfilerBtn = button("SProfiler");
    m_ProfilerBtnText = EngineExtension::FindComponent<Text>(root, "SProfiler/Text");
    m_AssetCacheBtn = button("AssetProfiler");
    m_HierarchyButton = button("Hierarchy");
    if (m_InjectBtn) m_InjectBtn->onClick.Add(this, &XProfilerDebugPage::OnClickInjectBtn);
    if (m_ProfilerBtn) m_ProfilerBtn->onClick.Add(this, &XProfilerDebugPage::OnClickProfilerBtn);
    if (m_AssetCacheBtn) m_AssetCacheBtn->onClick.Add(this, &XProfilerDebugPage::OnClickAssetCache);
    if (m_HierarchyButton) m_HierarchyButton->onClick.Add(this, &XProfilerDebugPage::OnHierarchy);
    if (const Ref<Button> assertions = button("LuaDebugBtn"))
        assertions->onClick.Add(this, &XProfilerDebugPage::OnLuaDebugClick);
    if (const Ref<Button> timers = button("TimerProfiler"))
        timers->onClick.Add(this, &XProfilerDebugPage::OnTimerProfilerClick);
    if (const Ref<Button> events = button("EventProfiler"))
        events->onClick.Add(this, &XProfilerDebugPage::OnEventProfilerClick);
    InitResolution();
}

void XProfilerDebugPage::OnClickInjectBtn() {
    if (!m_InjectText || m_InjectText->text().empty()) return;
    const std::string host = m_InjectText->text();
    LocalCacheUtility::SaveString(InjectCacheKey, host);
    StartRoutine(InjectCo("http://" + host + "/" + InjectPath), "InjectCo");
}

Routine XProfilerDebugPage::InjectCo(std::string url) {
    const Ref<HttpRequest> request = HttpRequest::Get(url);
    const Ref<HttpRequest> signature = HttpRequest::Get(url + SignedCode::kSignatureExtension);
    request->Send();
    signature->Send();
    co_await request;
    co_await signature;
    if (!request->error().empty()) {
        XLogger::ERROR(Format("XProfilerDebugPage: {0}: {1}", url, request->error()));
        co_return;
    }
    const Ref<LuaRuntime> runtime = ScriptRuntime();
    const Bytes body = request->data();
    if (!runtime || body.empty()) co_return;
    if (!signature->error().empty() || !SignedCode::VerifyDeveloper(InjectPath, body, signature->data())) {
        XLogger::ERROR(Format("XProfilerDebugPage: {0} is not signed with the developer key and is not run", url));
        co_return;
    }
    Guarded(this, "InjectCo", [&] { runtime->Load(std::string_view(AsText(body)), "Inject")->Call(); });
}

void XProfilerDebugPage::OnClickProfilerBtn() {
    const Ref<LuaRuntime> runtime = ScriptRuntime();
    if (!runtime) return;
    m_IsStartProfiler = !m_IsStartProfiler;
    if (m_ProfilerBtnText) m_ProfilerBtnText->set_text(m_IsStartProfiler ? "StopSave" : "LuaProfiler");
    Guarded(this, "OnClickProfilerBtn",
            [&] { runtime->Run(m_IsStartProfiler ? kStartProfiler : kSaveProfiler, "chunk"); });
}

void XProfilerDebugPage::OnClickAssetCache() {
    const std::string folder = Paths::Join(AssetManagement::AssetDefine::persistentDataPath(), kSnapshotFolder);
    Files::CreateFolder(folder);
    const std::string path = Paths::Join(folder, Format("{0}.assetcache", DateTime::now().ToString("yyyyMMddHHmmss")));
    Log::Info(Format("sava path: {0}", path));
    AssetProfilerDetail::Serialize(path);
}

void XProfilerDebugPage::OnHierarchy() {
    const Ref<SceneObject> source = BuiltinResources::Load<SceneObject>(kHierarchyTemplate);
    if (!source) {
        Log::Warning("XProfilerDebugPage: the client has no template \"{0}\"", kHierarchyTemplate);
        return;
    }
    source->Instantiate()->KeepAcrossScenes();
}

void XProfilerDebugPage::OnLuaDebugClick() {
    const Ref<InputField> field = EngineExtension::FindComponent<InputField>(transform(), "LuaDebugBtn/InputField");
    const Ref<LuaRuntime> runtime = ScriptRuntime();
    if (!field || field->text().empty() || !runtime) return;
    const Ref<LuaFunction> assertions =
        runtime->globals()->Get(std::string_view("g_start_assertions")).As<LuaFunction>();
    if (!assertions) return;
    Guarded(this, "OnLuaDebugClick", [&] { assertions->Call(field->text()); });
}

void XProfilerDebugPage::OnTimerProfilerClick() {
    Guarded(this, "OnTimerProfilerClick", [] { XProfilerModuleAllView::OpenCloseView("XeditorTimerProfilerView"); });
}

void XProfilerDebugPage::OnEventProfilerClick() {
    Guarded(this, "OnEventProfilerClick", [] { XProfilerModuleAllView::OpenCloseView("XeditorEventProfilerView"); });
}

void XProfilerDebugPage::InitResolution() {
    m_Res_CurResolution = XProfiler::resolution();
    const Ref<Transform> root = transform();
    m_Res_AddButton = EngineExtension::FindComponent<Button>(root, "Resolution/AddButton");
    m_Res_AddXProfilerLongClick = EngineExtension::FindComponent<XProfilerLongClick>(root, "Resolution/AddButton");
    m_Res_SubButton = EngineExtension::FindComponent<Button>(root, "Resolution/AddButton_2");
    m_Res_SubXProfilerLongClick = EngineExtension::FindComponent<XProfilerLongClick>(root, "Resolution/AddButton_2");
    m_Res_SrcText = EngineExtension::FindComponent<Text>(root, "Resolution/Text");
    m_Res_InputField = EngineExtension::FindComponent<InputField>(root, "Resolution/InputField");
    if (m_Res_SrcText) m_Res_SrcText->set_text(SizeText(XProfiler::resolution()));
    if (m_Res_InputField) m_Res_InputField->onEndEdit.Add(this, &XProfilerDebugPage::OnResolutionEdited);

    const WeakRef<XProfilerDebugPage> page(this);
    if (m_Res_AddButton)
        m_Res_AddButton->onClick.Add(Callback<void()>([page] {
            if (const Ref<XProfilerDebugPage> self = page.Lock()) self->StepWidth(1);
        }));
    if (m_Res_SubButton)
        m_Res_SubButton->onClick.Add(Callback<void()>([page] {
            if (const Ref<XProfilerDebugPage> self = page.Lock()) self->StepWidth(-1);
        }));
    if (m_Res_AddXProfilerLongClick)
        m_Res_AddXProfilerLongClick->onLongFrameTrigger = Callback<void(float)>([page](float pressStart) {
            if (const Ref<XProfilerDebugPage> self = page.Lock()) self->OnLongStep(pressStart, 1);
        });
    if (m_Res_SubXProfilerLongClick)
        m_Res_SubXProfilerLongClick->onLongFrameTrigger = Callback<void(float)>([page](float pressStart) {
            if (const Ref<XProfilerDebugPage> self = page.Lock()) self->OnLongStep(pressStart, -1);
        });
    UpdateResolutionText();
}

void XProfilerDebugPage::OnResolutionEdited(const std::string& text) {
    const std::string typed = text.empty() ? Format("{0}", m_Res_CurResolution.x) : text;
    const std::optional<int> width = ParseWholeNumber(typed);
    if (!width) return;
    m_Res_CurResolution.x = float(*width);
    UpdateResolutionText();
}

void XProfilerDebugPage::StepWidth(int step) {
    m_Res_CurResolution.x += float(step);
    UpdateResolutionText();
}

void XProfilerDebugPage::OnLongStep(float pressStart, int direction) {
    StepWidth(direction * (Time::time() - pressStart > kFastStepSeconds ? kFastStep : 1));
}

void XProfilerDebugPage::UpdateResolutionText() {
    const Vector2 reference = XProfiler::resolution();
    m_Res_CurResolution.y = std::trunc(reference.y * (m_Res_CurResolution.x / reference.x));
    if (m_Res_InputField) m_Res_InputField->set_text(SizeText(m_Res_CurResolution));
    if (!IsApplicable(m_Res_CurResolution.x) || !IsApplicable(m_Res_CurResolution.y)) {
        Log::Warning("XProfilerDebugPage: the resolution {0} is not applied", SizeText(m_Res_CurResolution));
        return;
    }
    // The desktop presents itself as a phone, but it is none: its window stays a window.
    Screen::SetResolution(int(m_Res_CurResolution.x), int(m_Res_CurResolution.y));
}
