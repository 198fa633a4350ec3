#pragma once

#include "engine/host/Phone.h"
#include "engine/host/desktop/CrashReportFiles.h"
#include "engine/host/desktop/DeviceProfile.h"

#include <deque>
#include <functional>

namespace Engine {

/// The phone on a desktop. It does the real thing where a desktop has one, and otherwise answers from the
/// DeviceProfile. Its static members let a test or a driving script play the person who holds it.
class DesktopPhone final : public Phone {
public:
    /// Every call that reaches the SDK or a plug-in, with the array of its arguments.
    static Event<void(const std::string& method, const Json& arguments)>& onCall();
    /// The oldest dialog that waits for PressButton, as dialogs do when the profile says "wait".
    static std::optional<PhoneDialog> openDialog();
    /// Throws when no dialog waits.
    static void PressButton(DialogButton button);
    /// The system's clipboard; empty without a window.
    static std::string clipboard();
    /// Sends the battery plug-in's receiver a reading in tenths of a degree, on the next frame, as a hotter or colder
    /// phone would. Throws unless the plug-in reports.
    static void SendTemperature(int tenthsOfDegree);

    /// Delivers the answers that are due. The frame calls this.
    HOST_ONLY void DeliverAnswers();

private:
    struct Answer {
        int askedInFrame;
        std::function<void()> deliver;
    };

    struct WaitingDialog {
        PhoneDialog texts;
        Callback<void(DialogButton)> onClosed;
    };

    struct TemperatureReports {
        WeakRef<SceneObject> receiver;
        int startedInFrame = 0;
        /// In real seconds.
        double nextAt = 0;
        size_t profileReading = 0;
    };

    struct PermissionState {
        size_t requests = 0;
        std::optional<DeviceProfile::PermissionAnswer> answer;
    };

    void StartSdk(const std::string& receiverName) override;
    Json CallSdk(const std::string& className, const std::string& method, const Json::Array& arguments) override;
    void CallPlugIn(const std::string& className, const std::string& method, SceneObject& receiver) override;
    int CheckPermission(const std::string& permission) override;
    bool ShouldExplainPermission(const std::string& permission) override;
    void RequestPermissions(int code, const std::vector<std::string>& permissions) override;
    void OpenSettings(int code) override;
    void ShowDialog(const PhoneDialog& dialog, Callback<void(DialogButton)> onClosed) override;
    void ShowToast(const std::string& text) override;
    void SetClipboard(const std::string& text) override;
    int SystemBrightness() override { return m_Profile.brightness; }
    float WindowBrightness() override { return m_WindowBrightness; }
    void SetWindowBrightness(float brightness) override;
    int SystemVersion() override { return m_Profile.systemVersion; }
    int TargetVersion() override { return m_Profile.targetVersion; }
    void Restart(std::chrono::milliseconds delay) override;
    void StartCrashReports(const std::string& appId) override;
    void ReportUnhandledExceptions() override;
    void ReportException(const std::string& name, const std::string& message, const std::string& stackTrace) override;

    void Later(std::function<void()> deliver);
    void Send(const std::string& message, const std::string& text) const;
    void SendLater(const std::string& message, const std::string& text);
    void SignIn();
    void OfferExit();
    void AskPlayerFor(const std::string& permission);
    void Present(const WaitingDialog& dialog);
    void CallTemperaturePlugIn(const std::string& method, SceneObject& receiver);
    void ReportTemperature();
    int ReadTemperature();

    DeviceProfile m_Profile = DeviceProfile::Load();
    std::string m_ReceiverName;
    std::deque<Answer> m_Answers;
    std::deque<WaitingDialog> m_WaitingDialogs;
    std::map<std::string, PermissionState> m_Permissions;
    bool m_IsOfferingExit = false;
    float m_WindowBrightness = -1;
    std::optional<CrashReportFiles> m_CrashReports;
    std::optional<TemperatureReports> m_TemperatureReports;
    Event<void(const std::string&, const Json&)> m_OnCall;
};

} // namespace Engine
