#pragma once

#include "engine/scene/Transform.h"

namespace RUdar::Fight {
class FightProgram;
}

namespace RUdar::Mapfting {

/// The root of the map fight: one persistent scene object "MapFtingPro" with the parents of every fight entity, effect
/// and buff, and the fight driver. Scripts read `instance`, then call AwakeFight and AwakeEntity once.
class MapFtingPro : public Engine::Counted {
public:
    /// Made on first read, with its scene object; never cleared.
    static Ref<MapFtingPro> instance();

    /// The driver made by the last AwakeFight.
    Ref<Fight::FightProgram> fightProgram;

    /// Makes the driver and the effect and buff parents, binds the script functions, keeps fighters from colliding
    /// with each other and sets the idle lifetimes of the effect and avatar pools. A second call makes a second set
    /// and leaves the first driver running.
    void AwakeFight();
    /// Makes "Entities" and "DeadEty".
    void AwakeEntity();

    /// Made on first read when missing.
    PROPERTY Ref<Engine::Transform> entityFllowPart();
    PROPERTY Ref<Engine::Transform> buffParent();
    /// None until AwakeFight or AwakeEntity has made them.
    Ref<Engine::Transform> entityParent() const { return mentityParent; }
    Ref<Engine::Transform> entityDead() const { return poolentityParent; }
    Ref<Engine::Transform> effectParent() const { return mEffectParent; }
    Ref<Engine::Transform> effectDead() const { return mEffectDead; }
    Ref<Engine::Transform> buffDead() const { return mBuffDead; }

    HOST_ONLY Ref<Engine::Transform> mtransfrom() const { return m_Transfrom; }

    /// Use `instance`: each one made has a root object of its own.
    MapFtingPro();

private:
    Ref<Engine::Transform> MakeChild(const std::string& name) const;

    Ref<Engine::Transform> m_Transfrom;
    Ref<Engine::Transform> mentityParent;
    Ref<Engine::Transform> mentityFlloPartParent;
    Ref<Engine::Transform> poolentityParent;
    Ref<Engine::Transform> mEffectParent;
    Ref<Engine::Transform> mEffectDead;
    Ref<Engine::Transform> mBuffParent;
    Ref<Engine::Transform> mBuffDead;
};

} // namespace RUdar::Mapfting
