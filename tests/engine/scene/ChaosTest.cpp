/*
 * Plays hundreds of rounds of random changes to a scene from Lua and checks that no engine object
 * outlives them and no unexpected error occurs. RunLua defines the deeds, liveAfter plays rounds
 * and counts what is left, and the two counts are compared.
 */
#include "tests/engine/scene/KernelTest.h"
#include "tests/support/LuaFixture.h"

namespace {

using Chaos = Testing::WithLua<Probes::KernelTest>;

// Hooks, routines and delayed calls that do random harm to random objects, including themselves.
TEST_F(Chaos, RandomDeedsFromEveryCallbackLeaveNothingBehind) {
    // Roll draws from a generator that Round seeds with its number, so a round draws the same
    // sequence each time it is played. Deed picks two objects and does nothing if the first is
    // dead, missing or without a witness; pcall gathers failures in a global list that the test
    // reads at the end. Every 20th round destroys the listed objects and empties the list, so
    // hooks that run during their destruction find nothing to harm.
    RunLua(R"lua(
        local Engine, Probes = Host.Engine, Host.Probes
        local objects, seed = {}, 1
        unexpected = {}
        local function Roll(n)
            seed = (seed * 1103515245 + 12345) % 2147483648
            return (seed >> 16) % n + 1
        end
        local function Pick()
            local object = objects[Roll(math.max(#objects, 1))]
            return Host.IsAlive(object) and object or nil
        end

        local Deed
        local function Make(parent)
            local object = Engine.SceneObject("O" .. Roll(1000))
            if parent then object.transform.parent = parent.transform end
            local witness = object:AddComponent(Probes.Witness)
            witness.onHook = function() if Roll(4) == 1 then Deed() end end
            table.insert(objects, object)
        end
        local deeds = {
            function(o) o:Destroy() end,
            function(o) o:Destroy(0.1) end,
            function(o) o:DestroyImmediate() end,
            function(o) o:SetActive(Roll(2) == 1) end,
            function(o, p) if p then o.transform:SetParent(p.transform, Roll(2) == 1) end end,
            function(o) o.transform.parent = nil end,
            function(o, p) table.insert(objects, o:Instantiate(p and p.transform)) end,
            function(o) Make(o) end,
            function(o) o:SendMessage("Beat") Engine.SceneObject.SendMessageTo(o.name, "Hear", "x") end,
            function(o, _, w) w.enabled = not w.enabled end,
            function(o, _, w) w:StartRoutine(o:GetOrAddComponent(Probes.Ticker):Tick(Deed), "tick") end,
            function(o, _, w) if Roll(2) == 1 then w:StopAllRoutines() else w:StopRoutine("tick") end end,
            function(o, _, w) w:CallAfter(Roll(3) * 0.05, Deed) end,
            function(o, _, w) w:CallRepeating(0, 0.05, Deed) end,
            function(o, _, w) w:CancelAllCalls() w:DestroyImmediate() end,
            function(o) local ticker = o:GetComponent(Probes.Ticker) if ticker then ticker:Destroy() end end,
        }
        Deed = function()
            local object, other = Pick(), Pick()
            local witness = object and object:GetComponent(Probes.Witness)
            if not witness then return end
            local ok, failure = pcall(deeds[Roll(#deeds)], object, other, witness)
            -- The one refusal that random parents must meet.
            if not ok and not tostring(failure):find("which is a part of it") then table.insert(unexpected, failure) end
        end

        function Round(number)
            seed = number
            for _ = 1, 10 do Make(Pick()) end
            for _ = 1, 30 do Deed() end
            if number % 20 == 0 then
                for _, object in ipairs(objects) do if Host.IsAlive(object) then object:Destroy() end end
                objects = {}
            end
        end
    )lua");
    const auto liveAfter = [&](int rounds) {
        PlayLua(fmt::format("for i = 1, {} do Round(i) coroutine.yield() end", rounds), 600);
        // Gives the destruction that waits for the end of a frame time to happen before the count.
        Step(10);
        // The first collection runs finalizers, and the second frees the objects that they kept.
        RunLua("collectgarbage() collectgarbage()");
        return Engine::Counted::LiveCount();
    };
    // Both counts of rounds are multiples of 20, so each ends on a clean-up. The short run comes
    // first, so that what first use leaves behind is in both counts.
    const int64_t before = liveAfter(20);
    EXPECT_EQ(liveAfter(600), before);
    EXPECT_EQ(Eval<std::string>("table.concat(unexpected, '\\n')"), "");
}

} // namespace
