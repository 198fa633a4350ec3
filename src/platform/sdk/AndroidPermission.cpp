/*
 * Asks Android for storage, camera and microphone access, and remembers in the preferences whether
 * the system would still show its question. Storage runs in a circle: a dialog leads to a request
 * or the settings screen, and the phone's answer leads to the next check or dialog, until the
 * permission is granted or the game quits. Camera and microphone go through RequestOptional, which
 * returns the current state and leaves the retry to its caller. Both kinds rely on SaveAnswer and
 * MayAsk to choose between asking again and pointing to the settings.
 */
#include "platform/sdk/AndroidPermission.h"

#include "core/GameSdkData.h"
#include "core/UpdateConst.h"
#include "core/XLogger.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/host/Application.h"
#include "engine/host/Preferences.h"
#include "engine/scene/Guarded.h"
#include "platform/device/XMobileUtility.h"
#include "platform/sdk/GameSdkProxy.h"

using namespace Engine;

namespace {

// requestCode comes back with the answer to a request, settingsCode when a settings screen closes.
// The codes must differ between permissions, since the answers are told apart by them.
struct Permission {
    const char* name;
    int requestCode;
    int settingsCode;
    /// Saved as 0 once the player has refused for good, when only the settings screen can grant it.
    const char* mayAskKey;
};

constexpr Permission kStorage{"android.permission.WRITE_EXTERNAL_STORAGE", 1, 100,
                              "sdcard_shouldShowRequestPermissionRationale"};
constexpr Permission kCamera{"android.permission.CAMERA", 2, 200, "camera_shouldShowRequestPermissionRationale"};
constexpr Permission kMicrophone{"android.permission.RECORD_AUDIO", 3, 300,
                                 "audio_shouldShowRequestPermissionRationale"};
constexpr const char* kPhoneState = "android.permission.READ_PHONE_STATE";
constexpr const char* kGranted = "0";

// The ids count up from 13000 to 13011 in this order, so an entry put in the middle would shift
// the texts of those after it.
enum TextId {
    kTitle = 13000,
    kIntroduction,
    kNeededHeading,
    kStorageReason,
    kConsequence,
    kRefusedHeading,
    kRefuseButton,
    kAllowButton,
    kSettingsButton,
    kQuitButton,
    kCameraRefused,
    kMicrophoneRefused,
};

std::string Say(TextId id) {
    return UpdateConst::GetLanguage(id);
}

bool MayAsk(const Permission& permission) {
    // The default of 1 lets a permission that was never requested be asked for.
    return Preferences::GetInt(permission.mayAskKey, 1) != 0;
}

void SaveAnswer(const Permission& permission, bool granted) {
    // Android gives false here after a final refusal, but also before the first request, so this
    // is read only once an answer has come.
    const bool mayAsk = granted || XMobileUtility::shouldShowRequestPermissionRationale(permission.name);
    Preferences::SetInt(permission.mayAskKey, mayAsk ? 1 : 0);
    Guarded(nullptr, "Preferences.Save", &Preferences::Save);
}

XMobileUtility::ClickAction OpenSettings(const Permission& permission) {
    return [code = permission.settingsCode](auto&, int) { XMobileUtility::startAppSetting(code); };
}

void OnStorageGranted() {
    GameSdkData::sdCardPermission = true;
    if (GameSdkData::isLuaLogin) GameSdkProxy::instance()->ReqLogin();
}

void ShowStorageDialog(const std::vector<std::string>& toAskFor) {
    const bool mayAsk = MayAsk(kStorage);
    const std::string message =
        Say(kIntroduction) + Say(mayAsk ? kNeededHeading : kRefusedHeading) + Say(kStorageReason) + Say(kConsequence);
    // The list is copied, because the button is pressed after this function has returned.
    const auto ask = [toAskFor](auto&, int) { XMobileUtility::requestPermissions(kStorage.requestCode, toAskFor); };
    const auto quit = [](auto&, int) { Application::Quit(); };
    if (mayAsk)
        XMobileUtility::RequestShowAlert(Say(kTitle), message, Say(kAllowButton), Say(kRefuseButton), ask, quit);
    else
        XMobileUtility::RequestShowAlert(Say(kTitle), message, Say(kSettingsButton), Say(kQuitButton),
                                         OpenSettings(kStorage), quit);
}

void OnStorageAnswer(bool granted) {
    SaveAnswer(kStorage, granted);
    if (granted)
        OnStorageGranted();
    else
        ShowStorageDialog({kStorage.name});
}

int RequestOptional(const Permission& permission, TextId refusedText) {
    const int state = XMobileUtility::checkSelfPermission(permission.name);
    if (state == 0) return 0;
    if (MayAsk(permission)) {
        XMobileUtility::requestPermissions(permission.requestCode, {permission.name});
        // Android puts its question without blocking, so this normally still reports the refusal;
        // a later call then finds the grant.
        return XMobileUtility::checkSelfPermission(permission.name);
    }
    const auto decline = [name = permission.name](auto&, int) { XLogger::DEBUG_Format("{0} stays refused", name); };
    XMobileUtility::RequestShowAlert(Say(kTitle), Say(refusedText), Say(kSettingsButton), Say(kRefuseButton),
                                     OpenSettings(permission), decline);
    return state;
}

} // namespace

void AndroidPermission::RequestPermissions() {
    if (XMobileUtility::checkSelfPermission(kStorage.name) == 0)
        OnStorageGranted();
    else
        ShowStorageDialog({kStorage.name, kPhoneState});
}

int AndroidPermission::RequestCamera() {
    return RequestOptional(kCamera, kCameraRefused);
}

int AndroidPermission::RequestMicrophone() {
    return RequestOptional(kMicrophone, kMicrophoneRefused);
}

void AndroidPermission::onRequestPermissionsResult(const std::string& args) {
    const std::vector<std::string> fields = Strings::Split(args, '|');
    if (fields.size() != 3) return;
    const std::optional<int> code = Strings::TryParseInt(fields[0]);
    if (!code) return Log::Error("AndroidPermission: \"{0}\" is not a request code", fields[0]);

    const std::vector<std::string> results = Strings::Split(fields[2], ',');
    // The first request also covers the phone state, and only the first result decides:
    // "1|storage,phone state|0,-1" counts as granted. Storage must therefore stay first in the
    // list that is asked for.
    if (code == kStorage.requestCode) OnStorageAnswer(results.front() == kGranted);
    // These requests name a single permission, so the whole results field is compared.
    for (const Permission& permission : {kCamera, kMicrophone})
        if (code == permission.requestCode) SaveAnswer(permission, fields[2] == kGranted);

    // Removed before it runs, so that it may ask again under the same code.
    XMobileUtility::PermissionsAction callback;
    XMobileUtility::PermissionsCallback()->TryGetValue(*code, callback);
    XMobileUtility::PermissionsCallback()->Remove(*code);
    callback(*code, Strings::Split(fields[1], ','), results);
}

void AndroidPermission::onActivityResult(const std::string& args) {
    // Only the storage settings lead to a new check here; camera and microphone are looked at
    // again on their next request.
    if (args == ToText(kStorage.settingsCode)) RequestPermissions();
}
