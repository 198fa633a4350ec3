/*
 * Takes the client from its first frame to running scripts. BeginStart reads the config and may
 * wait for LauncherJugglery to call back; ContinueStart prepares the device and the loader screen,
 * and may first ask a server for the version; StartCheckUpdate hands over to LaunchUpdate, whose
 * completion starts InitGame. Because the steps are joined by callbacks and routines, no single
 * try block spans them: RunOrGiveUp and OnUpdateCompleteInitGame catch what a step throws and end
 * the start on GiveUp's alert. A failed version lookup is repeated instead.
 */
#include "launcher/Launcher.h"

#include "assets/AssetDownloadManager.h"
#include "assets/AssetManager.h"
#include "assets/AssetUtility.h"
#include "assets/GameLoaderOptions.h"
#include "core/AssetDefine.h"
#include "core/GameSdkData.h"
#include "core/RunModes.h"
#include "core/UpdateConst.h"
#include "core/XConfig.h"
#include "core/XLogger.h"
#include "core/XUtility.h"
#include "diagnostics/profiler/XProfiler.h"
#include "engine/base/Log.h"
#include "engine/host/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "launcher/VersionLookup.h"
#include "launcher/screens/DefaultAlertGUI.h"
#include "launcher/screens/DefaultLoaderGUI.h"
#include "launcher/screens/LauncherJugglery.h"
#include "launcher/update/LaunchUpdate.h"
#include "launcher/update/UpdateReport.h"
#include "media/audio/AudioManager.h"
#include "media/video/XVideoManager.h"
#include "platform/device/DevicesComponent.h"
#include "platform/device/PlugManager.h"
#include "platform/device/ScreenOrientationComponent.h"
#include "platform/sdk/AndroidPermission.h"
#include "platform/sdk/GameSdkProxy.h"
#include "render/QualityManager.h"
#include "render/XCamera.h"
#include "render/XShader.h"
#include "scene/WeatherManager.h"
#include "scene/XSInterfaceImpl.h"
#include "scene/XScene.h"
#include "scene/triggers/Triggers.h"
#include "script/LuaEnvironment.h"
#include "ui/XGUIManager.h"
#include "ui/XUISafeAreaAdapter.h"

using namespace Engine;
using namespace AssetManagement;
using ButtonOpt = DefaultAlertGUI::ButtonOpt;

namespace {

constexpr int kFrameRate = 30;
// Failures 1 to 5 are each followed by another lookup a second later; from the sixth on the alert
// comes first, until an accepted answer resets the count.
constexpr int kFailuresBeforeAlert = 6;
constexpr float kSecondsBetweenLookups = 1;
// 25 waits of 0.2 seconds: the start goes on after 5 seconds even if the SDK is not ready.
constexpr int kWaitsForSdk = 25;
constexpr float kSecondsPerSdkWait = 0.2f;
constexpr float kAudioTimeOutSeconds = 15;

// Ids of UpdateConst.
constexpr int kUnpackingText = 11008;
constexpr int kNoticeText = 11301;
constexpr int kRetryText = 11305;
constexpr int kNoAddressText = 11307;
constexpr int kNoAudioText = 12000;
constexpr int kQuitText = 13009;

bool s_IsUnattended = false;
bool s_HasStoppedOnAlert = false;

// Puts the static state back at shutdown, so hasStoppedOnAlert has to be read for the exit code
// before then.
const ShutdownTask s_Reset(ShutdownStage::Game, [] {
    Launcher::isNativeCode = Launcher::noOpenGLUesWin = Launcher::progressTextVisible = Launcher::forceUpdate = false;
    Launcher::launcherInitStime = 0;
    s_IsUnattended = s_HasStoppedOnAlert = false;
});

Ref<DefaultAlertGUI> OpenNotice(int contentId, const std::string& sureText, ButtonOpt buttons) {
    return DefaultAlertGUI::Open(UpdateConst::GetLanguage(kNoticeText), UpdateConst::GetLanguage(contentId), sureText,
                                 "", buttons);
}

void AnnounceStart() {
    Log::Info("Code: native, version {0}", Application::version());
    Log::Info("Build: {0}", Application::isDebugBuild() ? "debug" : "release");
    XLogger::INFO("Launcher 游戏启动！！！");
    XLogger::DEBUG("Launcher::Start");
}

void ApplySettings() {
    QualitySettings::textureLimit = 0;
    QualitySettings::vSyncCount = 0;
    Time::set_targetFrameRate(kFrameRate);
    LaunchUpdate::LogEnabled = false;
    AssetManager::LogEnabled = false;
    AssetDownloadManager::LogEnabled = true;
}

void LogCapability(bool isPresent, const std::string& line) {
    isPresent ? XLogger::INFO(line) : XLogger::ERROR(line);
}

void LogGraphicsCapabilities() {
    // Not a flag, despite the name: -1 counts as support, and any other value is logged as an
    // error.
    const int missingFormat = XUtility::IsSupportsASTC();
    LogCapability(missingFormat == -1, Format("IsSupportsASTC : {0}", missingFormat));
    const bool hasHdr = XUtility::IsSupportsHDR();
    LogCapability(hasHdr, Format("IsSupportsHDR : {0}", hasHdr));
}

/// Shows the alert on which the start ends and says on standard error what it says, `text`, since whoever runs the
/// client without a window would otherwise see nothing. With nobody to press a button the process ends with code 1;
/// otherwise a press quits when `quitsOnPress` is set.
Routine StopOnAlert(std::string text, std::string content, std::string sureText, ButtonOpt buttons, bool quitsOnPress) {
    // Set before any wait, so that the exit code becomes 1 even when the loop ends while the alert
    // is still up.
    s_HasStoppedOnAlert = true;
    std::fprintf(stderr, "rudar: the start stopped on an alert: %s\n", text.c_str());
    std::fflush(stderr);
    const Ref<DefaultAlertGUI> alert = DefaultAlertGUI::Open("", content, sureText, "", buttons);
    if (s_IsUnattended) {
        // One frame shows the alert, for a screenshot of the last one.
        co_await NextFrame();
        Application::Quit(1);
        co_return;
    }
    co_await alert->Wait();
    if (quitsOnPress) Application::Quit(1);
}

Routine WaitForSdk() {
    for (int waits = 0; waits < kWaitsForSdk && !GameSdkData::SDKInitOk; ++waits) co_await Seconds(kSecondsPerSdkWait);
}

} // namespace

void Launcher::OnStart() {
    RunOrGiveUp(&Launcher::BeginStart);
}

void Launcher::BeginStart() {
    RunModes::assetBundleMode = true;
    LuaEnvironment::CreateLuaEnv();
    XGUIManager::Instance()->Initialize();
    isNativeCode = true;
    XLogger::set_s_MainThreadId(XLogger::CurrentThreadId());
    AnnounceStart();
    sceneObject()->KeepAcrossScenes();
    ApplySettings();

    const Ref<XConfig> config = XConfig::ReadConfigAtFile();
    if (!config) Fail("{} is missing or names no content server", XConfig::c_Path());
    GameSdkProxy::instance();
    if (config->isSDKPattern()) {
        AndroidPermission::RequestPermissions();
        // The start pauses here until this is called. The call comes from outside OnStart's try
        // block, so it needs its own RunOrGiveUp, and the Ref holds on to the launcher meanwhile.
        LauncherJugglery::ContinueFun() = [self = Ref(this)] { self->RunOrGiveUp(&Launcher::ContinueStart); };
        LauncherJugglery::Open();
    } else {
        GameSdkData::sdCardPermission = true;
        ContinueStart();
    }
}

void Launcher::ContinueStart() {
    LauncherJugglery::Destroy();
    if (Application::isDebugBuild()) AddComponent<XProfiler>();
    InitDevice();
    InitTempCamera();
    DefaultLoaderGUI::Open();
    XLogger::INFO("DefaultLoaderGUI.Open end");
    XConfig::defaultConfig()->isGetUrlByPHP() ? GetUrlByPHP() : StartCheckUpdate();
}

void Launcher::InitDevice() {
    AddComponent<DevicesComponent>();
    AddComponent<ScreenOrientationComponent>();
    if (XConfig::defaultConfig()->isSDKPattern()) AddComponent<XUISafeAreaAdapter>();
    PlugManager::Instance()->InitCrashReport();
    if (Graphics::isAvailable()) LogGraphicsCapabilities();
}

void Launcher::InitTempCamera() {
    SceneObject::Create("TempCamera")->AddComponent<Camera>();
}

void Launcher::GetUrlByPHP() {
    StartRoutine(DoGetPHP());
}

Routine Launcher::DoGetPHP() {
    co_await UpdateReport::WaitForNetwork();
    if (XConfig::defaultConfig()->isSDKPattern()) co_await WaitForSdk();
    // Runs after the waits, when the guard around the step that started this routine may have
    // returned already.
    RunOrGiveUp(&Launcher::RequestVersion);
}

void Launcher::RequestVersion() {
    VersionLookup::Request({this, &Launcher::OnVersionReply}, [self = Ref(this)](const std::string& error) {
        XLogger::INFO("PHP get_version 连接失败立即重试! " + error);
        self->GetPHPFaild();
    });
}

void Launcher::OnVersionReply(const std::string& text) {
    Log::Info("php返回  get_version " + text);
    const std::optional<VersionLookup::Answer> answer = VersionLookup::Accept(text);
    if (!answer) return GetPHPFaild();
    forceUpdate = answer->force;
    getReaptNum = 0;
    RunOrGiveUp(&Launcher::StartCheckUpdate);
}

void Launcher::GetPHPFaild() {
    // Only the chosen routine is created. Both lead back to GetUrlByPHP, which waits for the
    // network again before asking.
    StartRoutine(++getReaptNum < kFailuresBeforeAlert ? NextFrameCall() : ShowAlert());
}

Routine Launcher::NextFrameCall() {
    co_await Seconds(kSecondsBetweenLookups);
    GetUrlByPHP();
}

Routine Launcher::ShowAlert() {
    co_await OpenNotice(kNoAddressText, UpdateConst::GetLanguage(kRetryText), ButtonOpt::Sure)->Wait();
    GetUrlByPHP();
}

void Launcher::StartCheckUpdate() {
    XVideoManager::Initialize();
    // InitLoaderOptions later takes these back as GameLoaderOptions, so the two must name the same
    // type.
    AssetManager::Instance()->Initialize(New<GameLoaderOptions>());
    const auto update = AddComponent<LaunchUpdate>();
    update->p_IsCheckUpdate = checkUpdate;
    update->onUpdateComplete = {this, &Launcher::OnUpdateComplete};
}

void Launcher::OnUpdateComplete() {
    DefaultLoaderGUI::SetProgress(1, 0.1f);
    StartRoutine(OnUpdateCompleteInitGame());
}

Routine Launcher::OnUpdateCompleteInitGame() {
    try {
        co_await InitGame();
    } catch (const std::exception& failure) {
        // A handler may not contain co_await, so the alert runs as a routine of its own.
        StartRoutine(GiveUp(failure.what()));
    }
}

// Starts the scripts last, after the asset manifest, sound, shaders and services. The progress bar
// gives its first half to the manifest and its second to the scripts. An exception from an awaited
// part passes through to OnUpdateCompleteInitGame.
Routine Launcher::InitGame() {
    DefaultLoaderGUI::SetContenText(UpdateConst::GetLanguage(kUnpackingText));
    launcherInitStime = Time::realtimeSinceStartup();
    SetProgress(0, "InitAudioManager", 0);
    co_await InitLoaderOptions();

    const auto scripts = AddComponent<LuaEnvironment>();
    XLogger::INFO("Init AudioManager");
    // Not awaited: the shader setup goes on beside it, and the loop below waits for its result.
    StartRoutine(AudioManager::Init());
    XLogger::INFO("InitShaders");
    SetProgress(0.5f, "InitShaders", 0);
    AddComponent<XShader>();
    AssetUtility::PreLoadAsset("GUI_Login_View.prefab");

    // The start time is read once, on the game clock, so with --fixed-step 0.1 the wait gives up
    // after about 150 frames, however long those take.
    for (const float began = Time::time(); !AudioManager::isInitSuccessful();) {
        if (Time::time() - began > kAudioTimeOutSeconds) {
            const std::string text = UpdateConst::GetLanguage(kNoAudioText);
            // A press on this alert does not quit, and the co_return after it keeps the scripts
            // from starting.
            StartRoutine(StopOnAlert(text, text, "", ButtonOpt::All, false));
            co_return;
        }
        co_await NextFrame();
    }

    InitServices(scripts);
    DefaultLoaderGUI::isEnterGame = true;
    XLogger::INFO("LuaMain");
    scripts->LuaMain();
    co_await FollowScripts(scripts);
}

Routine Launcher::InitLoaderOptions() {
    const auto options = AssetManager::Options().As<GameLoaderOptions>();
    const RoutineHandle init = StartRoutine(options->InitLoaderOptions());
    while (options->initProgress < 1) {
        // A routine that has ended below full progress has failed; without this check the loop
        // would wait for it forever.
        if (!init.IsRunning()) Fail("the asset manifest could not be loaded");
        SetProgress(0.5f * options->initProgress, "Init GameLoaderOptions", 0.2f);
        co_await NextFrame();
    }
}

void Launcher::InitServices(const Ref<LuaEnvironment>& scripts) {
    XSInterface::gameInterface = New<XSInterfaceImpl>();
    AssetManager::Instance()->gcAfterAction.Add(scripts, &LuaEnvironment::GC);
    AddComponent<WeatherManager>();
    XCamera::Initialize();
}

Routine Launcher::FollowScripts(Ref<LuaEnvironment> scripts) {
    while (scripts->initProgress < LuaEnvironment::kRunning) {
        // Passed as an argument, since braces in a script's error would otherwise be read as part
        // of the format.
        if (!scripts->initError().empty()) Fail("{}", scripts->initError());
        // Continues from the manifest's half: a script progress of 0.5 shows as 0.75.
        SetProgress(0.5f + 0.5f * scripts->initProgress, scripts->initProgressText, 0.1f);
        co_await NextFrame();
    }
}

void Launcher::SetProgress(float v, const std::string& desc, float time) {
    // A time of 0 or less asks for the default: a jump for a bar near 0, such as the reset in
    // InitGame, and half a second otherwise, as for the 0.5 of "InitShaders".
    if (time <= 0) time = v < 0.01f ? 0 : 0.5f;
    DefaultLoaderGUI::SetProgress(v, time);
    if (!desc.empty() && progressTextVisible) DefaultLoaderGUI::SetContenText(desc);
}

// Runs one step and turns what it throws into the alert. Callbacks and routines that go on with
// the start come through here, or their exceptions would miss GiveUp.
void Launcher::RunOrGiveUp(void (Launcher::*step)()) {
    try {
        (this->*step)();
    } catch (const std::exception& failure) {
        StartRoutine(GiveUp(failure.what()));
    }
}

// Takes the reason by value, because the exception that holds the text is gone before the routine
// ends. Without a line break find gives npos, so the smaller of the two sizes keeps the whole
// text.
Routine Launcher::GiveUp(std::string reason) {
    // A script's traceback is in the log already, and would only bury the reason.
    reason.resize(std::min(reason.size(), reason.find('\n')));
    XLogger::ERROR("The client cannot start: " + reason);
    const std::string content = Format("游戏启动失败！\n<color=red><size=18>{0}</size></color>", reason);
    const std::string text = "游戏启动失败！ " + reason;
    co_await StopOnAlert(text, content, UpdateConst::GetLanguage(kQuitText), ButtonOpt::Sure, true);
}

void Launcher::SetUnattended(bool unattended) {
    s_IsUnattended = unattended;
}

bool Launcher::hasStoppedOnAlert() {
    return s_HasStoppedOnAlert;
}

// These events are static and outlive the launcher, so their listeners are dropped by hand, those
// added by others included.
void Launcher::OnDestroy() {
    Tweens::KillAll();
    XScene::onProgress.Clear();
    XScene::onComplete.Clear();
    XScene::onProgressLoader.Clear();
    QualityManager::onChange.Clear();
    CameraRotateFarTrigger::SetGameCameraRotate.Clear();
}
