/*
 * Switches an entity between shown and hidden by activating its scene object and changing its
 * parent; death and disposal also call RemoveFrame.
 */
#include "mapfight/BaseEntity.h"

#include "core/EngineExtension.h"
#include "mapfight/MapFtingPro.h"

namespace RUdar::Scene {

void BaseEntity::Update(float /*deltaTime*/, float /*time*/) {}

void BaseEntity::Dead() {
    m_sceneObject->SetActive(false);
    EngineExtension::SetParentOEx(m_transfrom, Mapfting::MapFtingPro::instance()->entityDead());
    RemoveFrame();
}

void BaseEntity::Live(bool lanuchUpdate) {
    m_sceneObject->SetActive(true);
    EngineExtension::SetParentOEx(m_transfrom, Mapfting::MapFtingPro::instance()->entityParent());
    // The base class runs last, when the object is already active and under its new parent.
    MPObject::Live(lanuchUpdate);
}

void BaseEntity::Dispose() {
    RemoveFrame();
}

} // namespace RUdar::Scene
