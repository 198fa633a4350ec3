#include "engine/host/desktop/DesktopPhone.h"

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/host/Application.h"
#include "engine/host/Relaunch.h"
#include "engine/host/Window.h"
#include "engine/scene/FailureObserver.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

#include <SDL.h>

#include <algorithm>

namespace Engine {

namespace {

using PermissionAnswer = DeviceProfile::PermissionAnswer;
using DialogAnswer = DeviceProfile::DialogAnswer;

constexpr std::string_view kSdkClass = "com.sdk.QorMainActivity";
constexpr std::string_view kPhotoPlugIn = "com.manager.PhotoManager";
constexpr std::string_view kPhotoMethods[] = {"OpenCamera", "OpenGallery", "OpenGalleryCull"};
constexpr std::string_view kTemperaturePlugIn = "com.manager.SensorTemperatureManager";
/// Room temperature, in tenths of a degree, for a machine that has no thermal sensor.
constexpr int kRoomTemperature = 300;
constexpr double kTemperatureInterval = 1;
/// Millidegrees Celsius.
constexpr const char* kThermalZone = "/sys/class/thermal/thermal_zone0/temp";
/// The SDK's methods that only inform the publisher, and have no answer.
constexpr std::string_view kSdkNotices[] = {"showFloatView",    "initUserInfo",   "updateRoleInfo",
                                            "ingotConsumption", "setScreenImage", "updateScreenImage",
                                            "OnSeaveImagePhoto"};

EngineStatic<DesktopPhone> s_Phone;

const FrameTask s_DeliverAnswers(Phase::Messages, [] {
    if (DesktopPhone* phone = s_Phone.IfMade()) phone->DeliverAnswers();
});

const ShutdownTask s_StopObserving(ShutdownStage::Facilities, [] { FailureObserver::observe = nullptr; });

bool IsAmong(std::string_view name, std::span<const std::string_view> names) {
    return std::ranges::find(names, name) != names.end();
}

bool HasDisplay() {
    return Window::current() && !Window::current()->isHeadless();
}

/// Blocks until a button is pressed. None when the system has no dialogs.
std::optional<DialogButton> ShowSystemDialog(const PhoneDialog& dialog) {
    // The system gives -1 for a dialog that was closed without a button.
    enum { kDismissed = -1, kNegative, kPositive };
    const SDL_MessageBoxButtonData buttons[] = {
        {0, kNegative, dialog.negative.c_str()},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kPositive, dialog.positive.c_str()}};
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,
                                 SDL_GL_GetCurrentWindow(),
                                 dialog.title.c_str(),
                                 dialog.message.c_str(),
                                 int(std::size(buttons)),
                                 buttons,
                                 nullptr};
    int pressed = kDismissed;
    while (pressed == kDismissed) {
        if (SDL_ShowMessageBox(&box, &pressed) == 0) continue;
        Log::Warning("cannot show a dialog: {0}", SDL_GetError());
        return std::nullopt;
    }
    return pressed == kPositive ? DialogButton::Positive : DialogButton::Negative;
}

} // namespace

Phone& Phone::current() {
    return *s_Phone;
}

Event<void(const std::string&, const Json&)>& DesktopPhone::onCall() {
    return s_Phone->m_OnCall;
}

void DesktopPhone::Later(std::function<void()> deliver) {
    m_Answers.push_back({Time::frameCount(), std::move(deliver)});
}

void DesktopPhone::DeliverAnswers() {
    ReportTemperature();
    while (!m_Answers.empty() && m_Answers.front().askedInFrame < Time::frameCount()) {
        const Answer answer = std::move(m_Answers.front());
        m_Answers.pop_front();
        Guarded(nullptr, "Phone", answer.deliver);
    }
}

void DesktopPhone::Send(const std::string& message, const std::string& text) const {
    if (!SceneObject::SendMessageTo(m_ReceiverName, message, text))
        Log::Warning("Phone: nothing receives {0}", message);
}

void DesktopPhone::SendLater(const std::string& message, const std::string& text) {
    Later([this, message, text] { Send(message, text); });
}

void DesktopPhone::StartSdk(const std::string& receiverName) {
    m_ReceiverName = receiverName;
    SendLater("OnInitSdk", "true");
}

Json DesktopPhone::CallSdk(const std::string& className, const std::string& method, const Json::Array& arguments) {
    if (className != kSdkClass) Fail("the phone has no class {}", className);
    m_OnCall(method, Json(arguments));
    if (method == "getGameChannelId") return m_Profile.channelId ? Json(*m_Profile.channelId) : Json();
    if (method == "AndroidIsScreenAdapt") return m_Profile.safeArea.has_value();

    if (method == "login") {
        SignIn();
    } else if (method == "exit") {
        OfferExit();
    } else if (method == "pay") {
        SendLater("OnBuy", m_Profile.payment);
    } else if (method == "ScreenAdaptation") {
        SendLater("OnScreenAdaptation",
                  m_Profile.safeArea.value_or(fmt::format("0|0|{}|{}", Screen::width(), Screen::height())));
    } else if (method == "OpenTakePhotosGallery") {
        SendLater("OnTakePhotosMessage", m_Profile.photo);
    } else if (!IsAmong(method, kSdkNotices)) {
        Fail("{} has no method {}", className, method);
    }
    return {};
}

void DesktopPhone::SignIn() {
    if (m_Profile.login)
        SendLater("OnLogin", *m_Profile.login);
    else
        Log::Warning("Phone: nobody signs in, since device.json has no \"login\"");
}

void DesktopPhone::OfferExit() {
    if (std::exchange(m_IsOfferingExit, true)) return;
    ShowDialog({Application::productName(), "Leave the game?", "Leave", "Stay"}, [](DialogButton button) {
        s_Phone->m_IsOfferingExit = false;
        if (button == DialogButton::Positive) Application::Quit();
    });
}

void DesktopPhone::CallPlugIn(const std::string& className, const std::string& method, SceneObject& receiver) {
    if (className == kTemperaturePlugIn) return CallTemperaturePlugIn(method, receiver);
    if (className != kPhotoPlugIn) Fail("the phone has no class {}", className);
    if (!IsAmong(method, kPhotoMethods)) Fail("{} has no method {}", className, method);
    const bool isAllowed = method != "OpenCamera" || CheckPermission("android.permission.CAMERA") == kPermissionGranted;
    Later([object = WeakRef(&receiver), answer = isAllowed ? m_Profile.photo : "没权限"] {
        if (object) object->SendMessage("GetImagePath", answer);
    });
    m_OnCall(method, Json(Json::Array()));
}

void DesktopPhone::CallTemperaturePlugIn(const std::string& method, SceneObject& receiver) {
    if (method == "StartGetTemperature")
        m_TemperatureReports = TemperatureReports{&receiver, Time::frameCount(), Time::preciseRealtime()};
    else if (method == "StopGetTemperature")
        m_TemperatureReports.reset();
    else
        Fail("{} has no method {}", kTemperaturePlugIn, method);
    m_OnCall(method, Json(Json::Array()));
}

void DesktopPhone::ReportTemperature() {
    if (!m_TemperatureReports) return;
    TemperatureReports& reports = *m_TemperatureReports;
    if (!reports.receiver) return m_TemperatureReports.reset();
    if (Time::frameCount() <= reports.startedInFrame || Time::preciseRealtime() < reports.nextAt) return;
    reports.nextAt = Time::preciseRealtime() + kTemperatureInterval;
    const Ref<SceneObject> receiver = reports.receiver.Lock();
    Guarded(nullptr, "Phone", [&] { receiver->SendMessage("TemperatureBroadcast", ToText(ReadTemperature())); });
}

int DesktopPhone::ReadTemperature() {
    const std::vector<int>& readings = m_Profile.temperature;
    if (!readings.empty()) {
        size_t& next = m_TemperatureReports->profileReading;
        return readings[std::min(next++, readings.size() - 1)];
    }
    try {
        if (Files::Exists(kThermalZone)) return int(std::stoll(Files::ReadText(kThermalZone)) / 100);
    } catch (const std::exception&) {
        // A sensor that cannot be read is no sensor.
    }
    return kRoomTemperature;
}

void DesktopPhone::SendTemperature(int tenthsOfDegree) {
    const std::optional<TemperatureReports>& reports = s_Phone->m_TemperatureReports;
    if (!reports || !reports->receiver) Fail("the battery's temperature is not being reported");
    s_Phone->Later([receiver = reports->receiver, tenthsOfDegree] {
        if (receiver) receiver->SendMessage("TemperatureBroadcast", ToText(tenthsOfDegree));
    });
}

int DesktopPhone::CheckPermission(const std::string& permission) {
    const bool isHeld =
        !m_Profile.permissions.contains(permission) || m_Permissions[permission].answer == PermissionAnswer::Grant;
    return isHeld ? kPermissionGranted : kPermissionDenied;
}

bool DesktopPhone::ShouldExplainPermission(const std::string& permission) {
    return m_Permissions[permission].answer == PermissionAnswer::Refuse;
}

void DesktopPhone::RequestPermissions(int code, const std::vector<std::string>& permissions) {
    Later([this, code, permissions] {
        std::vector<std::string> results;
        for (const std::string& permission : permissions) {
            AskPlayerFor(permission);
            results.push_back(ToText(CheckPermission(permission)));
        }
        Send("onRequestPermissionsResult",
             fmt::format("{}|{}|{}", code, Strings::Join(permissions, ","), Strings::Join(results, ",")));
    });
}

void DesktopPhone::AskPlayerFor(const std::string& permission) {
    PermissionState& state = m_Permissions[permission];
    if (CheckPermission(permission) == kPermissionGranted || state.answer == PermissionAnswer::RefuseForGood) return;
    const std::vector<PermissionAnswer>& answers = m_Profile.permissions.at(permission);
    state.answer = answers[std::min(state.requests++, answers.size() - 1)];
}

void DesktopPhone::OpenSettings(int code) {
    Later([this, code] {
        if (m_Profile.grantInSettings)
            for (const auto& [name, answers] : m_Profile.permissions)
                m_Permissions[name].answer = PermissionAnswer::Grant;
        Send("onActivityResult", ToText(code));
    });
}

void DesktopPhone::ShowDialog(const PhoneDialog& dialog, Callback<void(DialogButton)> onClosed) {
    Later([this, dialog, onClosed] { Present({dialog, onClosed}); });
}

void DesktopPhone::Present(const WaitingDialog& dialog) {
    if (m_Profile.dialogs == DialogAnswer::Wait) return m_WaitingDialogs.push_back(dialog);
    std::optional<DialogButton> button = HasDisplay() ? ShowSystemDialog(dialog.texts) : std::nullopt;
    if (!button) {
        const bool isPositive = m_Profile.dialogs == DialogAnswer::Positive;
        button = isPositive ? DialogButton::Positive : DialogButton::Negative;
        Log::Info("Phone: the dialog \"{0}\" is answered with \"{1}\"", dialog.texts.title,
                  isPositive ? dialog.texts.positive : dialog.texts.negative);
    }
    // Not yet: this frame's input is from before the dialog, and may still hold the key that opened it.
    Later([onClosed = dialog.onClosed, button] { onClosed(*button); });
}

std::optional<PhoneDialog> DesktopPhone::openDialog() {
    if (s_Phone->m_WaitingDialogs.empty()) return std::nullopt;
    return s_Phone->m_WaitingDialogs.front().texts;
}

void DesktopPhone::PressButton(DialogButton button) {
    std::deque<WaitingDialog>& dialogs = s_Phone->m_WaitingDialogs;
    if (dialogs.empty()) Fail("no dialog is open");
    s_Phone->Later([onClosed = dialogs.front().onClosed, button] { onClosed(button); });
    dialogs.pop_front();
}

void DesktopPhone::ShowToast(const std::string& text) {
    Log::Info("Phone: toast \"{0}\"", text);
}

void DesktopPhone::SetClipboard(const std::string& text) {
    if (!Window::current()) return Log::Warning("Phone: there is no clipboard without a window");
    if (SDL_SetClipboardText(text.c_str()) != 0) Fail("cannot set the clipboard: {}", SDL_GetError());
}

std::string DesktopPhone::clipboard() {
    if (!Window::current()) return "";
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

void DesktopPhone::SetWindowBrightness(float brightness) {
    Later([this, brightness] {
        m_WindowBrightness = brightness;
        if (Window* window = Window::current()) window->SetBrightness(brightness >= 0 ? brightness : 1);
    });
}

void DesktopPhone::Restart(std::chrono::milliseconds delay) {
    Relaunch::Request(delay);
    Application::Quit();
}

void DesktopPhone::StartCrashReports(const std::string& appId) {
    m_CrashReports.emplace(appId);
}

void DesktopPhone::ReportUnhandledExceptions() {
    FailureObserver::observe = [](const std::string& place, const std::exception& failure) {
        // A script's failure carries its traceback after the first line.
        const std::string_view text = failure.what();
        const size_t end = std::min(text.find('\n'), text.size());
        current().ReportException(place, std::string(text.substr(0, end)), Strings::Trim(text.substr(end)));
    };
}

void DesktopPhone::ReportException(const std::string& name, const std::string& message, const std::string& stackTrace) {
    if (m_CrashReports) m_CrashReports->Write(name, message, stackTrace);
}

} // namespace Engine
