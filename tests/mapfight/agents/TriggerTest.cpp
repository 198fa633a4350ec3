// What the trigger agents tell the scripts, and the constraint that attaches an entity to a moving target.

#include "tests/mapfight/MapFightFixture.h"

namespace {

// Places entities around a focus entity and records what their bound, trigger and constraint
// agents report to script callbacks. The agents work during frames, so a test moves or hides an
// entity, runs a few frames and compares the collected reports. The focus target and pauseBound
// are set on the bound agent's type, not on one agent, so they act on all watched entities of a
// test at once.
class Triggers : public Testing::MapFightFixture {
protected:
    // focus keeps its entity in the global me, so a later call moves the same one. Entities
    // watched with one reports list write to it in order of arrival, as combineID with + for
    // entering and - for leaving.
    Triggers() {
        AddFloor();
        RunLua(R"(
            function focus(x, z)
                me = me or entity(0)
                me:SetPosition(x or 0, 1, z or 0, false)
                Scene.ETBoundAgent.SetFouceTarget(me.transfrom)
                return me
            end
            function watched(x, z, reports)
                local e = entity(3)
                e:SetPosition(x, 1, z, false)
                local bound = e.bundAgent
                bound.b_cameraView = false
                bound.LuaScreenChange = function(entered) reports[#reports + 1] = e.combineID .. (entered and "+" or "-") end
                return e, bound
            end)");
    }
};

// With a period of 4 frames, the loop first waits for a fixed place in the period; then the first
// entry shows after one frame and the second only within the next three. While pauseBound is set,
// only the fierce entity reports, and the calm one follows once it is cleared. Leaving shows after
// a single frame. Hiding with a limit sends no report, so the count stays at 5 until
// SetLimit(false) lets the first entity enter again.
TEST_F(Triggers, LetsOneEnterReportThroughPerPeriodUnlessTheFighterIsFierce) {
    PlayLua(R"(
        focus()
        local program = awake().fightProgram
        program.bundframeCount = 4
        Host.FDeltaFPS.Instance.LowFrame = -1
        assert(Scene.ETBoundAgent.focusTarget == me.transfrom)
        assert(Engine.SceneObject.Find("Camera") and Host.SceneFocus.focusTarget == me.transfrom)
        repeat frames(1) until Engine.Time.frameCount % 4 == 1
        local reports = {}
        local first = watched(5, 0, reports)
        local second = watched(0, 5, reports)
        frames(1)
        same(table.concat(reports, " "), first.combineID .. "+")
        frames(3)
        same(table.concat(reports, " "), first.combineID .. "+ " .. second.combineID .. "+")

        Scene.ETBoundAgent.pauseBound = true
        local calm = watched(-5, 0, reports)
        local fierce, bound = watched(0, -5, reports)
        bound.fierce = true
        frames(4)
        same(reports[#reports], fierce.combineID .. "+"); same(#reports, 3)
        Scene.ETBoundAgent.pauseBound = false
        frames(8)
        same(reports[#reports], calm.combineID .. "+")

        fierce:SetPosition(0, 1, -30, false)
        frames(1)
        same(reports[#reports], fierce.combineID .. "-")
        fierce:SetVisiblely(false, true)
        assert(bound.blimit and not bound.m_inScreen)
        first:SetVisiblely(false, true)
        frames(8)
        same(#reports, 5)
        first.bundAgent:SetLimit(false)
        frames(8)
        same(reports[#reports], first.combineID .. "+"))");
}

// The distance is exclusive: 2.9 is inside a trigger of 3, and exactly 3 is already outside. A
// hidden entity does not call even at distance 1, and LuaReset drops the trigger, so it has to be
// set again before the entity is reused.
TEST_F(Triggers, CallsTheScriptWhenTheFocusComesWithinTheTriggerDistanceAndLeaves) {
    PlayLua(R"(
        focus(0, 0)
        local e = entity(3)
        e:SetPosition(2.9, 1, 0, false)
        local calls = {}
        e:SetVisiblely(true, false)
        e.triggerAgent:SetTriigerLocal(function() calls[#calls + 1] = "in" end,
                                       function() calls[#calls + 1] = "out" end, 3)
        frames(4)
        same(table.concat(calls, " "), "in")
        e:SetPosition(3, 1, 0, false)
        frames(2)
        same(table.concat(calls, " "), "in out")
        e:SetVisiblely(false, false)
        e:SetPosition(1, 1, 0, false)
        frames(4)
        same(#calls, 2)
        e:LuaReset()
        assert(not e.triggerAgent.trigger))");
}

// The walk to x 11 crosses all three volumes, so silence about the one at 6 comes from its kind 2
// and not from missing it. Kind 1 passes its kind and asset name to triggerEnter, while a SkipGate
// volume calls GetTriggerEnter instead.
TEST_F(Triggers, PassesPlayEffectSceneTriggersAndJumpVolumesOfTheLocalPlayerOn) {
    PlayLua(R"(
        local me = focus(0, 0)
        local seen, gates = {}, 0
        me.triggerAgent.triggerEnter = function(kind, name) seen[#seen + 1] = kind .. " " .. name end
        me.triggerAgent.GetTriggerEnter = function() gates = gates + 1 end
        local function volume(tag, x, kind)
            local object = Engine.SceneObject(tag)
            object.tag = tag
            object.transform.position = Vector3(x, 1.5, 0)
            if kind then
                local trigger = object:AddComponent(Host.PlayEffectTrigger)
                trigger.curTriggerType, trigger.assetName, trigger.triggerCount = kind, "fx_" .. x .. ".prefab", -1
            else
                object:AddComponent(Engine.BoxCollider).isTrigger = true
            end
        end
        volume("SceneTrigger", 3, 1)
        volume("SceneTrigger", 6, 2)
        volume("SkipGate", 9)
        local agent = me.moveAgent
        agent.MoveSpeed = 7
        agent:CreatCharacterCtrl(nil)
        agent:PathPointMove(11, 1, 0)
        await(function() return not agent.IsMoveing end)
        same(table.concat(seen, ","), "1 fx_3.prefab")
        same(gates, 1))");
}

// The targets lie at 10 and -10, so two sources of equal weight would hold the entity at 0. Ending
// at -10 with one source of weight 1 shows that the second call replaced the first.
TEST_F(Triggers, AttachesToTheLastTargetOnly) {
    PlayLua(R"(
        local e = entity(3)
        local constraint = e.constraintAgent
        local a, b = Engine.SceneObject("A").transform, Engine.SceneObject("B").transform
        a.position, b.position = Vector3(10, 0, 0), Vector3(-10, 0, 0)
        constraint:OnSetSource(a)
        constraint:OnSetSource(b)
        frames(2)
        same(e.transfrom.position, Vector3(-10, 0, 0))
        same(constraint.constraint:GetSource(0).weight, 1); same(constraint.constraint.sourceCount, 1)
        constraint:Resetx()
        assert(not constraint.constraint.isActive))");
}

} // namespace
