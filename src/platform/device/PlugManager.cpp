/*
 * Keeps the crash-report ids on one lasting component and starts the phone's reporting with one of
 * them. The ids come from the secrets when the component is created, and InitCrashReport lets the
 * configuration replace them before it starts the service. Exceptions take a separate path to the
 * phone, through a core hook that needs no component.
 */
#include "platform/device/PlugManager.h"

#include "core/CoreHooks.h"
#include "core/Secrets.h"
#include "core/XConfig.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/host/Application.h"
#include "engine/host/Phone.h"
#include "engine/scene/Frame.h"

using namespace Engine;

namespace {

GameStatic<Ref<PlugManager>> s_Instance;

void ReportException(const std::string& name, const std::string& message, const std::string& stackTrace) {
    Phone::current().ReportException(name, message, stackTrace);
}

// The comma expression sets the hook while the library's statics are initialised; the constant
// exists only to make that happen.
const bool s_IsHooked = (CoreHooks::reportException = &ReportException, true);

} // namespace

Ref<PlugManager> PlugManager::Instance() {
    if (*s_Instance) return *s_Instance;
    const Ref<SceneObject> object = SceneObject::Create("PlugManager");
    object->KeepAcrossScenes();
    if (const Ref<SceneObject> root = SceneObject::Find("rudar")) object->transform()->SetParent(root->transform());
    return *s_Instance = object->AddComponent<PlugManager>();
}

void PlugManager::OnCreate() {
    try {
        // A failure here is only a warning: the ids stay empty, and the configuration may still
        // supply them.
        TakeIds(Secrets::crashReportIds());
    } catch (const Error& failure) {
        Log::Warning("PlugManager: no built-in crash-report ids: {0}", failure);
    }
}

void PlugManager::TakeIds(const std::vector<std::string>& ids) {
    // All or nothing, so ids from two sources are not mixed.
    if (ids.size() != 3) return;
    CrashReportAppIDForiOS = ids[0];
    CrashReportAppIDForAndroid = ids[1];
    CrashReportAppIDForAndroidTest = ids[2];
}

void PlugManager::InitCrashReport() {
    if (const Ref<XConfig> config = XConfig::defaultConfig()) TakeIds(config->crashReportAppIDs());
    Phone& phone = Phone::current();
    phone.StartCrashReports(Application::isDebugBuild() ? CrashReportAppIDForAndroidTest : CrashReportAppIDForAndroid);
    phone.ReportUnhandledExceptions();
}
