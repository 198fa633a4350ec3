#pragma once

#include "engine/scene/Behaviour.h"

/// Starts the crash-report service under the app id that fits this build.
class PlugManager : public Engine::Behaviour {
public:
    /// Made on first use, on a lasting object of its own.
    PROPERTY static Ref<PlugManager> Instance();

    /// At first those of the deployment's secrets, or empty without them.
    std::string CrashReportAppIDForiOS;
    std::string CrashReportAppIDForAndroid;
    std::string CrashReportAppIDForAndroidTest;

    /// A list of exactly three ids in the configuration replaces those above.
    void InitCrashReport();

private:
    void OnCreate() override;
    void TakeIds(const std::vector<std::string>& ids);
};
