#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "tests/support/AssetFixture.h"
#include "tests/support/LuaFixture.h"
#include "world/GMEntityManager.h"

namespace Testing {

/// Adds a world to a fixture that has Lua: a main camera at (0, 12, -10) that looks along +z, and the registry.
/// Scripts get the globals `Engine`, `Vector3`, `Manager`, `Entity` and `Define`, and these functions:
///
///     spawn(type, x, y, z)      a new entity there
///     frames(n), seconds(s)     wait, in PlayLua
///     await(condition)          waits until the function gives true, and fails after a minute of game time
///     near(a, b [, tolerance])  asserts that two numbers agree
///     record(owner, name)       listens to an event; the result's :take() gives the calls since, as "1,2,0 1,1,1"
///     dress(entity)             in PlayLua: gives it TestCharacter's body and controller, and waits for them
///     dressEveryone()           from now on, each new entity gets that body and controller, and then the head HUD
///                               "plate.prefab" of NamePlate (which needs kMakePlateCanvas)
template <class Fixture> class WithWorld : public Fixture {
public:
    /// The top of AddFloor's ground. A height of 0 would mean that there is none.
    static constexpr float kFloorHeight = 10;

    WithWorld() {
        const Ref<Engine::SceneObject> eye = Engine::SceneObject::Create("Camera");
        eye->set_tag("MainCamera");
        eye->transform()->set_position({0, kFloorHeight + 2, -10});
        eye->AddComponent<Engine::Camera>();
        BigWorld::GMEntityManager::Initialize();
        this->RunLua(kPrelude);
    }

    Ref<Engine::BoxCollider> AddBox(const std::string& layer, Engine::Vector3 center, Engine::Vector3 size) {
        const Ref<Engine::SceneObject> box = Engine::SceneObject::Create(layer);
        box->set_layer(Engine::Layers::Find(layer));
        box->transform()->set_position(center);
        const auto collider = box->AddComponent<Engine::BoxCollider>();
        collider->set_size(size);
        return collider;
    }
    /// A square of 500 around the origin.
    Ref<Engine::BoxCollider> AddFloor() { return AddBox("Floor", {0, kFloorHeight - 0.5f, 0}, {500, 1, 500}); }

protected:
    /// The helpers above, for a runtime made later, such as the script host's.
    static constexpr std::string_view kPrelude = R"(
        Engine, Vector3 = Host.Engine, Host.Engine.Vector3
        Manager, Entity, Define = Host.BigWorld.GMEntityManager, Host.BigWorld.GMEntity, Host.BigWorld.GMEntityDefine
        function spawn(type, x, y, z)
            local entity = Manager.CreateEntity(type)
            entity:SetPosition(x, y, z)
            return entity
        end
        function frames(count) for _ = 1, count do coroutine.yield() end end
        function seconds(time)
            local due = Engine.Time.unscaledTime + time
            while Engine.Time.unscaledTime < due do coroutine.yield() end
        end
        function await(condition)
            local due = Engine.Time.unscaledTime + 60
            while not condition() do
                if Engine.Time.unscaledTime > due then error("waited in vain", 2) end
                coroutine.yield()
            end
        end
        function near(actual, expected, tolerance)
            if not (math.abs(actual - expected) <= (tolerance or 0.001)) then
                error(actual .. " is not " .. expected, 2)
            end
        end
        function record(owner, name)
            local calls = {}
            owner[name]:Add(function(...)
                local values = table.pack(...)
                for index = 1, values.n do values[index] = tostring(values[index]) end
                calls[#calls + 1] = table.concat(values, ",")
            end)
            return {take = function()
                local text = table.concat(calls, " ")
                calls = {}
                return text
            end}
        end
        function dress(entity, model)
            await(function() return entity.skinInitialized end)
            entity:Skin_SetAvatarPart(0, model or "hero_tpose.prefab", "body_red.prefab", "face.prefab", "hair.prefab",
                                      nil, nil, nil, -1, nil)
            entity:Anim_SetAnimationController("hero_oc.overrideController")
            await(function() return entity:Anim_GetAnimator(0) end)
        end
        function dressEveryone()
            Entity.onCreateEvent = function(id)
                local entity = Manager.GetEntity(id)
                entity:Skin_SetAvatarPart(0, "hero_tpose.prefab", "body_red.prefab", "face.prefab", "hair.prefab",
                                          nil, nil, nil, -1, nil)
                entity:Anim_SetAnimationController("hero_oc.overrideController")
            end
            Entity.onPartChangeEvent = function(id, _, isAttach)
                if isAttach then Manager.HUD_CreateHeadHUDObject(0, id, "plate.prefab") end
            end
        end
    )";
};

using WorldFixture = WithWorld<WithLua<AssetFixture>>;

} // namespace Testing
