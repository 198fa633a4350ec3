#pragma once

#include "engine/base/Event.h"
#include "engine/base/Map.h"

#include <string>
#include <vector>

namespace Assets::Scripts::Utility {
class AlertDialog;
}

/// Single features of the phone, for the scripts: permissions, a native dialog, clipboard, brightness and restart.
class XMobileUtility {
public:
    using Texts = std::vector<std::string>;
    /// A result is "0" for a permission that was granted.
    using PermissionsAction = Engine::Callback<void(int code, const Texts& permissions, const Texts& results)>;
    using ClickAction = Engine::Callback<void(const Ref<Assets::Scripts::Utility::AlertDialog>& dialog, int which)>;

    /// 0 when granted.
    static int checkSelfPermission(const std::string& permission);
    static bool CheckPermission(const std::string& name);
    /// True after a refusal that was not for good.
    static bool shouldShowRequestPermissionRationale(const std::string& permission);
    /// The callback, or the lack of one, replaces what was registered under the code. It runs once, on a later frame.
    static void requestPermissions(int code, const Texts& permissions, PermissionsAction callback = nullptr);
    /// The callbacks that await an answer, by request code.
    static Ref<Engine::Map<int, PermissionsAction>> PermissionsCallback();
    static void set_PermissionsCallback(const Ref<Engine::Map<int, PermissionsAction>>& callbacks);
    /// Opens the application's page of the phone's settings.
    static void startAppSetting(int code);

    static void RequestShowAlert(const std::string& title, const std::string& meesage, const std::string& ok,
                                 const std::string& cancel, ClickAction okFunc = nullptr,
                                 ClickAction cancelFunc = nullptr);

    static void CopyClipboard(const std::string& value);

    /// The window's brightness, from 0 to 1; a negative one follows the system's. It changes on a later frame.
    static void SetApplicationBrightness(float Brightness);
    static float GetActivityBrightness();
    /// The system's brightness, from 0 to just below 1.
    static float GetApplicationBrightness();

    /// On the models that cannot restart an application, asks the player to do it.
    static void RestartApplication();
    /// Restart on any model: at once, and after a second.
    static void RestartApplicationFull();
    static void reboot_app();

    static int GetTargetSdkVersion();
    static int GetBuildSdkVersion();
};
