#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {

/// The base of the toolkit's components. Creating one gives its transform a rectangle. A subclass that overrides a hook
/// calls its base's.
class UiBehaviour : public Behaviour {
public:
    /// Enabled, on an active object.
    bool IsActive() const { return isActiveAndEnabled(); }

protected:
    UiBehaviour() = default;

    void OnCreate() override;
    /// A canvas on this object or above it was enabled or disabled, or changed whether it sorts by itself.
    virtual void OnCanvasHierarchyChanged() {}
    /// A canvas group on this object or above it changed whether it lets controls work.
    virtual void OnCanvasGroupChanged() {}

private:
    friend class Canvas;
    friend class CanvasGroup;

    /// Runs a hook on the active toolkit components of this object and of all below it.
    void NotifyTree(void (UiBehaviour::*hook)());
};

} // namespace Engine
