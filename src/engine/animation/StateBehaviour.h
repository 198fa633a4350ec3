#pragma once

#include "engine/base/Ref.h"

namespace Engine {

class Animator;

/// Base of the classes that a controller's state names under "behaviours". One instance serves every animator that
/// plays the controller.
class StateBehaviour : public Counted {
public:
    /// Called in the animator's step in which the state, or the cross-fade to it, begins.
    virtual void OnStateEnter(const Ref<Animator>& animator) = 0;
};

} // namespace Engine
