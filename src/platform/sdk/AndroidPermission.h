#pragma once

#include "engine/scene/Behaviour.h"

/// Runs the permission requests with their explaining dialogs, and receives the phone's answers. It sits beside
/// GameSdkProxy, whose object those are addressed to.
class AndroidPermission : public Engine::Behaviour {
public:
    /// The start-up request for storage, which ends only with a grant (`GameSdkData::sdCardPermission`) or by quitting.
    static void RequestPermissions();

    /// Both give 0 when the permission is held. Otherwise they ask for it, or offer the settings screen once it has
    /// been refused for good, and the player must try again.
    HOST_ONLY static int RequestCamera();
    HOST_ONLY static int RequestMicrophone();

    /// The phone's messages: "code|permission,...|result,...", and the code of a settings screen that has closed.
    void onRequestPermissionsResult(const std::string& args);
    void onActivityResult(const std::string& args);
};
