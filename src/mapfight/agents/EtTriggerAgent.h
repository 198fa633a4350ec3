#pragma once

#include "engine/base/Event.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"

namespace RUdar::Scene {

/// Tells the scripts when the shared focus comes within a distance of a map-fight entity, and when it leaves. It sits
/// on the entity's scene object and stays there when the object is pooled: the next entity on it takes it over.
class EtTriggerAgent : public Engine::Behaviour {
public:
    using Call = Engine::Callback<void()>;

    /// Jump-link volumes that the local player walks into.
    Engine::Callback<void(Ref<Engine::Collider> other)> GetTriggerEnter;
    std::string combineID;
    int entityType = -1;
    /// Mirrors of the entity's state; `visible` gates the distance check.
    bool live = false;
    bool visible = false;
    bool inScnece = false;
    /// The distance check is on.
    bool trigger = false;
    float triggerDis = 1;
    std::string stateName = "stand";

    /// Turns the distance check on; the first form keeps the exit callback.
    void SetTriigerLocal(const Call& onTrigger, float dis);
    void SetTriigerLocal(const Call& onTrigger, const Call& onTriggerExit, float dis);
    /// The distance check, on even frames; the entity calls it every frame while `trigger` is set.
    virtual void UpdateEx();
    /// Turns the check off and forgets the callbacks.
    virtual void Resetx();
    void Clean() { Resetx(); }

    bool beenTrigger() const { return m_BeenTrigger; }

protected:
    void OnCreate() override;

private:
    Ref<Engine::Transform> mtransform;
    Call OnLuaTrigger;
    Call OnLuaTriggerExit;
    bool m_BeenTrigger = false;
};

} // namespace RUdar::Scene
