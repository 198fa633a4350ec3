/*
 * Passes the scripts' calls on to the phone and adds a step where an answer comes back later or a
 * model needs other treatment. Requests that are answered later first make sure that the receiving
 * object exists, and permission callbacks wait in a shared map under their request code. A restart
 * goes straight to the phone or, on certain models, through a hook of the start-up screens.
 */
#include "platform/device/XMobileUtility.h"

#include "core/TimerManager.h"
#include "engine/base/Log.h"
#include "engine/host/Application.h"
#include "engine/host/Device.h"
#include "engine/host/Phone.h"
#include "engine/scene/Frame.h"
#include "platform/PlatformHooks.h"
#include "platform/sdk/AlertDialog.h"
#include "platform/sdk/GameSdkProxy.h"

#include <chrono>

using namespace Engine;
using namespace Assets::Scripts::Utility;

namespace {

using PermissionCallbacks = Map<int, XMobileUtility::PermissionsAction>;

constexpr float kSystemBrightnessSteps = 256;
constexpr std::chrono::milliseconds kRebootDelay(1000);

GameStatic<Ref<PermissionCallbacks>> s_PermissionCallbacks;

/// The phone, once the object that receives its answers exists.
Phone& AnsweringPhone() {
    GameSdkProxy::Initialize();
    return Phone::current();
}

// Makes a listener even for an empty action, so the dialog gets one for both of its buttons.
Ref<DialogOnClickListener> ListenerFor(XMobileUtility::ClickAction action) {
    const auto listener = New<DialogOnClickListener>();
    listener->onClickDelegate = std::move(action);
    return listener;
}

// The whole model text has to match, including the maker's name and the case of the letters.
bool CanRestartItself(const std::string& model) {
    return model != "Xiaomi M2012K11AC" && model != "Xiaomi M2102K1AC";
}

} // namespace

int XMobileUtility::checkSelfPermission(const std::string& permission) {
    return Phone::current().CheckPermission(permission);
}

bool XMobileUtility::CheckPermission(const std::string& name) {
    // An empty name counts as not granted, without asking the phone.
    if (name.empty()) return false;
    const int state = checkSelfPermission(name);
    Log::Info("permission_granted:{0} name:{1}  checkPermission:{2}  getPackageName:{3}", Phone::kPermissionGranted,
              name, state, Application::identifier());
    return state == Phone::kPermissionGranted;
}

bool XMobileUtility::shouldShowRequestPermissionRationale(const std::string& permission) {
    return Phone::current().ShouldExplainPermission(permission);
}

void XMobileUtility::requestPermissions(int code, const Texts& permissions, PermissionsAction callback) {
    // Registering the callback after the request is early enough, because the answer arrives on a
    // later frame.
    AnsweringPhone().RequestPermissions(code, permissions);
    // Without a callback the old entry has to go, or it would receive the answer to this request
    // when a code is used again.
    if (callback)
        PermissionsCallback()->Set(code, callback);
    else
        PermissionsCallback()->Remove(code);
}

Ref<PermissionCallbacks> XMobileUtility::PermissionsCallback() {
    // Also covers a null map given to the setter: the next read puts a fresh one in its place.
    if (!*s_PermissionCallbacks) *s_PermissionCallbacks = New<PermissionCallbacks>();
    return *s_PermissionCallbacks;
}

void XMobileUtility::set_PermissionsCallback(const Ref<PermissionCallbacks>& callbacks) {
    *s_PermissionCallbacks = callbacks;
}

void XMobileUtility::startAppSetting(int code) {
    AnsweringPhone().OpenSettings(code);
}

void XMobileUtility::RequestShowAlert(const std::string& title, const std::string& meesage, const std::string& ok,
                                      const std::string& cancel, ClickAction okFunc, ClickAction cancelFunc) {
    const auto dialog = New<AlertDialog>();
    dialog->setTitle(title);
    dialog->setMessage(meesage);
    dialog->setPositiveButton(ok, ListenerFor(okFunc));
    dialog->setNegativeButton(cancel, ListenerFor(cancelFunc));
    dialog->create();
    dialog->show();
}

void XMobileUtility::CopyClipboard(const std::string& value) {
    Phone::current().SetClipboard(value);
}

void XMobileUtility::SetApplicationBrightness(float Brightness) {
    Phone::current().SetWindowBrightness(Brightness);
}

float XMobileUtility::GetActivityBrightness() {
    return Phone::current().WindowBrightness();
}

float XMobileUtility::GetApplicationBrightness() {
    // The system counts brightness from 0 to 255, so 128 gives 0.5 and 255 gives about 0.996,
    // never a full 1.
    return float(Phone::current().SystemBrightness()) / kSystemBrightnessSteps;
}

void XMobileUtility::RestartApplication() {
    if (CanRestartItself(Device::model()))
        Phone::current().Restart({});
    else if (PlatformHooks::closeApplication)
        TimerManager::AddRoutine(PlatformHooks::closeApplication());
}

void XMobileUtility::RestartApplicationFull() {
    Phone::current().Restart({});
}

void XMobileUtility::reboot_app() {
    using namespace std::chrono;
    // This sum is only for the log; the phone is given the delay itself. At a clock of 5000 ms the
    // log shows 6000.
    const auto alarm = duration_cast<milliseconds>(system_clock::now().time_since_epoch()) + kRebootDelay;
    Log::Error("alarm_manager set time {0}", alarm.count());
    Phone::current().Restart(kRebootDelay);
}

int XMobileUtility::GetTargetSdkVersion() {
    return Phone::current().TargetVersion();
}

int XMobileUtility::GetBuildSdkVersion() {
    return Phone::current().SystemVersion();
}
