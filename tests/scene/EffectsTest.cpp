/*
 * Plays effects through their manager and checks their whole life: loading, placing, moving,
 * ending and being used again from the cache. Most tests run a Lua script that plays an effect,
 * waits for its instance, steps frames and asserts on transforms and components. Effect ids count
 * up with each play, also when a cached effect is reused, and become -1 when it ends, so many
 * checks rely on the order of the plays. Tests that draw also sample pixels, and several end by
 * checking that no asset reference is left.
 */
#include "tests/support/RenderFixture.h"
#include "tests/support/TestCharacter.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Testing;

namespace {

// The layer names decide which children a quality level shows. "High" sits below "Plain", so the
// choice has to reach deeper than the first level of children.
constexpr const char* kBurst = R"({"components": {"Animator": {"controller": "hero.controller"}}, "children": [
    {"name": "Low", "layer": "Particle_Low", "components": {"ParticleSystem": {"emissionRate": 100}, "ParticleRenderer": {}}},
    {"name": "Mid", "layer": "Particle_Mid"},
    {"name": "Plain", "components": {"ClipPlayer": {"clip": "attack.anim"}},
     "children": [{"name": "High", "layer": "Particle_High"}]}]})";

// The part of a name before `_boneeff` names the bone to follow. The first child has nothing there
// and follows the entity itself. The dense green particles make the hand easy to find in a
// picture.
constexpr const char* kGlow = R"({"children": [{"name": "_boneeff"}, {"name": "Bip001 R Hand_boneeff", "components": {
    "ParticleSystem": {"emissionRate": 200, "lifetime": {"min": 0.3}, "startSpeed": {"min": 0.3},
                       "startSize": {"min": 0.3}, "startColor": "#00FF00"}, "ParticleRenderer": {}}}]})";

// The line is thin, yellow and starts in local space, with separate children for its two ends.
constexpr const char* kBeam = R"({"children": [{"name": "start_eff"}, {"name": "target_eff"}, {"name": "line_eff",
    "components": {"LineRenderer": {"useWorldSpace": false, "startWidth": 0.12, "endWidth": 0.12,
                                    "startColor": "#FFFF00", "endColor": "#FFFF00"}}}]})";

/// Scripts get `Effects`, `Quality`, `at(transform, x, y, z)`, `child(effect, path)`, and `play(name, entityId)`, which
/// waits for the instance.
template <class Fixture> class WithEffects : public WithWorld<WithLua<WithAssets<Fixture>>> {
protected:
    // Assets are in place before the manager starts, and quality 4 shows all children of "burst".
    // `play` passes -1 when no entity is given. `child` looks in the last child of the effect,
    // where its instance hangs. `at` allows 0.01 of distance and raises its error at level 2, so
    // the message points to the line that called it.
    WithEffects() {
        this->UseAssets(TestCharacter({{"effects/burst.prefab", kBurst},
                                       {"effects/burst_low.prefab", R"({"children": [{"name": "Light"}]})"},
                                       {"effects/glow.prefab", kGlow},
                                       {"effects/beam.prefab", kBeam}}));
        this->RunLua(R"(
            Effects, Quality = Host.BigWorld.PEffectManager, Host.QualityManager
            Effects.Initialize()
            Quality.SetQuality(4)
            function play(name, entityId)
                local effect = Effects.PlayEffect(name, entityId or -1)
                await(function() return effect:Loader_IsComplete() end)
                return effect
            end
            function child(effect, path) return effect.transform:GetChild(effect.transform.childCount - 1):Find(path) end
            function at(transform, x, y, z)
                local position = transform.position
                if Vector3.Distance(position, Vector3(x, y, z)) > 0.01 then error("it is at " .. tostring(position), 2) end
            end
        )");
    }
};

using Effect = WithEffects<EngineFixture>;

TEST_F(Effect, EndsIsRecycledWithItsInstanceAndIsGivenBackWithTheCache) {
    // The ids run 1, then 2 for the reused effect, then 3, and the create event is silent for the
    // reuse. After the restart the animator's integer is still 0 at 0.4 seconds and is 1 at 0.6,
    // as its time is 0.5. With `DelayDestroy(-1)` the effect ends once its lifetime of 1 has
    // passed; with 0 it outlives its 0.1 and must be deleted. Deleting fires no finish event.
    // `ClearCache` spares an effect marked `isDontDestroy` until the mark is removed.
    PlayLua(R"(
        local created, finished = record(Effects, "onEffectCreate"), record(Effects, "onEffectFinish")
        Effects.effectId2AssetName[7] = "burst.prefab"
        local first = Effects.PlayEffect(7, -1)
        first.integerTime = 100
        await(function() return created:take() == "1" end)
        assert(first.transform.path == "PEffectManager/PEffect_Actives/burst.prefab")

        first:ReStart()
        first.lifeTime, first.integerTime = 1, 0.5
        local animator = first:ParticleAnimation_GetAnimator()
        seconds(0.4); assert(animator:GetInteger("stateInt") == 0)
        seconds(0.2); assert(animator:GetInteger("stateInt") == 1)
        first:DelayDestroy(-1)
        seconds(0.5)
        assert(finished:take() == "1" and first.effectId == -1 and not first.sceneObject.activeSelf)
        assert(first.transform.parent.name == "PEffect_Cache" and not Effects.DeleteEffect(1))

        assert(Effects.PlayEffect("burst.prefab", -1) == first and first.sceneObject.activeSelf and created:take() == "")
        local second = Effects.PlayEffect("burst.prefab", -1)
        assert(second ~= first and created:take() == "3")
        second.lifeTime = 0.1; second:DelayDestroy(0); seconds(0.3)
        assert(Effects.DeleteEffect(2) and Effects.DeleteEffect(3) and finished:take() == "")

        local holder = second.sceneObject
        first.isDontDestroy = true
        Effects.ClearCache(); frames(1)
        assert(Effects.cacheEffectList.Count == 1 and not Host.IsAlive(holder))
        first.isDontDestroy = false
        Effects.ClearCache()
        assert(Effects.PlayEffect(8, 3) == nil)
    )");
    // Id 8 has no entry in `effectId2AssetName`, so the play returns nil and reports both ids.
    EXPECT_TRUE(TakeError("effectId = 8  entityId = 3"));
    EXPECT_THAT(OutstandingReferences(), testing::IsEmpty());
}

TEST_F(Effect, SurvivesWhatScriptsDoDuringLoadsAndEvents) {
    // Both effects wait for the same asset. When the first is announced, its listener deletes the
    // second and plays again, which takes the second from the cache under id 3 while its load is
    // being delivered. One child each shows that nothing was put in twice, although `Init` was
    // also called again. Later, id 4 has no asset but still lives out its 0.5 seconds, and the
    // deleted id 5 neither loads nor reports an end.
    PlayLua(R"(
        local a, b = Effects.PlayEffect("burst.prefab", -1), Effects.PlayEffect("burst.prefab", -1)
        a:Init()
        Effects.onEffectCreate = function(id)
            if id == 1 then Effects.DeleteEffect(2); Effects.PlayEffect("burst.prefab", -1) end
        end
        await(function() return b:Loader_IsComplete() end)
        assert(a.transform.childCount == 1 and b.transform.childCount == 1 and b.effectId == 3)

        local finished = record(Effects, "onEffectFinish")
        Effects.onEffectFinish:Add(function() error("a broken listener") end)
        local unknown, abandoned = Effects.PlayEffect("nothing.prefab", -1), Effects.PlayEffect("glow.prefab", -1)
        unknown.lifeTime, a.lifeTime = 0.5, 0.01
        Effects.DeleteEffect(abandoned.effectId)
        b:Dispose()
        seconds(1)
        assert(finished:take() == "1 3 4" and not abandoned:Loader_IsComplete())
        Effects.ClearCache()
    )");
    // The failing listener is reported, yet the recorder beside it has received all three ids.
    EXPECT_TRUE(TakeError("a broken listener"));
    TakeError("nothing.prefab");
    EXPECT_THAT(OutstandingReferences(), testing::IsEmpty());
}

TEST_F(Effect, TheBudgetCountsEntitiesAndARefusedEffectStaysHidden) {
    // The two glows use up the limit of two entities, so effects for entity 12 are refused.
    // Playing and deleting a beam first leaves a loaded one in the cache, so a slow load is not
    // what hides the line. A refused effect still ages: 0.8 and 0.3 seconds pass its lifetime of
    // 1. Deleting id 2 frees the place of entity 10, and 12 becomes visible.
    PlayLua(R"(
        spawn(5, 0, 10, 0); spawn(5, 1, 10, 0)
        Effects.DeleteEffect(play("beam.prefab").effectId)
        Effects.maxEntityVisibleCount = 2
        Effects.PlayEffect("glow.prefab", 10); Effects.PlayEffect("glow.prefab", 11); frames(1)
        assert(Effects.IsCullingVisible(10) and Effects.IsCullingVisible(1) and not Effects.IsCullingVisible(12))

        local fresh = Effects.PlayEffect("burst.prefab", 12)
        local line = Effects.PlayLineEffect("beam.prefab", 1, 2, nil, nil, 1, false, 12)
        fresh.lifeTime = 1; seconds(0.8)
        assert(not fresh:Loader_IsComplete() and not line.sceneObject.activeSelf)
        Effects.DeleteEffect(2); seconds(0.3)
        assert(fresh.effectId == -1 and Effects.IsCullingVisible(12))
    )");
}

TEST_F(Effect, IsPlacedAgainstItsEntityATransformOrTheWorld) {
    AddFloor();
    // The entity at x = 1 is turned by 90 degrees and scaled by 2, so an offset of 1 forward
    // becomes 2 along x, giving 3. The turns add up to 180, and the volume scale is 3 * 0.5 * 2 =
    // 3. Until position is constrained, the effect stays behind when the entity leaves; then it
    // stands at 400 + 2 = 402. At the end the owner's turn changes the offset (1, 0, 0) into (0,
    // 0, -1), which gives z = 7 - 1 = 6.
    PlayLua(R"(
        local entity = spawn(5, 1, 12, 0)
        entity:SetEulerAngles(0, 90, 0); entity:SetScale(2, 2, 2); entity.volumeRadius = 3
        local effect = play("burst.prefab", entity.entityId)
        local holder = effect.transform
        effect:Location_SetRTS(0, 0, 1, 0, 90, 0, 1, 2, 1); frames(1)
        at(holder, 1, 12, 0); near(holder.eulerAngles.y, 90, 0.1); near(holder.localScale.y, 4)
        effect:Localtion_SetTouchFloor(true); effect:Location_SetSyncTargetVolumeRadius(0.5); frames(1)
        at(holder, 3, 10, 0); near(holder.eulerAngles.y, 180, 0.1); near(holder.localScale.y, 3)
        entity:SetPosition(400, 12, 0); frames(1); at(holder, 3, 10, 0)
        effect:Location_SetConstraint(true, false, false); frames(1); at(holder, 402, 12, 0)
        effect:Location_SetWorldSpace(true); effect:Location_SetPosition(5, 6, 7); at(holder, 5, 6, 7)

        local free = play("burst.prefab")
        free:Location_SetRTS(1, 0, 0, 0, 0, 0, 2, 2, 2); free:Location_SetConstraint(true, true, true); frames(5)
        at(free.transform, 3, 0, 0); near(free.transform.localScale.x, 2)
        free:SetOwnerTarget(holder); frames(1); at(free.transform, 5, 6, 6)
    )");
}

TEST_F(Effect, FliesAlongCurvesAndIsDrawnToItsEntity) {
    // After 25 frames half of the one second has passed. The arrow is halfway to x = 10, the up
    // curve has fallen from 4 to 2, giving y = 12, and the right curve from 2 to 1, which is -1 in
    // z when heading along x. Asking for the unknown curve 99 leaves the earlier one in use.
    // Reused without a target, the arrow drifts 0.1 per frame, then ends once told to hide. The
    // coin covers half of its 8 units in five frames.
    PlayLua(R"(
        local entity = spawn(5, 0, 10, 0)
        local arrow = play("glow.prefab", entity.entityId)
        arrow:SetSportData(1)
        Host.SportLibrary.sl = Host.SportLibrary()
        local entry = Host.SportLibrary.sl:AddCurve(false)
        entry.sportCurve.curveFoward = Engine.Curve.Linear(0, 0, 1, 1)
        entry.sportCurve.curveRight, entry.sportCurve.curveUp = Engine.Curve.Linear(0, 2, 1, 0), Engine.Curve.Linear(0, 4, 1, 0)
        arrow:SetSportData(entry.curveId); arrow:SetSportData(99)
        arrow:SetIsFollowEffectSign(true); arrow:SetFollowingMoveTime(1); arrow:SetFollowTarget(Vector3(10, 10, 0))
        frames(25); at(arrow.transform, 5, 12, -1)
        assert(arrow.transform.forward.x > 0.9)
        frames(26); assert(arrow.effectId == -1)

        assert(play("glow.prefab", entity.entityId) == arrow and arrow.isFollowEffect)
        arrow:SetFollowingMoveDirWhenNoTarget(0, 0.1, 0); frames(10); at(arrow.transform, 0, 11, 0)
        arrow:SetIsHideWhenNoTarget(true); frames(1); assert(arrow.effectId == -1)

        local coin = play("burst.prefab", entity.entityId)
        coin:Tween_SetStartPos(8, 10, 0); frames(5); at(coin.transform, 4, 10, 0)
        frames(6); assert(coin.effectId == -1 and coin.m_Tween_Speed == 1)
    )");
    // The first request came before a curve library existed and the second named a curve that the
    // library does not hold, so each has its own message.
    EXPECT_TRUE(TakeError("曲线运动库不存在！ curveId=1"));
    EXPECT_TRUE(TakeError("曲线数据不存在！ curveId=99"));
}

TEST_F(Effect, ItsComponentsAreDrivenAndStartAfreshAfterRecycling) {
    // The particle count falls from above 10 to below 5 one frame after the scale changes, as when
    // emission begins again. A speed for a path that does not exist is ignored. The short
    // animation ends the effect, and the next play returns the same object: its speed must be back
    // from 3 to 1 and its stopped clip player running again, so one use does not leak into the
    // next.
    PlayLua(R"(
        local effect = play("burst.prefab")
        local system = child(effect, "Low"):GetComponent(Engine.ParticleSystem)
        local player = child(effect, "Plain"):GetComponent(Engine.ClipPlayer)
        frames(10); assert(system.particleCount > 10)
        effect:Location_SetScale(2, 2, 2); frames(1); assert(system.particleCount < 5)
        effect:ParticleProperty_Pause(); assert(system.isPaused)
        effect:ParticleProperty_Stop(true); effect:AnimationProperty_Stop(); frames(2)
        assert(system.particleCount == 0 and not player.enabled)
        effect:ParticleProperty_SetSimulationSpeed("Low", 3); effect:ParticleProperty_SetSimulationSpeed("None", 2)
        effect:ParticleProperty_SetCilpAngel("Low", 45)
        local block = Engine.MaterialPropertyBlock()
        system:GetComponent(Engine.ParticleRenderer):GetPropertyBlock(block)
        assert(system.simulationSpeed == 3 and block:GetFloat("_ClipAngel") == 45)

        effect:ParticleAnimation_PlayAnimation("run", 0.1)
        assert(effect:ParticleAnimation_GetAnimator().currentState == "run")
        seconds(0.2)
        assert(play("burst.prefab") == effect); frames(2)
        assert(system.simulationSpeed == 1 and system.particleCount > 0 and player.isPlaying)
    )");
}

TEST_F(Effect, QualityAndDistanceChooseItsChildren) {
    // `shown` writes one digit each for Low, Mid and High, so "110" means that High is hidden. The
    // levels are not in rising order: 5 shows as little as 2, and 4 shows the most. The entity's
    // distance level can cut this further, from "111" to "100", and a lower quality on top leaves
    // nothing. At the end the effect's own index 3 gives what level 3 gives, although the overall
    // level is 2, and the culling index 77, which the script has not added, takes nothing away.
    PlayLua(R"(
        local entity = spawn(5, 0, 10, 0)
        local effect = play("burst.prefab", entity.entityId)
        local function shown()
            local text = ""
            for _, path in ipairs{"Low", "Mid", "Plain/High"} do
                text = text .. (child(effect, path).sceneObject.activeSelf and 1 or 0)
            end
            return text
        end
        assert(shown() == "111" and child(effect, "Plain").sceneObject.layer == Engine.Layers.Find("FightEffect"))
        for _, case in ipairs{{2, "100"}, {5, "100"}, {3, "110"}, {0, "000"}, {4, "111"}} do
            Quality.SetQuality(case[1])
            assert(shown() == case[2], case[1])
        end

        Host.GlobalQualitySetting.AddQuality(9, 1, 2, 3, 3, 3)
        entity.avatarEffectQualityCullingIndex = 9
        entity:OnXCullingDistance(2, 5); effect:Quality_OnChange(); assert(shown() == "111")
        entity:OnXCullingDistance(3, 5); effect:Quality_OnChange(); assert(shown() == "100")
        Quality.SetQuality(2); assert(shown() == "000")
        effect.effectQualityIdx, effect.effectQualityCullingIndex = 3, 77
        effect:Quality_OnChange(); assert(shown() == "110")
    )");
}

TEST_F(Effect, ASplitTemplateIsSwappedAtTheNextStartAndTheNewInstanceIsTheOneDriven) {
    // Changing the level makes the effect count as not loaded, and the swap happens at its next
    // start, which is why `replayAt` deletes it and plays it again. Level 2 brings in the separate
    // low prefab with its "Light" child; level 3 returns to the full one with High hidden. The
    // pause must then reach the particle system of the new instance and not one kept from before
    // the swap.
    PlayLua(R"(
        local effect = play("burst.prefab")
        effect.useSplitTemplate = true
        effect:ParticleProperty_Play()
        local function replayAt(level)
            Quality.SetQuality(level)
            assert(not effect:Loader_IsComplete())
            Effects.DeleteEffect(effect.effectId)
            assert(play("burst.prefab") == effect)
        end
        replayAt(2); assert(child(effect, "Light"))
        replayAt(3); assert(not child(effect, "Plain/High").sceneObject.activeSelf)
        effect:ParticleProperty_Pause()
        assert(child(effect, "Low"):GetComponent(Engine.ParticleSystem).isPaused)
        effect:Dispose()
    )");
    EXPECT_THAT(OutstandingReferences(), testing::IsEmpty());
}

class DrawnEffect : public WithEffects<RenderFixture> {
protected:
    // Stands one unit above the floor and four in front of the figures, which are spawned at z =
    // 0.
    DrawnEffect() { Camera::main()->transform()->set_position({0, kFloorHeight + 1, -4}); }

    // Evaluates the text as a Lua expression and reads the pixel where that world point appears.
    // Variables used in it must therefore be globals, as `hand` is below.
    Color32 PixelAt(std::string_view position) {
        const Vector3 point = Camera::main()->WorldToScreenPoint(Eval<Vector3>(position));
        return ScreenPixel(int(point.x), int(point.y));
    }
};

TEST_F(DrawnEffect, FollowsABoneAlsoWhenRecycled) {
    // A hero at x = -1.5 has the hand at -1.05, where the named child must be. After reuse the
    // hero moves, and the children follow while the effect's own transform stays at -1.5. The wait
    // of 0.4 seconds is longer than the particles' life of 0.3, so none from the old place remain
    // in the picture.
    PlayLua(R"(
        hero = spawn(5, -1.5, 10, 0)
        dress(hero)
        hand = hero:Utility_GetBoneByPart(0, "Bip001 R Hand")
        local effect = Effects.PlayEffect("glow.prefab", hero.entityId)
        effect:SetIsBoneEffectSign(true)
        await(function() return effect:Loader_IsComplete() end)
        at(child(effect, "Bip001 R Hand_boneeff"), -1.05, 11, 0)

        Effects.DeleteEffect(effect.effectId)
        glow = Effects.PlayEffect("glow.prefab", hero.entityId)
        glow:SetIsBoneEffectSign(true)
        hero:SetPosition(1, 10, 0); hero:SetEulerAngles(0, 180, 0); seconds(0.4)
        at(child(glow, "_boneeff"), 1, 10, 0); at(glow.transform, -1.5, 10, 0)
    )");
    SaveScreenshot("effect_on_bone");
    // Samples a point 0.3 in front of the hand, towards the camera, with a wide leeway of 60 for
    // blended particles.
    EXPECT_TRUE(Near(PixelAt("hand.position + Vector3(0, 0, -0.3)"), {0, 255, 0, 255}, 60));
}

TEST_F(DrawnEffect, ALineJoinsTwoEntitiesFadesAndGoesInertWithoutThem) {
    // The line is hidden until its instance has loaded. Fading is off in this first call, so it is
    // drawn in full yellow although its ends are further apart than 1.55.
    PlayLua(R"(
        left, right = spawn(5, -2, 10, 0), spawn(5, 2, 10, 0)
        dress(left); dress(right)
        line = Effects.PlayLineEffect("beam.prefab", 1, 2, "Bip001 R Hand", "Bip001 L Hand", 1.55, false, 1)
        assert(not line.sceneObject.activeSelf)
        await(function() return line.sceneObject.activeSelf end)
    )");
    SaveScreenshot("effect_line");
    // The hands are at about -1.55 and 1.55, so x = 1.3 is on the line and -2.8 is past its left
    // end.
    EXPECT_TRUE(Near(PixelAt("Vector3(1.3, 11, 0)"), {255, 255, 0, 255}));
    EXPECT_FALSE(Near(PixelAt("Vector3(-2.8, 11, 0)"), {255, 255, 0, 255}));

    // With fading on, the alpha is the given length over the distance: 1.55 / 3.1 = 0.5. Moving
    // the right figure to 0 brings the hands about 1.1 apart, less than 1.55, and the alpha stays
    // at 1. Once an entity is gone the line hides and its lifetime drops from 100 to -1, but it
    // keeps its id, so it still has to be deleted.
    PlayLua(R"(
        local id, renderer = line.effectId, child(line, "line_eff"):GetComponent(Engine.LineRenderer)
        line:SetLineRenderData(1, 2, "Bip001 R Hand", "Bip001 L Hand", 1.55, true); frames(1)
        near(renderer.endColor.a, 0.5)
        right:SetPosition(0, 10, 0); frames(1); near(renderer.startColor.a, 1)

        line.lifeTime = 100
        Manager.DeleteEntity(2); frames(2)
        assert(not line:Loader_IsComplete() and not line.sceneObject.activeSelf and line.lifeTime == -1)
        assert(Effects.DeleteEffect(id))
    )");
}

using LineDrivers = WorldFixture;

TEST_F(LineDrivers, FillTheirRenderers) {
    // Each halving of the bolt doubles its segments, so the point counts are a power of two plus
    // one: 2, 5 and 9. A tiny detail stops at 65537, which is 2 to the 16th plus one, and a detail
    // of 0 gives a plain line of two points. Points run from the second position given back to the
    // first, raised by `yOffset`, and the middle strays by a random but limited amount. The group
    // control also reaches the link whose object is inactive.
    RunLua(R"(
        local root = Engine.SceneObject("Lines")
        local function add(type)
            local object = Engine.SceneObject("Line")
            object.transform.parent = root.transform
            return object:AddComponent(type), object:GetComponent(Engine.LineRenderer)
        end
        local bolt, boltLine = add(Host.UVChainLightning)
        bolt.yOffset = 1
        for _, case in ipairs{{3, 2}, {0, 2}, {1e-30, 65537}, {0.5, 9}, {1, 5}} do
            bolt.detail = case[1]
            bolt:UpdateLinePos(0, 0, 0, 8, 0, 0)
            assert(boltLine.positionCount == case[2], case[1])
        end
        assert(boltLine:GetPosition(0) == Vector3(8, 1, 0) and boltLine:GetPosition(4) == Vector3(0, 1, 0))
        local stray = Vector3.Distance(boltLine:GetPosition(2), Vector3(4, 1, 0))
        assert(stray > 0 and stray < 1.74)

        local link, linkLine = add(Host.UVLineLink)
        link.yOffset = 2
        link:AddPos(1, 0, 0); link:UpdateLinePos()
        assert(linkLine.positionCount == 1 and linkLine:GetPosition(0) == Vector3(1, 2, 0))

        link.sceneObject:SetActive(false)
        local all = root:AddComponent(Host.LineRenersCtrl)
        all.useWorldSpace = false
        all:SetPosition(0, 3, 3, 3)
        assert(not linkLine.useWorldSpace and linkLine:GetPosition(0).x == 3 and boltLine:GetPosition(0).x == 3)
        bolt:Clean(); link:Clean()
        assert(boltLine.positionCount + linkLine.positionCount == 0)
    )");
}

} // namespace
