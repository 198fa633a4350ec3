#pragma once

#include "engine/base/Json.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// What a desktop answers in a phone's place: the record of "device.json" in the data folder (docs/platform.md).
struct HOST_ONLY DeviceProfile {
    enum class PermissionAnswer { Grant, Refuse, RefuseForGood };
    enum class DialogAnswer { Positive, Negative, Wait };

    /// The defaults when there is no file. A malformed one throws an error that names it, and never quotes a login.
    static DeviceProfile Load();

    /// Without it, the machine's own.
    std::optional<std::string> model;
    int systemVersion = 30;
    int targetVersion = 30;
    int brightness = 255;
    /// False plays a device on which full-screen image effects cannot run.
    bool supportsImageEffects = true;

    /// The permissions that are not held at first, with the answers to the requests for each; the last one repeats.
    std::map<std::string, std::vector<PermissionAnswer>> permissions;
    bool grantInSettings = true;
    /// The button pressed where no dialog can be shown.
    DialogAnswer dialogs = DialogAnswer::Positive;

    /// The SDK's answers.
    std::optional<std::string> channelId;
    std::optional<std::string> login;
    std::string payment = "failed";
    std::optional<std::string> safeArea;

    /// The absolute path of the photo that is picked or taken; empty when there is none.
    std::string photo;
    /// The battery's readings in tenths of a degree Celsius, one a second; the last repeats. Without any, the
    /// machine's own.
    std::vector<int> temperature;
};

} // namespace Engine
