/*
 * Lets callers move and turn an object through its transform with plain numbers, and ties the
 * object to the fight's per-frame queue. A getter of a vector or quaternion returns x and writes
 * the other parts through its reference parameters. Live takes one queue entry and keeps its id in
 * m_updateNum; the queue then runs Step, which passes on to Update. Dead, Dispose and a Step that
 * finds no scene object all end the entry through RemoveFrame. The wrappers use m_transfrom
 * unchecked, so a derived class has to set it first.
 */
#include "mapfight/MPObject.h"

#include "engine/base/Log.h"
#include "mapfight/FightCallUtil.h"
#include "mapfight/FtTime.h"

namespace RUdar::Mapfting {

float MPObject::GetPosition(float& y, float& z) const {
    const Vector3 position = m_transfrom->position();
    y = position.y, z = position.z;
    return position.x;
}

void MPObject::SetPosition(float x, float y, float z, bool isLocal) {
    point1 = {x, y, z};
    if (isLocal)
        m_transfrom->set_localPosition(point1);
    else
        m_transfrom->set_position(point1);
}

float MPObject::GetRotation(float& y, float& z, float& w) const {
    const Quaternion rotation = m_transfrom->localRotation();
    y = rotation.y, z = rotation.z, w = rotation.w;
    return rotation.x;
}

float MPObject::EulerAnglesY() const {
    return m_transfrom->localEulerAngles().y;
}

float MPObject::GetForward(float& y, float& z) const {
    const Vector3 forward = m_transfrom->forward();
    y = forward.y, z = forward.z;
    return forward.x;
}

void MPObject::SetRotationV(float x, float y, float z, bool isLocal) {
    if (isLocal)
        m_transfrom->set_localEulerAngles({x, y, z});
    else
        m_transfrom->set_eulerAngles({x, y, z});
}

void MPObject::SetRotation(float x, float y, float z, float w, bool isLocal) {
    quaA = {x, y, z, w};
    if (isLocal)
        m_transfrom->set_localRotation(quaA);
    else
        m_transfrom->set_rotation(quaA);
}

void MPObject::SlerpRotation(float x, float y, float z, float w, float speed) {
    quaA = {x, y, z, w};
    // The delta times the speed is the share of the remaining turn made by this call: 0.02 s at
    // speed 5 covers a tenth of it, so repeated calls slow down near the target.
    m_transfrom->set_rotation(Quaternion::Slerp(m_transfrom->rotation(), quaA, Fight::Util::FtTime::deltaTime * speed));
}

void MPObject::LookAt(float x, float y, float z, bool isLocal) {
    // The target takes this object's own height: from (0, 2, 0), a target of (5, 9, 0) becomes (5,
    // 2, 0), so the object does not tilt. The point is still a world position.
    if (isLocal) y = m_transfrom->position().y;
    point1 = {x, y, z};
    m_transfrom->LookAt(point1);
}

void MPObject::LookAtDir(float x, float y, float z) {
    point1 = {x, y, z};
    // LookAt wants a point, so the direction is added to the object's own position.
    m_transfrom->LookAt(m_transfrom->position() + point1);
}

float MPObject::TransformPoint(float x, float y, float z, float& oy, float& oz) const {
    const Vector3 point = m_transfrom->TransformPoint({x, y, z});
    oy = point.y, oz = point.z;
    return point.x;
}

void MPObject::LookAtForward() {
    m_transfrom->LookAt(m_transfrom->forward());
}

void MPObject::SetScale(float x, float y, float z) {
    m_transfrom->set_localScale({x, y, z});
}

void MPObject::OffSetPos(float x, float y, float z) {
    m_transfrom->set_position(m_transfrom->position() + Vector3{x, y, z});
}

void MPObject::Live(bool lanuchUpdate) {
    // A second entry would overwrite the id of the first, which could then no longer be removed.
    if (m_updateNum == 0 && lanuchUpdate)
        m_updateNum = Fight::Util::FightFrameUtil::instance()->AddEvent({this, &MPObject::Step}, false);
}

void MPObject::Step(float deltaTime, float time) {
    if (m_sceneObject) return Update(deltaTime, time);
    // Its agents would throw, and the unguarded entry would end the fight's step for everybody, every frame.
    Engine::Log::Warning("The map-fight object \"{0}\" lost its scene object; it is no longer updated",
                         m_sceneObject.IsEmpty() ? std::string() : m_sceneObject->name());
    RemoveFrame();
}

void MPObject::Dead() {
    RemoveFrame();
}

void MPObject::Dispose() {
    RemoveFrame();
}

void MPObject::RemoveFrame() {
    if (m_updateNum == 0) return;
    Fight::Util::FightFrameUtil::instance()->Remove(m_updateNum);
    // Zero makes a Dispose after Dead do nothing, and lets a later Live register again.
    m_updateNum = 0;
}

} // namespace RUdar::Mapfting
