// A fighter's effects by path: pooled or loaded, keyed, replayed and given back.

#include "tests/mapfight/MapFightFixture.h"

namespace {

// Requests effects by path from a fighter's effect agent and checks under which key each is
// stored, when its callback runs and what becomes of it after removal. A plain request uses the
// path as its key, while a repeating one adds a running number. An effect may come from storage,
// the pool or a load, and only the load needs waiting for.
class EffectAgent : public Testing::FighterFixture {};

// A second plain request during the load is absorbed: only the first callback runs. Repeating
// requests get the keys __1 to __3, and the counter etCount keeps its 3 when LuaReset removes the
// effects.
TEST_F(EffectAgent, KeysOnePathOnceAndEachRepeatingRequestApart) {
    // The variable found starts as "unset" so that a nil read inside the callback can be told from
    // a callback that never ran. That nil is the rule for pooled effects: the callback comes
    // before storing, so it cannot look up its own effect by key.
    PlayLua(R"(
        local e = entity(1)
        local agent = e.effectAgent
        same(e.effectAgent, agent)
        local calls = {}
        local function note(name) return function() calls[#calls + 1] = name end end
        same(agent:LoadEtfRes("hit_fx.prefab", nil, note("first"), false, false), "hit_fx.prefab")
        same(agent:LoadEtfRes("hit_fx.prefab", nil, note("second"), false, false), "hit_fx.prefab")
        await(function() return agent:GetEffect("hit_fx.prefab") end)
        frames(3)
        same(table.concat(calls, " "), "first")
        local fx = agent:GetEffect("hit_fx.prefab")
        same(fx.transform.parent, e.transfrom)
        same(fx.layer, Engine.Layers.Find("FightEffect"))
        assert(fx:GetComponent(Host.RUdar.Fight.ETQualityAgent))

        -- Stored: shown and called back at once.
        fx:SetActive(false)
        agent:LoadEtfRes("hit_fx.prefab", nil, note("third"), false, false)
        same(calls[2], "third"); assert(fx.activeSelf)

        for i = 1, 3 do same(agent:LoadEtfRes("hit_fx.prefab", nil, nil, false, true), "hit_fx.prefab__" .. i) end
        await(function() return agent:GetEffect("hit_fx.prefab__3") end)
        assert(agent:GetEffect("hit_fx.prefab__1") ~= fx)

        -- Given back, it comes from the pool for the next request, before it is stored.
        agent:RemoveEtfRes("hit_fx.prefab")
        assert(not fx.activeSelf)
        local found = "unset"
        agent:LoadEtfRes("hit_fx.prefab", nil, function() found = agent:GetEffect("hit_fx.prefab") end, false, false)
        same(found, nil)
        same(agent:GetEffect("hit_fx.prefab"), fx); assert(fx.activeSelf)
        e:LuaReset()
        same(agent:GetEffect("hit_fx.prefab__2"), nil)
        same(agent.etCount, 3))");
}

// The fighter stands at x 4 and z 2 when the world effect is requested, so x + z is 6. It then
// moves to the origin; an effect that followed it would give 0. The key ends in __1 although a
// plain request came before, since plain requests do not use the counter.
TEST_F(EffectAgent, ARemovedLoadNeverArrivesAndAWorldEffectStaysWhereItWasPlaced) {
    PlayLua(R"(
        local e = entity(1)
        e:SetPosition(4, 0, 2, false)
        local agent, called = e.effectAgent, false
        agent:LoadEtfRes("hit_fx.prefab", nil, function() called = true end, false, false)
        agent:RemoveEtfRes("hit_fx.prefab")
        same(agent.loadCount, 0)
        frames(20)
        assert(not called); same(agent:GetEffect("hit_fx.prefab"), nil)

        agent:LoadEtfRes("hit_fx.prefab", nil, nil, true, true)
        await(function() return agent:GetEffect("hit_fx.prefab__1") end)
        local fx = agent:GetEffect("hit_fx.prefab__1")
        same(fx.transform.parent, awake().effectParent)
        e:SetPosition(0, 0, 0, false)
        local at = fx.transform.position
        same(at.x + at.z, 6))");
}

// The object is destroyed behind the agent's back while its key is still stored. RePlay must get
// past the dead entry without an error, and the next request must load again and call back once
// instead of returning the destroyed object.
TEST_F(EffectAgent, AnEffectWhoseObjectWasDestroyedIsRequestedAnew) {
    PlayLua(R"(
        local e = entity(1)
        local agent = e.effectAgent
        agent:LoadEtfRes("hit_fx.prefab", nil, nil, false, false)
        await(function() return agent:GetEffect("hit_fx.prefab") end)
        agent:GetEffect("hit_fx.prefab"):DestroyImmediate()
        agent:RePlay("hit_fx.prefab")
        local called = 0
        agent:LoadEtfRes("hit_fx.prefab", nil, function() called = called + 1 end, false, false)
        await(function() return called == 1 end)
        assert(agent:GetEffect("hit_fx.prefab").activeSelf)
        e:Dispose())");
}

} // namespace
