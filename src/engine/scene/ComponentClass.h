#pragma once

#include "engine/base/Ref.h"

namespace Engine {

class Component;

/// What the kernel needs to know of one class of component, worked out once.
struct HOST_ONLY ComponentClass {
    static const ComponentClass& Of(const Component& component, RefBase (*create)());

    RefBase (*create)();
    bool belongsToEngine;

    /// The hooks that cost a place in a list. A class that no header declares is taken to have them all.
    bool hasStart;
    bool hasFixedUpdate;
    bool hasUpdate;
    bool hasLateUpdate;
    bool hasApplicationHooks;
    bool hasImmediateGui;
    bool hasAfterCamera;
};

} // namespace Engine
