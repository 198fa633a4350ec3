#pragma once

#include "engine/scene/SceneObject.h"

namespace Engine {
class Archive;
}

/// The template of a start-up screen, read without the asset system: the first asset of the archive of that name in the
/// download folder, else in the packaged data folder. Where there is no such archive, or with a warning where it is of
/// no use, the client's own template stands in, so that the player is never left without a screen.
struct HOST_ONLY ScreenTemplate {
    /// `screen` names the caller in warnings.
    static ScreenTemplate Load(std::string_view screen, const std::string& archiveName, const std::string& builtinName);

    Ref<Engine::SceneObject> source;
    /// For the caller to unload; none for the client's own template.
    Ref<Engine::Archive> archive;
};
