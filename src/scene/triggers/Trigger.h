#pragma once

#include "engine/physics/Collider.h"

/// The base of the volumes that react when a collider crosses their own. Without a collider it gets a box.
class Trigger : public Engine::Behaviour, public Engine::TriggerListener {
public:
    enum class TriggerMode { Enter, Exit, EnterExit };
    enum class TriggerType { None, PlayEffect, CameraRotateFar };

    static constexpr int kUnlimited = -1;

    /// Which crossings execute the trigger.
    STORED TriggerMode mode = TriggerMode::Enter;
    /// The executions that are left, or kUnlimited.
    STORED int triggerCount = 1;
    /// For whoever enters; the trigger itself does not read it.
    STORED TriggerType curTriggerType = TriggerType::None;

    /// None before the start.
    Ref<Engine::Collider> mcollider() const { return m_Collider; }

    /// Counts one execution, and switches the collider off after the last.
    virtual void Execute(TriggerMode crossing, const Ref<Engine::Collider>& other);
    /// For when the effect has finished: deactivates the object if at most one execution is left.
    void Dead();

protected:
    void OnStart() override;
    void OnEnable() override;

    /// Moves `value` by a share of the gap, and says whether it has arrived. In single precision such steps stall just
    /// short of the target, so a step that changes nothing ends the way.
    static bool Approach(float& value, float target, float share);

private:
    void OnTriggerEnter(const Ref<Engine::Collider>& other) override;
    void OnTriggerExit(const Ref<Engine::Collider>& other) override;

    Ref<Engine::Collider> m_Collider;
};
