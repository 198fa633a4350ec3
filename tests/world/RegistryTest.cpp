/*
 * Drives the entity manager from Lua through creation, reuse and deletion, through culling by view
 * and distance, and through the limits on how many entities and head HUDs of a type are shown.
 * Scripts let the world run with frames, seconds or await and then compare ids, flags and recorded
 * events. A recorder joins an event's arguments with commas, and taking its text empties it. Ids
 * count up from 1 in each test, so the order of the spawns decides the numbers expected later.
 * Errors that a script provokes on purpose are collected afterwards in C++.
 */
#include "tests/support/WorldFixture.h"

namespace {

class Registry : public Testing::WorldFixture {};
class Culling : public Testing::WorldFixture {};
class Budget : public Testing::WorldFixture {};

// visibleTag is a set of bits, one for each reason to hide, and the entity is shown when none is
// left. An event fires only when the first reason arrives or the last one goes, and it names that
// reason: hiding by Other (8) reports "1,8,0", adding Fps and clearing Other report nothing, and
// clearing Fps (1024) reports "1,1024,1". A query for several reasons at once answers true here
// although one of them still hides the entity.
TEST_F(Registry, AnEntityIsShownOnlyWhileNoReasonHidesIt) {
    PlayLua(R"(
        local changes = record(Entity, "onVisibleEvent")
        local entity = spawn(5, 0, 10, 0)
        assert(entity.entityId == 1 and entity.visibleTag == 3 and changes:take() == "1,2,0")
        frames(1)
        assert(entity:IsVisible() and changes:take() == "1,1,1")

        local Tag = Entity.EntityVisibleTag
        entity:SetVisible(Tag.Other, false)
        entity:SetVisible(Tag.Fps, false)
        entity:SetVisible(Tag.Other, true)
        assert(entity:IsVisible(Tag.Other | Tag.Fps) and not entity:IsVisible(Tag.Fps) and not entity:IsVisible())
        entity:SetVisible(Tag.Fps, true)
        assert(changes:take() == "1,8,0 1,1024,1")
    )");
}

// At most one avatar is made in a frame, and only in even ones. The fourth entity is out of view
// at z -50 and never gets its turn. Hiding an entity takes it out of the queue, and showing it
// again puts it at the back, hence the order 2, 3, 1. Pausing keeps the queue as it is.
TEST_F(Registry, AvatarsAreMadeInOrderOnEvenFramesAndNotWhilePaused) {
    PlayLua(R"(
        local made = {}
        Entity.onCreateEvent = function(id)
            assert(Engine.Time.frameCount % 2 == 0 and made[Engine.Time.frameCount] == nil)
            made[Engine.Time.frameCount] = true
        end
        local created = record(Entity, "onCreateEvent")
        local first = spawn(5, 0, 10, 0); spawn(5, 1, 10, 0); spawn(5, 2, 10, 0); spawn(5, 0, 10, -50)
        assert(Manager.currFrameCreateCount == 4)
        frames(1)
        Manager.pauseCreate = true
        frames(6)
        assert(created:take() == "" and Manager.IsWaitCreate(1) and Manager.currFrameCreateCount == 0)

        first:SetVisible(8, false); frames(1)
        assert(not Manager.IsWaitCreate(1))
        first:SetVisible(8, true); frames(1)
        Manager.pauseCreate = false
        frames(10)
        assert(created:take() == "2 3 1")
        assert(first.mainAvatar.transform.path == "GMEntityManager/GMEntity_Actives/SceneObject/skins/MainAvatar")
        assert(first.mainAvatar.sceneObject.layer == Define.entityLayer)
    )");
}

// A deleted entity goes to a pool: its id becomes -1, and the next spawn of whatever type gets the
// same object under a new id with its fields back at 0. A cached entity leaves the map too, but it
// is kept under its id and stays in its culling group. CreateCacheEntity returns it by that id,
// even as another type.
TEST_F(Registry, DeletedObjectsAreReusedUnderNewIdsAndCachedOnesKeepTheirs) {
    PlayLua(R"(
        local destroyed = record(Entity, "onDestroyEvent")
        local entity = spawn(5, 0, 10, 0)
        local object = entity.sceneObject
        entity.volumeRadius, entity.visiblePriority = 3, 7
        assert(Manager.DeleteEntity(1) and not Manager.DeleteEntity(1) and destroyed:take() == "1")
        assert(entity.entityId == -1 and entity.visibleTag == 0 and entity.transform.position.y == -999999)

        assert(spawn(6, 0, 10, 0) == entity and entity.sceneObject == object and entity.entityId == 2)
        assert(entity.volumeRadius == 0 and entity.visiblePriority == 0)
        await(function() return entity.skinInitialized end)

        assert(Manager.CacheEntity(2) and not Manager.CacheEntity(2) and not Manager.CacheEntity(9))
        assert(Manager.GetEntity(2) == nil and not object.activeSelf and entity.cullingGroup)
        assert(Manager.CreateCacheEntity(7, 2) == entity and entity.entityType == 7 and entity.cullingVisible)
        entity:SetPosition(0, 10, 0)
        await(function() return entity.skinInitialized end)
        assert(object.activeSelf)
        assert(Manager.CreateCacheEntity(7, 50).entityId == 3)
    )");
    // Only the second attempt to cache entity 2 is refused with this message, since the first one
    // had already stored it.
    EXPECT_TRUE(TakeError("GMEntityManager.CacheEntity exist entity 2"));
    // Nothing was cached under 50, so an ordinary entity is made with the next free id, 3.
    EXPECT_TRUE(Logged("cache not hit etype = 7 id = 50 "));
}

// The listener runs while the entity is still in the map, and deleting or caching it again from
// there returns false. The outer call must finish even though the listener throws. The two final
// creations are compared because an entity put into the pool twice would be handed out twice, and
// both calls would return the same object.
TEST_F(Registry, AFailingOrRepeatingDestroyListenerLeavesNothingHalfDone) {
    RunLua(R"(
        Entity.onDestroyEvent = function(id)
            assert(Manager.GetEntity(id) and not Manager.DeleteEntity(id) and not Manager.CacheEntity(id))
            error("grief")
        end
        spawn(5, 0, 10, 0); spawn(5, 0, 10, 0)
        assert(Manager.DeleteEntity(1) and Manager.CacheEntity(2) and Manager.entityMap.Count == 0)
        assert(Manager.CreateEntity(5) ~= Manager.CreateEntity(5))
        Entity.onDestroyEvent = nil
    )");
    // The listener throws this only after its own assertions have held.
    EXPECT_TRUE(TakeError("grief"));
}

// Entity 1 is deleted while it is being shown, so no avatar is made for it, and its replacement,
// number 4, stays out of view. Entity 2 is deleted by a listener of its own creation event.
// Neither may make the manager skip or repeat entity 3 as it walks through its entities.
TEST_F(Registry, ListenersMayDeleteAndCreateEntities) {
    PlayLua(R"(
        local created = record(Entity, "onCreateEvent")
        Entity.onVisibleEvent = function(id, _, visible)
            if id == 1 and visible == 1 then Manager.DeleteEntity(1); spawn(5, 0, 10, -50) end
        end
        Entity.onCreateEvent:Add(function(id) if id == 2 then Manager.DeleteEntity(2) end end)
        for x = 1, 3 do spawn(5, x, 10, 0) end
        frames(10)
        assert(created:take() == "2 3" and Manager.GetEntity(4).visibleTag == 3)
    )");
}

// One entity's broken step must not end the update of those after it. Deleting it has to keep the
// dead object out of the pool, or the next spawn would receive it.
TEST_F(Registry, AnEntityWhoseObjectWasDestroyedHarmsNoOther) {
    PlayLua(R"(
        local lost, other = spawn(5, 0, 10, 0), spawn(5, 0, 10, 0)
        lost.sceneObject:DestroyImmediate()
        await(function() return other.skinInitialized end)
        assert(Manager.DeleteEntity(1) and Host.IsAlive(spawn(5, 0, 10, 0).sceneObject))
    )");
    EXPECT_TRUE(TakeError("GMEntity.Update"));
}

// Destroying the manager's object reports each remaining entity and clears the local one. A script
// that still holds an entity then reads nil for its transform. DestroyImmediate does this within
// the call, so no frame is needed before the checks.
TEST_F(Registry, TearingDownTellsTheScriptsOfEachEntity) {
    RunLua(R"(
        local destroyed = record(Entity, "onDestroyEvent")
        Manager.localEntity = spawn(1, 0, 10, 0)
        assert(Manager.localEntity:IsLocalPlayer() and Host.XProjShadow.scene.centerTransform)
        local other = spawn(5, 0, 10, 0)
        Engine.SceneObject.Find("GMEntityManager"):DestroyImmediate()
        assert(destroyed:take() == "1 2" and Manager.localEntity == nil and other.transform == nil)
    )");
}

// View and distance are reported separately: at z -25 the entity is out of view but still gets
// band 1. Three distances give the bands 0 to 3, the last being everything beyond the third. Once
// its culling is switched off an entity gets no more reports, so moving it into view does not show
// it.
TEST_F(Culling, ReportsFollowTheEntityThroughTheViewAndTheBands) {
    PlayLua(R"(
        local entity = spawn(5, 0, 12, 0)
        for _, case in ipairs{{-5, 0, true}, {15, 2, true}, {100, 5, true}, {-25, 1, false}} do
            entity:SetPosition(0, 12, case[1]); frames(1)
            assert(entity.cullingLod == case[2] and entity:IsVisible() == case[3], case[1])
        end
        Define.entityCullingDistances = {1, 2, 3}; frames(1)
        assert(entity.cullingLod == 3)
        entity.cullingGroupEnabled = false
        entity:SetPosition(0, 12, 0); frames(1)
        assert(not entity:IsVisible())
    )");
}

// The group has 512 slots, handed out from 1 upwards, with slot 0 last. The next entity gets none
// and stays hidden. The heir takes slot 7 at the very place where the old owner stood, so nothing
// changes for the slot itself. It still has to be told its visibility and band, or it would stay
// hidden.
TEST_F(Culling, AFullGroupRefusesAndAFreedSlotServesItsNextOwnerAtOnce) {
    PlayLua(R"(
        local group = Manager.entityCullingGroup
        for _ = 1, 512 do spawn(5, 0, 12, 20) end
        assert(group:GetCullingObjectIndex(Manager.GetEntity(1)) == 1 and group:GetCullingObjectByIndex(0).entityId == 512)
        local extra = spawn(5, 0, 12, 20)
        frames(1)
        assert(extra.cullingGroup == nil and not extra:IsVisible() and group:QueryIndices(true, nil, 0) == 512)

        Manager.DeleteEntity(7)
        local heir = spawn(5, 0, 12, 20)
        frames(1)
        assert(group:GetCullingObjectIndex(heir) == 7 and heir:IsVisible() and heir.cullingLod == 2)
    )");
    // Raised for the entity that found all 512 slots taken.
    EXPECT_TRUE(TakeError("Sapce() failed"));
}

// Leaving and joining again gives the entity a different slot, and its moves must from then on
// update that slot's sphere.
TEST_F(Culling, AnEntityThatTakesAnotherSlotIsFollowedThere) {
    PlayLua(R"(
        local group = Manager.entityCullingGroup
        local entity = spawn(5, 0, 12, -25); frames(1)
        local first = group:GetCullingObjectIndex(entity)
        group:RemoveCullingObject(entity); group:AddCullingObject(entity)
        entity:SetPosition(0, 12, -5); frames(1)
        assert(group:GetCullingObjectIndex(entity) ~= first and entity:IsVisible())
    )");
}

// Spheres from 512 on have no slot and so no entity to notify. The engine's group still culls
// them, and its reports about them must not index past the slots.
TEST_F(Culling, SpheresThatAScriptAddsBeyondTheSlotsAreIgnored) {
    PlayLua(R"(
        local spheres = {}
        for index = 1, 600 do spheres[index] = Engine.BoundingSphere(Vector3(0, 10, 0), 1) end
        Manager.entityCullingGroup.cullingGroup:SetBoundingSpheres(spheres); frames(2)
        assert(Manager.entityCullingGroup.cullingGroup:IsVisible(599))
    )");
}

// The tint is read from the renderer's property block, where the behaviour puts it. Destroying the
// object must also free its slot, which the index of -1 shows.
TEST_F(Culling, ABehaviourIsTintedByItsBand) {
    PlayLua(R"(
        local group = Engine.SceneObject("Group"):AddComponent(Host.XCullingGroup)
        group.targetCamera = Engine.Camera.main
        local object = Engine.SceneObject("Ball")
        local renderer = object:AddComponent(Engine.MeshRenderer)
        local ball = object:AddComponent(Host.XCullingBehaviour)
        ball.group, object.transform.position = group, Vector3(0, 12, -6)
        frames(2)
        local block = Engine.MaterialPropertyBlock()
        renderer:GetPropertyBlock(block)
        assert(block:GetColor("_Color") == Engine.Color(0.5, 0.5, 0, 1))
        object:DestroyImmediate()
        assert(group:GetCullingObjectIndex(ball) == -1)
    )");
}

// Type 5 may show two. At first the places go to entities 1 and 2 in order of creation; the
// recount between 2.5 and 3.5 seconds gives them to 4, for its priority, and to 3. Entity 5, with
// priority -1, is shown outside the limit, as is the player, who is of another type. A place freed
// by a deletion is filled in the next frame without a recount. A limit of -1 means that there is
// none.
TEST_F(Budget, PlacesGoToTheFirstUntilARecountGivesThemByPriorityAndDistance) {
    PlayLua(R"(
        local function shown()
            local ids = {}
            for id, entity in pairs(Manager.entityMap) do
                if entity:IsVisible() then ids[#ids + 1] = id end
            end
            return table.concat(ids, " ")
        end
        Define.SetEntityTypeVisibleNum(5, 2)
        spawn(5, 0, 10, 30); spawn(5, 0, 10, 20); spawn(5, 0, 10, 10)
        spawn(5, 0, 10, 40).visiblePriority = 5
        spawn(5, 0, 10, 50).visiblePriority = -1
        Manager.localEntity = spawn(1, 0, 10, 29)
        seconds(2.5)
        assert(shown() == "1 2 5 6")
        seconds(1)
        assert(shown() == "3 4 5 6")
        assert(table.concat(Host.BigWorld.GMEntityVisibleComponet.s_EntityDisMap.mList:ToArray(), " ") == "6 1 2 5")

        Manager.DeleteEntity(3)
        spawn(5, 0, 10, 60); frames(1)
        assert(shown() == "4 5 6 7")
        Define.ResetEntityTypeVisible()
        Manager.entityVisibleComponet:UpdateVisible(true)
        assert(shown() == "1 2 4 5 6 7" and Define.GetEntityTypeVisibleNum(5) == -1)
    )");
}

// The second runs from the first change and is not restarted by later ones: at 1.1 seconds all
// three appear, though two of them are only 0.2 seconds old. A changed limit works within a frame.
// With one place, priority 3 wins it over 0, while -1 is shown regardless of the limit.
TEST_F(Budget, HeadHudsShowASecondAfterAChangeAndByPriority) {
    PlayLua(R"(
        local huds = {}
        local function add(priority)
            local entity = spawn(5, 0, 10, 0)
            entity.visibleHUDPriority = priority
            huds[#huds + 1] = Manager.HUD_CreateHeadHUDObject(0, entity.entityId, "")
        end
        local function shown()
            local marks = ""
            for _, hud in ipairs(huds) do marks = marks .. (hud.isCullingVisible and "x" or "-") end
            return marks
        end
        add(0); seconds(0.9)
        add(3); add(-1)
        assert(shown() == "---")
        seconds(0.2)
        assert(shown() == "xxx")

        Define.SetEntityHUDTypeVisibleNum(5, 1); frames(1)
        assert(shown() == "-xx")
        Define.ResetEntityHUDTypeVisible(); frames(1)
        assert(shown() == "xxx")

        -- Delayed calls run after the budget's step, and before the late pass clears the flag.
        Manager.entityVisibleComponet:CallAfter(0, function() add(0) end)
        seconds(1.2)
        assert(shown() == "xxxx")
    )");
}

} // namespace
