#pragma once

#include "engine/scene/SceneObject.h"
#include "script/LuaEnvironment.h"
#include "tests/support/LuaFixture.h"

namespace Testing {

/// The script host and the map-fight root. Scripts get `Fight` (the driver's namespace), `Util` (its queues and
/// clock), `Scene` (entities and agents), `Pro` (the root), `Engine`, `Vector3`, and these functions:
///
///     frames(n)                 waits n frames, in PlayLua
///     near(a, b [, tolerance])  asserts that two numbers agree
///     same(actual, expected)    asserts that two values are equal
///     awake()                   AwakeEntity, then AwakeFight, once
template <class Fixture> class WithMapFight : public WithLua<Fixture> {
public:
    WithMapFight() {
        Engine::SceneObject::Create("Scripts")->AddComponent<LuaEnvironment>();
        this->RunLua(R"(
            Engine, Vector3 = Host.Engine, Host.Engine.Vector3
            Fight, Util, Scene = Host.RUdar.Fight, Host.RUdar.Fight.Util, Host.RUdar.Scene
            Pro = Host.RUdar.Mapfting.MapFtingPro
            function frames(n) for _ = 1, n do coroutine.yield() end end
            function near(a, b, tolerance)
                if not (math.abs(a - b) <= (tolerance or 1e-4)) then error(("%s, expected %s"):format(a, b), 2) end
            end
            function same(actual, expected)
                if actual ~= expected then error(("%s, expected %s"):format(actual, expected), 2) end
            end
            function awake()
                local pro = Pro.instance
                if not pro.entityParent then pro:AwakeEntity(); pro:AwakeFight() end
                return pro
            end)");
    }
};

using MapFightFixture = WithMapFight<EngineFixture>;

} // namespace Testing
