/*
 * Drives the scene from Lua scripts that create, copy, alter and destroy objects, with the checks
 * mostly written as asserts in the script itself. A yield in a played script lets a frame pass,
 * which is what makes deferred destruction observable. The last test counts live objects from the
 * host to show that reference cycles between scripts and components don't pile up.
 */
#include "tests/engine/scene/KernelTest.h"
#include "tests/support/LuaFixture.h"

namespace {

using Scripts = Testing::WithLua<Probes::KernelTest>;

// Setting the parent keeps the world position, so a prop at height 0 under a floor at 9.5 gets a
// local height of -9.5. The copied Witness sits on an inactive object and is found only when
// inactive ones are asked for. Destroy takes effect later: the copy is still alive right after the
// call and gone once the script has yielded for a frame.
TEST_F(Scripts, BuildSearchCopyAndDestroyObjects) {
    PlayLua(R"lua(
        local Engine, Probes = Host.Engine, Host.Probes
        local floor = Engine.SceneObject("Floor")
        floor.layer = Engine.Layers.Find("Floor")
        floor.transform.position = Engine.Vector3(0, 9.5, 0)
        local prop = Engine.SceneObject("Prop")
        prop.transform.parent, prop.transform.eulerAngles = floor.transform, Engine.Vector3(0, 90, 0)
        prop:AddComponent(Probes.Witness).number = 4
        prop:GetComponent("Witness").enabled = false
        prop:SetActive(false)
        assert(prop.transform.localPosition.y == -9.5)
        assert(Engine.Layers.Mask({"Floor", "Attic"}) == 1 << floor.layer)
        assert(not pcall(function() return Probes.Witness() end))
        assert(not pcall(function() prop:AddComponent(Engine.Vector3) end))

        local copy = floor:Instantiate()
        assert(Engine.SceneObject.Find("Floor(Clone)") == copy)
        assert(#copy:GetComponentsInChildren(Probes.Witness) == 0)
        local witness = copy:GetComponentInChildren(Probes.Witness, true)
        assert(witness.number == 4 and not witness.enabled)

        local frame = Engine.Time.frameCount
        copy:Destroy()
        assert(Host.IsAlive(witness))
        coroutine.yield()
        assert(Engine.Time.frameCount == frame + 1 and not Host.IsAlive(witness))
        local _, failure = pcall(function() return witness.transform end)
        assert(failure:find("the Witness 'Prop' has been destroyed"), failure)
    )lua");
}

// Crosses four deeds with seven moments, 28 cases, each on a new object. The done flag limits the
// deed to one go, since several moments recur. The collection straight after the deed would expose
// a callback whose closure is no longer held while it runs. Destroying the object after the first
// yield brings about the disable and destroy moments where the deed hasn't already done so.
TEST_F(Scripts, DestroyMoveAndStopThingsFromTheirOwnCallbacks) {
    PlayLua(R"lua(
        local Engine, Probes = Host.Engine, Host.Probes
        local shelter = Engine.SceneObject("Shelter").transform
        local deeds = {
            function(component) component.sceneObject:DestroyImmediate() end,
            function(component) component:DestroyImmediate() end,
            function(component) component.transform.parent = shelter end,
            function(component) component:StopAllRoutines() component:CancelAllCalls() component.enabled = false end,
        }
        for _, deed in ipairs(deeds) do
            for _, moment in ipairs({"start", "update", "late", "disable", "destroy", "routine", "call"}) do
                local object, done = Engine.SceneObject("Subject"), false
                local witness = object:AddComponent(Probes.Witness)
                local function At(now)
                    if now ~= moment or done then return end
                    done = true
                    deed(witness)
                    collectgarbage()
                end
                witness.onHook = At
                witness:StartRoutine(object:AddComponent(Probes.Ticker):Tick(function() At("routine") end))
                witness:CallRepeating(0, 0, function() At("call") end)
                coroutine.yield()
                object:Destroy()
                coroutine.yield()
                assert(done and not Host.IsAlive(witness), moment)
            end
        end
        assert(shelter.childCount == 0)
    )lua");
}

// Every round ties root and child together through fields, a listener, a pending call and a
// routine, with closures that hold them from the Lua side. Destroying the root has to cut all of
// these.
TEST_F(Scripts, CyclesThroughListenersDieWithTheirSubtree) {
    RunLua(R"lua(
        local Engine, Probes = Host.Engine, Host.Probes
        function Round()
            local root = Engine.SceneObject("Root"):AddComponent(Probes.Linker)
            local child = Engine.SceneObject("Child"):AddComponent(Probes.Linker)
            child.transform.parent = root.transform
            root.inside, child.inside = child.sceneObject, root.sceneObject
            root.onChange:Add(function() return root, child end)
            child:CallAfter(5, function() return child end)
            child:StartRoutine(child:AddComponent(Probes.Ticker):Tick(function() return root end))
            root.sceneObject:Destroy()
        end
    )lua");
    const auto liveAfter = [&](int rounds) {
        // Yielding after every hundred rounds lets frames pass in between, so destroyed objects
        // needn't pile up until the end.
        PlayLua(fmt::format("for i = 1, {} do Round() if i % 100 == 0 then coroutine.yield() end end", rounds), 600);
        Step(2);
        // Lua frees an object with a finalizer only in a cycle after the one that ran the
        // finalizer, hence two collections.
        RunLua("collectgarbage() collectgarbage()");
        return Engine::Counted::LiveCount();
    };
    // The baseline is taken after one round, so whatever is set up once and kept is already
    // counted in it.
    const int64_t before = liveAfter(1);
    EXPECT_EQ(liveAfter(10'000), before);
}

} // namespace
