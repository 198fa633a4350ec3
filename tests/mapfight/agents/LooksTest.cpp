// The looks of a fighter's body: hit flashes, the death dissolve, ghost eyes and stone.

#include "tests/mapfight/MapFightFixture.h"

namespace {

// Changes the material on a fighter's body through its look agents and checks that the body gets
// its own values back. Flashes write into the body's material and must restore it, whereas
// dissolve, stone and ghost eyes put another material on the renderer and must swap it out again.
// LuaReset ends these looks with one exception, the stone state, which lasts until it is ended
// explicitly.
class Looks : public Testing::FighterFixture {
protected:
    Looks() {
        // The reflective agent exists only once there is a body to work on, so the helper waits
        // for it as well as for the part. A given shader replaces the material before anything
        // plays. The third result is the material then on the renderer, and the tests use it to
        // tell whether the body came back.
        RunLua(R"(
            function dressed(shader)
                local e = entity(1)
                assert(not e.reflectiveAgent)
                local done = false
                e.avatarAgent:LoadPartAsyncLua(1, "knight_skl.prefab", "red.prefab", 0, "", function() done = true end)
                await(function() return done and e.reflectiveAgent end)
                local renderer = e.reflectiveAgent.renderer
                if shader then renderer.sharedMaterial = Engine.Material(Host.XShader.GetShader(shader)) end
                return e, renderer, renderer.sharedMaterial
            end)");
    }
};

// The flash colour is black here, so the end must come from the time and not from the colour. The
// first argument of PlayHitWither shows up in _ColorRange, the second is the duration in seconds.
TEST_F(Looks, AHitFlashOnABlackFlashColourEndsAtItsTime) {
    // At 0.02 s a frame, the window from 0.2 to 0.25 allows about two frames of delay. For the
    // lasting flash, ten frames are 0.2 s, twice the ignored hit's 0.1 s, so a hit that had taken
    // over would already have ended it.
    PlayLua(R"(
        local e, renderer, body = dressed("X_Shader/C_Charactar/Flash")
        same(body:GetColor("_FlashColor"), Engine.Color(0, 0, 0, 1))
        local flash = e.reflectiveAgent
        local start = Util.FtTime.time
        flash:PlayHitWither(0.5, 0.2)
        near(body:GetFloat("_ColorRange"), 0.5); near(body:GetFloat("_MatCapPower"), 3)
        await(function() return body:GetFloat("_ColorRange") == 0 end)
        local took = Util.FtTime.time - start
        assert(took > 0.2 and took < 0.25, took)

        -- A lasting flash ignores hits and ends only when cancelled.
        flash:OnReflective(2, 1)
        flash:PlayHitWither(0.3, 0.1)
        frames(10)
        same(body:GetColor("_FlashColor"), Engine.Color(0, 1, 0, 1)); near(body:GetFloat("_ColorRange"), 1)
        e:LuaReset()
        near(body:GetFloat("_ColorRange"), 0))");
}

// The second hit arrives while the first is still showing. It must not store the flashed values as
// the ones to restore, or the exponent would stay at 9. autoClearTime returning to 0 marks the
// end, and the four values are compared as text with those read before.
TEST_F(Looks, AFlashOnAScatteringMaterialPutsItsFourValuesBack) {
    PlayLua(R"(
        local e, renderer, body = dressed("X_Shader/C_Charactar/Scattering")
        local names = {"_DiffuseScatteringColor", "_DiffuseScatteringOffset", "_DiffuseScatteringExponent",
                       "_DiffuseScatteringDir"}
        body:SetVector("_DiffuseScatteringDir", Engine.Vector4(0.5, 0.25, 1, 0))
        local before = {}
        for i, name in ipairs(names) do before[i] = tostring(body:GetVector(name)) end
        e.reflectiveAgent:PlayHitWither(1, 0.1)
        near(body:GetFloat("_DiffuseScatteringExponent"), 9)
        e.reflectiveAgent:PlayHitWither(1, 0.1)
        await(function() return e.reflectiveAgent.autoClearTime == 0 end)
        for i, name in ipairs(names) do same(tostring(body:GetVector(name)), before[i]) end)");
}

// A cancel during the load does not stop the material from loading; it only keeps it off the
// renderer, so the next PlayDissovle can use it at once. A colour of all zeros leaves the edge
// red.
TEST_F(Looks, TheDissolveRisesByHalfTheFrameTimeAndACancelDuringItsLoadKeepsTheBody) {
    // Half of a 0.02 s frame is 0.01, so the threshold needs about 100 frames to reach 1, with one
    // frame of slack either way. The limit of 200 frames ends the loop if it never gets there.
    // Five frames later it must still be below 1.01, which shows that the rise has stopped.
    PlayLua(R"(
        local e, renderer, body = dressed()
        local dissolve = e.deadDissolveAgent
        dissolve:PlayDissovle(Engine.Color(0, 0, 0, 0))
        same(renderer.sharedMaterial, body)
        dissolve:CanelReflective()
        await(function() return dissolve.colorMaterial end)
        frames(2)
        same(renderer.sharedMaterial, body)

        local material = dissolve.colorMaterial
        same(material:GetColor("_DissolveEdgeColor"), Engine.Color(1, 0, 0, 1))
        dissolve:PlayDissovle(Engine.Color(0, 0, 1, 1))
        same(renderer.sharedMaterial, material)
        local seen, frames_ = {}, 0
        repeat
            frames(1); frames_ = frames_ + 1
            seen[#seen + 1] = material:GetFloat("_DissolveThreshold")
        until seen[#seen] >= 1 or frames_ > 200
        near(seen[2] - seen[1], 0.01, 1e-4)
        assert(frames_ >= 99 and frames_ <= 101, frames_)
        frames(5)
        assert(material:GetFloat("_DissolveThreshold") < 1.01)
        e:LuaReset()
        same(renderer.sharedMaterial, body); same(dissolve.autoTime, 0))");
}

// The name given to IntoStoneState matters only for the first load; after that "anything" brings
// back the same material at once. The stone agent also survives ChangeBodyModel.
TEST_F(Looks, StoneLoadsOnceAndGhostEyesSwapTheirOwnMaterial) {
    // OutStoneState has to be called before the ghost eyes play, because LuaReset leaves the stone
    // on and the later check expects the body's material back. The ghost material takes over the
    // body's main texture.
    PlayLua(R"(
        local e, renderer, body = dressed()
        local stone = e.stoneAgent
        stone:IntoStoneState("Custom_StoneEffect")
        await(function() return renderer.sharedMaterial ~= body end)
        local material = renderer.sharedMaterial
        stone:OutStoneState()
        same(renderer.sharedMaterial, body)
        stone:IntoStoneState("anything")
        same(renderer.sharedMaterial, material)
        e:LuaReset()
        assert(stone.isStoneState)
        stone:OutStoneState()

        local ghost = e.ghostEyeAgent
        ghost:PlayGhostEye()
        same(renderer.sharedMaterial.shader.name, "X_Shader/D_Effect/GhostEye")
        same(renderer.sharedMaterial:GetTexture("_MainTex"), body:GetTexture("_MainTex"))
        e:LuaReset()
        same(renderer.sharedMaterial, body)
        e:ChangeBodyModel()
        same(e.stoneAgent, stone))");
}

} // namespace
