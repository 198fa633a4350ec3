#pragma once

#include "engine/base/Event.h"
#include "engine/base/Json.h"

#include <chrono>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;

enum class DialogButton { Positive = -1, Negative = -2 };

/// The texts of a native dialog and of its two buttons.
struct PhoneDialog {
    std::string title;
    std::string message;
    std::string positive;
    std::string negative;
};

/// Everything that the client asks of the phone around it and of the publisher's SDK. Answers never come inside the
/// call: they arrive on a later frame, most as messages by name. What the phone cannot do throws.
class HOST_ONLY Phone {
public:
    static constexpr int kPermissionGranted = 0;
    static constexpr int kPermissionDenied = -1;

    /// Defined by the one implementation that is built.
    static Phone& current();

    virtual ~Phone() = default;

    /// Names the scene object that receives the SDK's, the permissions' and the settings screen's messages.
    /// The first of them is "OnInitSdk".
    virtual void StartSdk(const std::string& receiverName) = 0;
    /// Calls a static method of the SDK, adding the current activity where it takes one. Null when it has no result.
    virtual Json CallSdk(const std::string& className, const std::string& method, const Json::Array& arguments) = 0;
    /// Calls a method of a plug-in's single instance, whose messages go to `receiver`.
    virtual void CallPlugIn(const std::string& className, const std::string& method, SceneObject& receiver) = 0;

    virtual int CheckPermission(const std::string& permission) = 0;
    /// True after a refusal, unless that was for good.
    virtual bool ShouldExplainPermission(const std::string& permission) = 0;
    /// Answers "onRequestPermissionsResult" with "code|permission,...|result,...".
    virtual void RequestPermissions(int code, const std::vector<std::string>& permissions) = 0;
    /// Opens the application's settings, and answers "onActivityResult" with the code when the player is back.
    virtual void OpenSettings(int code) = 0;

    /// A modal dialog that only its buttons close.
    virtual void ShowDialog(const PhoneDialog& dialog, Callback<void(DialogButton)> onClosed) = 0;
    virtual void ShowToast(const std::string& text) = 0;
    virtual void SetClipboard(const std::string& text) = 0;

    /// From 0 to 255.
    virtual int SystemBrightness() = 0;
    /// From 0 to 1, or negative to follow the system. A change takes effect on a later frame.
    virtual float WindowBrightness() = 0;
    virtual void SetWindowBrightness(float brightness) = 0;

    /// The platform versions of the device, and that the application was built for.
    virtual int SystemVersion() = 0;
    virtual int TargetVersion() = 0;

    /// Quits, and starts the application again after the delay.
    virtual void Restart(std::chrono::milliseconds delay) = 0;

    /// Reports are dropped until the service is started.
    virtual void StartCrashReports(const std::string& appId) = 0;
    /// From now on also reports the failures that reach the frame.
    virtual void ReportUnhandledExceptions() = 0;
    /// Never throws.
    virtual void ReportException(const std::string& name, const std::string& message,
                                 const std::string& stackTrace) = 0;
};

} // namespace Engine
