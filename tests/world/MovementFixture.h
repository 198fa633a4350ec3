#pragma once

#include "engine/navigation/NavigationBaker.h"
#include "engine/navigation/NavigationMesh.h"
#include "engine/navigation/NavigationSurface.h"
#include "tests/support/WorldFixture.h"
#include "world/movement/SceneHooks.h"

namespace Testing {

/// A gate with the code 7, whose curve is an arch from (0, 10, 0) to (0, 10, 20).
class ArchGate : public Engine::Behaviour, public BigWorld::JumpGate {
public:
    int configCode() const override { return 7; }
    bool isUseCurve() const override { return true; }
    bool isRecordCurve() const override { return true; }
    Engine::Vector3 startPos() const override { return {0, 10, 0}; }
    Engine::Vector3 targetPos() const override { return {0, 10, 20}; }
    Engine::Vector3 CurveMove(float time) override { return {0, 10 + 16 * time * (1 - time), 20 * time}; }
};

/// A ready scene with ground at height 10 for x and z within 30, a gate, and the local player `me` at its centre, with
/// a speed of 5. Scripts also get `Query`, `gate` (its collider), `at(entity, x, y, z [, tolerance])`, which asserts a
/// position, `yaw(entity)`, `stick(h, v [, z])`, and `leap(changes)`, which gives the record of a jump along +z.
class MovementFixture : public WorldFixture {
public:
    MovementFixture() {
        AddGround("Floor", {0, 9.5f, 0}, {60, 1, 60});
        const auto gate = AddBox("JumpPoint", {0, 10, 0}, {1, 1, 1});
        gate->isTrigger = true;
        gate->set_tag("SkipGate");
        gate->AddComponent<ArchGate>();
        SetGlobal("gate", gate);
        BigWorld::SceneHooks::isSceneReady = [] { return true; };
        BigWorld::SceneHooks::findJumpGate = [](int code) -> Ref<BigWorld::JumpGate> {
            return code == 7 ? Engine::SceneObject::FindWithTag("SkipGate")->GetComponent<ArchGate>().get() : nullptr;
        };
        RunLua(R"(
            Query = Host.BigWorld.BigWorldUtility
            me = spawn(1, 0, 10, 0)
            Manager.localEntity, me.moveSpeed = me, 5
            -- The controller that a skin makes is centred on the feet until a body has loaded.
            assert(me.moveCharacterController)
            function at(entity, x, y, z, tolerance)
                local here = entity.transform.position
                if not (Vector3.Distance(here, Vector3(x, y, z)) <= (tolerance or 0.02)) then
                    error("it is at " .. table.concat({here.x, here.y, here.z}, " "), 2)
                end
            end
            function yaw(entity) return entity.transform.eulerAngles.y end
            function same(actual, expected) if actual ~= expected then error("got " .. tostring(actual), 2) end end
            function stick(h, v, z)
                for name, value in pairs {Horizontal = h, Vertical = v, VectorZ = z or 0} do
                    Engine.VirtualInput.SetAxis(name, value)
                end
            end
            function arrive(entity)
                frames(2)
                await(function() return not entity.moveing end)
            end
            function land(entity) await(function() return not entity.jumping end) end
            function leap(changes)
                local jump = {dir = Vector3(0, 0, 1), speedH = 4, speedV = 5, upAcceleraV = -10, dropAcceleraV = -10,
                              startTime = 0.2, shiftGlideTime = 0.25, dropTime = 0.25, attachTime = 0.1}
                for name, value in pairs(changes or {}) do jump[name] = value end
                return jump
            end
        )");
    }
    ~MovementFixture() override {
        BigWorld::SceneHooks::isSceneReady = nullptr;
        BigWorld::SceneHooks::findJumpGate = nullptr;
    }

    /// A box that the navigation mesh knows of.
    Ref<Engine::BoxCollider> AddGround(const std::string& layer, Engine::Vector3 center, Engine::Vector3 size) {
        const auto box = AddBox(layer, center, size);
        box->transform()->SetParent(m_Level->transform());
        return box;
    }

    void BakeNavigation() {
        Engine::NavigationBaker baker;
        baker.AddColliders(*m_Level, -1);
        m_Level->AddComponent<Engine::NavigationSurface>()->set_navigationMesh(
            New<Engine::NavigationMesh>(baker.Bake({.cellSize = 0.5f})));
    }

    /// Beyond x = 30, with its surface at 9.8; a floor at 2 lies under it as far as x = 50.
    void AddSea() {
        AddBox("WaterSurface", {60, 9.75f, 0}, {60, 0.1f, 60})->isTrigger = true;
        AddBox("Floor", {40, 1.5f, 0}, {20, 1, 60});
    }

private:
    Ref<Engine::SceneObject> m_Level = Engine::SceneObject::Create("Level");
};

} // namespace Testing
