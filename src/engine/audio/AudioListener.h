#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {

/// The ear for sources that are placed in the world. Of several, the one enabled first counts; with none, sounds are
/// heard from the origin.
class AudioListener : public Behaviour {
public:
    static Ref<AudioListener> current();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
