#pragma once

#include "engine/base/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace RUdar::Mapfting {

/// The base of every map-fight thing with a place in the scene. It has no component of its own: while live, its
/// Update runs from the fight driver's before-script queue. Positions and rotations go to scripts as plain numbers.
class MPObject : public Engine::Counted {
public:
    using Vector3 = Engine::Vector3;
    using Quaternion = Engine::Quaternion;

    /// The last position, look target or look direction given through the wrappers below.
    Vector3 point1;
    /// The last rotation given through SetRotation or SlerpRotation.
    Quaternion quaA;

    Ref<Engine::Transform> mtransfrom() const { return m_transfrom; }
    Ref<Engine::SceneObject> sceneObject() const { return m_sceneObject; }
    /// The id of the per-frame entry; 0 while there is none.
    int updateNum() const { return m_updateNum; }

    float GetPosition(OUT float& y, OUT float& z) const;
    void SetPosition(float x, float y, float z, bool isLocal);
    /// The local rotation.
    float GetRotation(OUT float& y, OUT float& z, OUT float& w) const;
    float EulerAnglesY() const;
    float GetForward(OUT float& y, OUT float& z) const;
    void SetRotationV(float x, float y, float z, bool isLocal);
    void SetRotation(float x, float y, float z, float w, bool isLocal);
    /// Turns towards the rotation by the fight clock's delta times the speed.
    void SlerpRotation(float x, float y, float z, float w, float speed);
    /// With isLocal, a level turn.
    void LookAt(float x, float y, float z, bool isLocal);
    void LookAtDir(float x, float y, float z);
    float TransformPoint(float x, float y, float z, OUT float& oy, OUT float& oz) const;
    /// Looks at the point whose coordinates are the forward vector.
    void LookAtForward();
    virtual void SetScale(float x, float y, float z);
    void OffSetPos(float x, float y, float z);

    virtual void Update(float deltaTime, float time) = 0;
    virtual void Dead();
    /// With lanuchUpdate, registers Update once in the before-script queue. Once a script has destroyed the scene
    /// object, the queue forgets the entry with a warning instead of running it, so that the others go on.
    virtual void Live(bool lanuchUpdate);
    virtual void Dispose();
    HOST_ONLY void RemoveFrame();

protected:
    /// The queue's entry: Update while the scene object stands.
    void Step(float deltaTime, float time);

    Ref<Engine::Transform> m_transfrom;
    Ref<Engine::SceneObject> m_sceneObject;
    int m_updateNum = 0;
};

} // namespace RUdar::Mapfting
