#pragma once

#include "engine/scene/Behaviour.h"

class LuaEnvironment;

/// Runs the whole start of the client, from the configuration through the content update to the game's scripts, and
/// moves the loading bar until they take over. Its object carries most of the client's lasting components.
/// docs/startup.md tells the sequence.
class Launcher : public Engine::Behaviour {
public:
    /// For the scripts: true from the start on.
    static inline bool isNativeCode = false;
    /// For the scripts: whether desktop content stands in for want of OpenGL, which this client never does without.
    static inline bool noOpenGLUesWin = false;
    /// Shows each step's description on the loading screen.
    static inline bool progressTextVisible = false;
    /// The real time at which the content was up to date.
    static inline float launcherInitStime = 0;
    /// For the scripts: the "force" flag of the web service's reply.
    static inline bool forceUpdate = false;

    /// Off, the content update fetches nothing.
    STORED bool checkUpdate = true;
    /// How often in a row the web service has failed to give the content addresses.
    int getReaptNum = 0;

    /// The start from the end of the splash on.
    void ContinueStart();
    /// Asks the web service for the content addresses until it gives them, and then starts the update.
    void GetUrlByPHP();
    void StartCheckUpdate();
    void OnUpdateComplete();
    /// A `time` of 0 or less stands for half a second, or for none when `v` is about 0.
    static void SetProgress(float v, const std::string& desc, float time);

    /// Whether nobody can press an alert's button, as without a window or off screen. A start that stops on an alert
    /// then ends the process at once, with exit code 1.
    HOST_ONLY static void SetUnattended(bool unattended);
    /// Whether the start has stopped on an alert. Its text is on standard error.
    HOST_ONLY static bool hasStoppedOnAlert();

private:
    void OnStart() override;
    void OnDestroy() override;

    void BeginStart();
    void InitDevice();
    static void InitTempCamera();

    Engine::Routine DoGetPHP();
    void RequestVersion();
    void OnVersionReply(const std::string& text);
    void GetPHPFaild();
    Engine::Routine NextFrameCall();
    Engine::Routine ShowAlert();

    Engine::Routine OnUpdateCompleteInitGame();
    Engine::Routine InitGame();
    Engine::Routine InitLoaderOptions();
    void InitServices(const Ref<LuaEnvironment>& scripts);
    Engine::Routine FollowScripts(Ref<LuaEnvironment> scripts);

    /// Ends the start: logs the reason, and shows it on an alert whose button quits.
    Engine::Routine GiveUp(std::string reason);
    void RunOrGiveUp(void (Launcher::*step)());
};
