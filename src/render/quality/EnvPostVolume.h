#pragma once

#include "engine/postprocess/PostProcessVolume.h"

/// Keeps a volume's profile that of the current scene environment's target set, or none, every 5th frame.
class EnvPostVolume : public Engine::Behaviour {
public:
    /// The volume on the same object when none is set by the time the component starts.
    STORED Ref<Engine::PostProcessVolume> ppv;

    void SetPPV(const Ref<Engine::PostProcessVolume>& volume) { ppv = volume; }

private:
    void OnStart() override;
    void OnUpdate() override;
};
