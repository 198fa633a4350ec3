/*
 * Builds the scene tree of the map fight under one root object that outlasts scene changes. The
 * first instance() call makes the root; AwakeFight then adds the driver with the effect and buff
 * parents, and AwakeEntity adds the entity parents. The parent getters return what these calls
 * stored, except two that make their parent on demand.
 */
#include "mapfight/MapFtingPro.h"

#include "assets/GopManager.h"
#include "assets/SceneObjectPool.h"
#include "core/EngineExtension.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "mapfight/FightProgram.h"
#include "mapfight/assets/MapftingAssets.h"

using namespace Engine;

namespace RUdar::Mapfting {

namespace {

GameStatic<Ref<MapFtingPro>> s_Instance;

constexpr float kRoleEffectLifetime = 300;
constexpr float kEffectLifetime = 20;
constexpr float kAvatarLifetime = 20;

void SetPoolLifetime(const char* poolName, float seconds) {
    const Ref<GopManager> manager = GopManager::Instance();
    if (!manager) return;
    // A pool that is not there yet is skipped, so the lifetime reaches just the pools that exist
    // when AwakeFight runs.
    if (const Ref<SceneObjectPool> pool = manager->TryGet(poolName)) pool->set_lifeTimeLength(seconds);
}

} // namespace

Ref<MapFtingPro> MapFtingPro::instance() {
    if (!*s_Instance) *s_Instance = New<MapFtingPro>();
    return *s_Instance;
}

MapFtingPro::MapFtingPro() {
    const Ref<SceneObject> root = SceneObject::Create("MapFtingPro");
    m_Transfrom = root->transform();
    root->AddComponent<Scene::MapftingAssets>();
    root->KeepAcrossScenes();
}

Ref<Transform> MapFtingPro::MakeChild(const std::string& name) const {
    const Ref<Transform> child = SceneObject::Create(name)->transform();
    EngineExtension::SetParentOEx(child, m_Transfrom);
    return child;
}

void MapFtingPro::AwakeFight() {
    const Ref<Transform> driver = MakeChild("FightProgram");
    fightProgram = driver->AddComponent<Fight::FightProgram>();
    mEffectParent = MakeChild("Effects");
    mEffectDead = MakeChild("DeadEfct");
    mBuffParent = MakeChild("Buffes");
    mBuffDead = MakeChild("DeadBff");
    // Runs after the four parents are made, so whatever it starts can already read them.
    fightProgram->AwakeUpdate();

    const int entity = Layers::Find("Entity");
    // The list includes the layer itself, so fighters pass through one another as well as through
    // the other two layers.
    for (const char* other : {"Entity", "Default", "WaterSurface"})
        Physics::IgnoreLayerCollision(entity, Layers::Find(other));

    SetPoolLifetime(GopManager::RoleEffect, kRoleEffectLifetime);
    SetPoolLifetime(GopManager::Effect, kEffectLifetime);
    SetPoolLifetime(GopManager::Avatar, kAvatarLifetime);
}

void MapFtingPro::AwakeEntity() {
    mentityParent = MakeChild("Entities");
    poolentityParent = MakeChild("DeadEty");
}

Ref<Transform> MapFtingPro::entityFllowPart() {
    if (!mentityFlloPartParent) mentityFlloPartParent = MakeChild("EntityFllows");
    return mentityFlloPartParent;
}

Ref<Transform> MapFtingPro::buffParent() {
    // Covers a read before AwakeFight, which stores a "Buffes" parent of its own.
    if (!mBuffParent) mBuffParent = MakeChild("buffes");
    return mBuffParent;
}

} // namespace RUdar::Mapfting
