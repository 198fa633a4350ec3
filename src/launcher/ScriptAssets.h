#pragma once

#include "engine/scene/Behaviour.h"

/// Under --script with --data: starts the asset system over the data folder as the game's start does (the file lists,
/// the manifest, the shaders and the mixer), so that the script can load what the folder's archives hold.
class HOST_ONLY ScriptAssets : public Engine::Behaviour {
public:
    /// Ends once the assets are ready, or have failed to be with a logged reason.
    Engine::RoutineHandle preparation;

protected:
    void OnCreate() override;

private:
    Engine::Routine Prepare();
};
