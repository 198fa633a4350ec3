/*
 * Drives world avatars through Lua: a script writes asset names into parts, lets the loads run
 * over several frames, waits with Settle and compares the visible meshes by name. Cleared models
 * go back to shared pools, so several tests let a second avatar take a used model and look for
 * traces of the first. Others cut in at a chosen frame, from a callback or at random, to meet a
 * load in each of its stages. Tests that finish with the leak check must clear or destroy their
 * avatars first, because a living avatar still holds references.
 */
#include "assets/AssetUtility.h"
#include "tests/avatar/AvatarFixture.h"

#include <gmock/gmock.h>

namespace {

// Adds the leak check for avatars whose models rest in the asset utility's object pool.
class WorldAvatar : public Testing::WithAvatars<Testing::EngineFixture> {
protected:
    // The first step lets work put off by the script run, so that what it releases is in the pool
    // before that is emptied. Pooled objects count as references and must go before the count, and
    // so must loads that are still on their way. The last step leaves a frame for destruction.
    void ExpectEverythingGivenBack() {
        Step();
        AssetManagement::AssetUtility::UnloadAllObjectPool();
        FinishLoads();
        Step();
        EXPECT_THAT(OutstandingReferences(), testing::IsEmpty());
    }
};

// Parts finish in the order they were added, 4, 0, 3, although the sword hangs on the body and the
// body sits on the horse. A child must therefore wait for its parent's bone, or be attached again
// when the parent arrives.
TEST_F(WorldAvatar, IsAssembledPartByPartAndAnimates) {
    // The sword takes position and rotation from the hand but keeps its own scale of 2. Marking
    // part 99 as dirty must do nothing, as there is no such part. When the horse is taken away,
    // the body must fall back to the avatar's origin and not vanish with the seat.
    PlayLua(R"(
        local avatar, events = NewAvatar(), {}
        avatar.layer = 15
        avatar.onPartComplete = function(part) events[#events + 1] = "done" .. part.partType end
        avatar.onPartParticle = function(part, on) events[#events + 1] = "effect:" .. tostring(on) end
        local sword = Attach(avatar, XAvatar.rWeapon, "sword_tpose.prefab", "Bip001 R Hand")
        local body = Dress(avatar)
        body.parentPartType, body.parentBoneName = XAvatar.mountType, "seat"
        local horse = avatar:AddPart(XAvatar.mountType)
        horse.assetName, sword.scaleFactor = "horse_tpose.prefab", Vector3(2, 2, 2)
        avatar:SetPartDirty(99)
        Settle(avatar)
        Same(table.concat(events, " "), "done4 effect:true done0 done3")
        Same(Shown(avatar), "body_red face hair hands horse_tpose sword_tpose")
        Same(body.bodySkinnedMeshRenderer.sceneObject.layer, 15)
        Same(body.bodySkinnedMeshRenderer.bones[2], body:GetBone("Bip001 L Thigh"))
        assert(body:GetBone("Bip001 R Hand"):Find("Bip001 R Hand_boneeff"))

        body:Anim_SetInteger(Engine.Animator.Hash("stateInt"), 1)
        Wait(0.5)
        local hand = body:GetBone("Bip001 R Hand")
        assert(math.abs(hand.position.y - 2.1) < 0.01 and hand.eulerAngles.x > 30)
        Same(sword.transform.position, hand.position)
        Same(sword.transform.rotation, hand.rotation)
        Same(sword.transform.localScale, Vector3(2, 2, 2))

        horse.assetName = ""
        Same(horse.assetName, "")
        Same(body.transform.localPosition, Vector3.zero)
        avatar.sceneObject:Destroy())");
    ExpectEverythingGivenBack();
}

// The names are changed after 1 to 14 frames, so that the change meets the model, the meshes and
// the gaps between them. Whatever the old requests still deliver has to be given back unseen.
TEST_F(WorldAvatar, TakesOnlyTheLastNameWrittenWhileLoadsAreInFlight) {
    // One child means that the first model did not stay beside the second. An empty hand name
    // removes the hands, while hair and face keep their names and must be bound to the new model.
    PlayLua(R"(
        for frames = 1, 14 do
            local avatar = NewAvatar()
            local body = Dress(avatar, "body_fur.prefab")
            for _ = 1, frames do coroutine.yield() end
            body.bodyAssetName, body.assetName, body.handAssetName = "body_blue.prefab", "rival_tpose.prefab", ""
            Settle(avatar)
            Same(Shown(avatar), "body_blue face hair")
            Same(avatar.transform.childCount, 1)
            Same(body.curAssetName, "rival_tpose.prefab")
            avatar:Clear()
        end)");
    ExpectEverythingGivenBack();
}

// Disabling the avatar ends its load routine, and enabling it has to take up the work again. Two
// reports, one for the horse and one for the body, show that no part was skipped or finished
// twice, whichever frame was hit.
TEST_F(WorldAvatar, ReportsAndShowsItselfWhereverItsLoadWasInterrupted) {
    // The body is hidden before it has loaded, so that its meshes must arrive invisible. A part
    // type of -1 addresses the whole avatar and brings them out without another load.
    PlayLua(R"(
        for frames = 1, 8 do
            local avatar, reports = NewAvatar(), 0
            avatar.onPartComplete = function() reports = reports + 1 end
            local horse = avatar:AddPart(3)
            horse.assetName, horse.animationAssetName = "horse_tpose.prefab", "hero_oc.overrideController"
            local body = Dress(avatar)
            body.visible = false
            for _ = 1, frames do coroutine.yield() end
            avatar.enabled = false
            assert(not avatar.loadRoutine)
            Wait(0.1)
            avatar.enabled = true
            Settle(avatar)
            Same(reports, 2)
            Same(Shown(avatar), "horse_tpose")
            avatar:SetPartVisible(-1, true)
            Same(Shown(avatar), "body_red face hair hands horse_tpose")
            avatar:Clear()
        end)");
}

// A failed piece must not hold up the rest. Part 5 has no model and the wings' model fails, so
// neither reports, and the list reads "3 0". The listener raises an error after noting its part,
// and the loading must go on after that as well.
TEST_F(WorldAvatar, GoesOnWithoutThePiecesThatFail) {
    // A failed name is set to nil, but the wings keep their controller name and use it as soon as
    // they get a model that loads. The horse keeps its old model when the new one fails, yet
    // curAssetName is empty, since the model no longer matches a wanted name. The armour's node
    // must stay switched off.
    PlayLua(R"(
        local avatar, done = NewAvatar(), {}
        avatar.onPartComplete = function(part) done[#done + 1] = part.partType; error("a listener's fault") end
        avatar:AddPart(5).animationAssetName = "hero_oc.overrideController"
        local wings = avatar:AddPart(6)
        wings.assetName, wings.animationAssetName = "Notes.txt", "hero_oc.overrideController"
        local horse = avatar:AddPart(3)
        horse.assetName, horse.animationAssetName = "horse_tpose.prefab", "missing.overrideController"
        local body = Dress(avatar)
        body.faceAssetName, body.handAssetName = "no_renderer.prefab", "boneless.prefab"
        body.armorAssetName = "missing.prefab"
        Settle(avatar)
        Same(table.concat(done, " "), "3 0")
        Same(Shown(avatar), "body_red hair horse_tpose")
        assert(not wings.assetName and not horse.animationAssetName and not body.armorAssetName)
        assert(not body.transform:Find("skin_armor").sceneObject.activeSelf)

        wings.assetName, horse.assetName = "wings_tpose.prefab", "missing.prefab"
        Settle(avatar)
        Same(wings.curAnimationAssetName, "hero_oc.overrideController")
        assert(horse.transform and not horse.curAssetName)
        avatar:Clear())");
    // The listener's error has to be reported and not swallowed, even though the loading
    // continues.
    EXPECT_TRUE(TakeError("a listener's fault"));
    EXPECT_TRUE(TakeError("蒙皮无骨骼信息(导致模型无法正常显示) boneless"));
    EXPECT_TRUE(Logged("XAvatarPart.LoadModel load error name:Avatar type:6 m_AssetName:Notes.txt"));
    EXPECT_TRUE(Logged("XAvatarBodyPart.LoadSkinMesh load error name:Avatar type:0 loadAssetName:missing.prefab"));
    // The result is not checked, so the test holds whether or not the missing assets were reported
    // as errors.
    TakeError("missing.");
    ExpectEverythingGivenBack();
}

// Changing the model of a dressed avatar runs through removal, particle effect and completion, so
// each of the three callbacks gets its turn. Clear then removes the part in the middle of its own
// loading.
TEST_F(WorldAvatar, MayBeClearedFromItsOwnCallbacks) {
    // Dressing the same avatar once more shows that the interrupted load left no state behind that
    // would block the next one.
    PlayLua(R"(
        for _, callback in ipairs{"onPartComplete", "onPartUninstall", "onPartParticle"} do
            local avatar, body = Hero()
            avatar[callback] = function() avatar:Clear() end
            body.assetName = "rival_tpose.prefab"
            Settle(avatar)
            Same(avatar.transform.childCount, 0)
            avatar[callback] = nil
            Dress(avatar)
            Settle(avatar)
            Same(Shown(avatar), "body_red face hair hands")
            avatar:Clear()
        end)");
    ExpectEverythingGivenBack();
}

// Each listener undoes what was just loaded, which makes the part ask for it again. If that
// happened within one frame the script would never get past Wait(0.2), so a retry has to be left
// to a later frame.
TEST_F(WorldAvatar, AListenerThatUndoesEachLoadDoesNotHangTheFrame) {
    // FakeClear takes the models away but keeps the names: once the listener is gone, the avatar
    // returns to its full look without being dressed again.
    PlayLua(R"(
        for _, case in ipairs{{"onPartComplete", function(part) part:ClearModel() end},
                              {"onPartComplete", function(part) part.xavatar:FakeClear() end},
                              {"onPartParticle", function(part) part:ClearModelEffect() end}} do
            local avatar, body = Hero()
            avatar[case[1]] = case[2]
            avatar:FakeClear()
            Wait(0.2)
            avatar[case[1]] = nil
            Settle(avatar)
            Same(Shown(avatar), "body_red face hair hands")
            assert(body.boneEffecTransform)
            avatar:Clear()
        end)");
    ExpectEverythingGivenBack();
}

// The first avatar is disabled before FakeClear, as it would otherwise ask for its model again and
// take it out of the pool before the second can.
TEST_F(WorldAvatar, LeavesNothingOnTheModelThatItPools) {
    // The blade's renderer is kept in a local because the part lets go of its own renderers. It
    // must have its plain material back, with shining at 0. The second avatar gets the same model
    // with just a body mesh, so hair, face or hands left on it would show in the list. The first
    // must later rebuild itself from its names alone.
    PlayLua(R"(
        local first, firstBody = Hero()
        local model = firstBody.transform
        local sword = Attach(first, 4, "sword_tpose.prefab", "Bip001 R Hand")
        Settle(first)
        local blade = sword.skinnedMeshRenderer
        first:Material_SetShining(true, Color.red, 1, Color.red, 1)
        first:Material_SetInvisible(true)
        first.enabled = false
        first:FakeClear()
        assert(not firstBody.hairSkinnedMeshRenderer)
        Same(Worn(blade), "sword_tpose")
        Same(blade.material:GetFloat("_Shining"), 0)

        local second = NewAvatar()
        local body = second:AddPart(0)
        body.assetName, body.bodyAssetName = "hero_tpose.prefab", "body_blue.prefab"
        Settle(second)
        Same(body.transform, model)
        Same(Shown(second), "body_blue")

        first.enabled = true
        Settle(first)
        Same(Shown(first), "body_red face hair hands sword_tpose"))");
}

// Random moves on four avatars meet loads, pools and effects in orders that nobody would write
// down. Every tenth round the avatars are enabled, shown and settled, and what is visible is
// compared with what the names ask for.
TEST_F(WorldAvatar, SurvivesAThousandRoundsOfChangingHidingClearingAndPooling) {
    // Pick has its own generator, so the sequence is the same wherever it runs. It drops the low
    // 16 bits, which repeat quickly in such generators. From seed 11 the first value is
    // 1401261800; divided by 65536 that is 21381, and modulo the 16 moves 5, so the sixth move,
    // Attach, comes first. An avatar with an effect on its materials is marked, and its materials
    // are left out of the check until Clear. An empty name yields nil and adds nothing to the
    // expected list.
    PlayLua(R"(
        local seed = 11
        local function Pick(choices)
            seed = (seed * 1103515245 + 12345) % 2147483648
            return choices[seed // 65536 % #choices + 1]
        end
        local avatars, marked = {NewAvatar(), NewAvatar(), NewAvatar(), NewAvatar()}, {}
        local moves = {
            function(a) Dress(a, Pick{"body_red.prefab", "body_blue.prefab"}) end,
            function(a) Dress(a, "body_fur.prefab") end,
            function(a) a:AddPart(0).assetName = Pick{"hero_tpose.prefab", "rival_tpose.prefab", ""} end,
            function(a) a:AddPart(0).hairAssetName = Pick{"hair.prefab", "", "no_renderer.prefab"} end,
            function(a) a:AddPart(0).animationAssetName = Pick{"hero_oc_fight.overrideController", ""} end,
            function(a) Attach(a, 4, Pick{"sword_tpose.prefab", "wings_tpose.prefab", ""}, "Bip001 R Hand") end,
            function(a) a:SetPartVisible(Pick{-1, 0, 4}, Pick{true, false}) end,
            function(a) a:SetPartEffectVisible(-1, Pick{true, false}) end,
            function(a) a.enabled = Pick{true, true, false} end,
            function(a) a.sceneObject:SetActive(Pick{true, true, false}) end,
            function(a) a:FakeClear() end,
            function(a) a:Clear(); marked[a] = nil end,
            function(a) marked[a] = true; a:Material_SetInvisible(true) end,
            function(a) marked[a] = true; a:Material_SetFrozen(0, 2, 1, true); a:Material_SetHairColor(Color.red) end,
            function(a) marked[a] = true; a:Material_SetShining(true, Color.red, 1, Color.red, 1) end,
            function(a) a.shadowQuality = Pick{0, 1, 3} end}

        local function Check(avatar)
            local body, sword, expected = avatar:AddPart(0), avatar:AddPart(4), {}
            local function Expect(name)
                name = name and name:match("^(.+)%.prefab")
                if name ~= "no_renderer" then expected[#expected + 1] = name end
            end
            Expect(sword.assetName)
            if body.transform and body.bodyAssetName then
                for _, slot in ipairs{"body", "hair", "face", "hand"} do Expect(body[slot .. "AssetName"]) end
            end
            table.sort(expected)
            Same(Shown(avatar), table.concat(expected, " "))
            Same(body.transform ~= nil, (body.assetName or "") ~= "")
            for _, renderer in ipairs(avatar:GetComponentsInChildren(Engine.SkinnedMeshRenderer)) do
                if renderer.sharedMesh and not marked[avatar] then
                    local material, block = renderer.sharedMaterial, Engine.MaterialPropertyBlock()
                    renderer:GetPropertyBlock(block)
                    Same(Worn(renderer), renderer.sharedMesh.name)
                    assert(block.isEmpty and material:GetFloat("_Frozen") + material:GetFloat("_Shining") == 0)
                end
            end
            local hand = body:GetBone("Bip001 R Hand")
            if hand then Same(hand.childCount, body.boneEffecTransform and 1 or 0) end
        end

        for round = 1, 1000 do
            for _, avatar in ipairs(avatars) do Pick(moves)(avatar) end
            for _ = 1, Pick{0, 1, 1, 3} do coroutine.yield() end
            if round % 10 == 0 then
                for _, avatar in ipairs(avatars) do
                    avatar.enabled = true
                    avatar.sceneObject:SetActive(true)
                    avatar:SetPartVisible(-1, true)
                    if avatar.waitLoadParts then Settle(avatar) end
                    Check(avatar)
                end
            end
        end
        for _, avatar in ipairs(avatars) do avatar:Clear() end)",
            300);
    // Clear comes right after the last round, possibly amid loads, and those must return their
    // assets too.
    ExpectEverythingGivenBack();
}

// The second pass gets the model that the first one pooled, and the extra clips have to be put in
// again. The script removes the "attack" override before Clear, so that a clip left from the first
// pass cannot pass for a new one.
TEST_F(WorldAvatar, GetsItsExtraClipsAlsoOnAPooledModel) {
    // Writing "fight" turns the controller's name into hero_oc_fight at once, but the extra clips
    // arrive some time after Settle, hence the loop. Clips without an extra version, such as run,
    // must stay as they are.
    PlayLua(R"(
        for _ = 1, 2 do
            local avatar, body = Hero()
            body.animationExName = "fight"
            Same(body.animationAssetName, "hero_oc_fight.overrideController")
            Settle(avatar)
            while body.aoc:GetClip("attack").name ~= "attack_ex" do coroutine.yield() end
            Same(body.aoc:GetClip("run").name, "run")
            body.aoc:SetOverride("attack", nil)
            avatar:Clear()
        end)",
            20);
    ExpectEverythingGivenBack();
}

// The levels do not rise evenly: 3 and 1 both light Low and Mid, 2 lights Low, 0 none and 4 the
// three of them. The order of the cases makes lights go on again as well as off.
TEST_F(WorldAvatar, SwitchesItsBoneEffectByQualityAndKindOfAvatar) {
    // The effect is then altered by hand, with Mid switched off, and goes to the pool when the
    // part's effects are hidden. The UI avatar receives that same component and must find Mid lit
    // again, with Stage added for its own kind.
    PlayLua(R"(
        local Utilities = Host.BigWorld.XAvatarBoneEffectUtilities
        local function Lit(body)
            local names = {}
            for _, child in ipairs(Utilities.GetBoneEff(body.boneEffectComponent, "Bip001 R Hand"):GetChildren()) do
                if child.sceneObject.activeSelf then names[#names + 1] = child.name end
            end
            return table.concat(names, " ")
        end
        local avatar, body = Hero()
        local effect = body.boneEffectComponent
        assert(not Utilities.GetBoneEff(effect, "Tail").sceneObject.activeSelf)
        for _, case in ipairs{{3, "Low Mid"}, {1, "Low Mid"}, {2, "Low"}, {0, ""}, {4, "Low Mid High"}} do
            avatar.effectQuality = case[1]
            Same(Lit(body), case[2])
        end
        Utilities.ParticleProperty_Loop(effect, "Bip001 R Hand", false)
        assert(not avatar:GetComponentInChildren(Engine.ParticleSystem).looping)
        Utilities.AnimationProperty_Active(effect, "Bip001 R Hand", false)
        Same(Lit(body), "Low High")
        Utilities.AnimationProperty_Play(effect, "Bip001 R Hand", true)
        assert(avatar:GetComponentInChildren(Engine.ClipPlayer).isPlaying)

        avatar:SetPartEffectVisible(0, false)
        Same(body:GetBone("Bip001 R Hand").childCount, 0)
        local staged = NewAvatar()
        staged.avatarType = XAvatar.AvatarType.UI
        body = Dress(staged)
        Settle(staged)
        Same(body.boneEffectComponent, effect)
        Same(Lit(body), "Low Mid High Stage"))");
}

// A low variant is used where there is one: body and wings change to "_low", while hair, face and
// hands keep their names and must not disappear.
TEST_F(WorldAvatar, LoadsTheVariantsOfItsQualityAndFadesDecorations) {
    // The wings are a decoration. Set to Invalid they are still visible after 0.5 and gone 0.2
    // later, so they fade and are not cut off. A new quality must bring them back even after a
    // fade. Quality keywords exclude each other, so LOW has to switch HIGH off.
    PlayLua(R"(
        local Decorate = XAvatar.DecorateQuality
        local avatar, body = Hero()
        local wings = Attach(avatar, XAvatar.wingsType, "wings_tpose.prefab", "Bip001 Spine")
        avatar.skinQuality = XAvatar.SkinQuality.Low
        Settle(avatar)
        Same(Shown(avatar), "body_red_low face hair hands wings_tpose_low")
        avatar.skinQuality = XAvatar.SkinQuality.Normal
        avatar:SetSkinDecorateQuality(Decorate.Normal, 1)
        Settle(avatar)
        Same(Shown(avatar), "body_red face hair hands wings_tpose")
        Same(select(2, avatar:Quality_GetDecorateAssetName("body_red.prefab", Decorate.Low)), "body_red_low.prefab")

        avatar:SetSkinDecorateQuality(Decorate.Invalid, 1)
        Wait(0.5)
        assert(wings.visible)
        Wait(0.2)
        Same(Shown(avatar), "body_red face hair hands")
        avatar:SetSkinDecorateQuality(Decorate.Low, 1)
        avatar:SetSkinDecorateQuality(Decorate.Invalid, 3)
        Settle(avatar)
        Same(Shown(avatar), "body_red face hair hands wings_tpose") -- the skin quality has the last word

        avatar.materialQuality = XAvatar.MaterialQuality.Low
        local face = body.faceSkinnedMeshRenderer.material
        assert(face:IsKeywordEnabled("_QUALITY_LOW") and not face:IsKeywordEnabled("_QUALITY_HIGH")))");
    EXPECT_TRUE(Logged("尝试设置一个不存在的SkinDecorateQuality"));
}

// The body's mesh is replaced while the invisible material is on. What comes back afterwards must
// be the material of the new mesh, body_blue, and not the one remembered when the effect began.
TEST_F(WorldAvatar, GivesEachRendererItsOwnPresentMaterialsBack) {
    // A dissolve to -1 leaves the body visible and one to 0 hides it, but both return the
    // material. The second fade replaces the first: it ends at 0.1 + 0.2 = 0.3, so at 0.26 the
    // queue is still 3000, where the first would have been over at 0.2. The last fade, with its
    // closing true, also removes the part's model and name.
    PlayLua(R"(
        local avatar, body = Hero()
        avatar:Material_SetInvisible(true)
        Same(Worn(body.faceSkinnedMeshRenderer), "InvisibleEffect")
        body.bodyAssetName = "body_blue.prefab"
        Settle(avatar)
        avatar:Material_SetInvisible(false)
        local renderer = body.bodySkinnedMeshRenderer
        Same(Worn(renderer) .. Worn(body.faceSkinnedMeshRenderer), "body_blueface")

        for _, value in ipairs{-1, 0} do
            avatar:Material_SetDissolve(value, 0.2)
            Same(Worn(renderer), "DissolveEffect")
            Wait(0.3)
            Same(Worn(renderer), "body_blue")
            Same(body.visible, value < 0)
        end

        avatar:Material_SetFade(1, 0.2)
        avatar:Material_SetFade(1, 0.2, 0.1)
        Wait(0.26)
        assert(body.visible and renderer.material.renderQueue == 3000)
        Wait(0.1)
        assert(renderer.material.renderQueue == 2000 and renderer.material:GetFloat("_DstBlend") == 0)
        avatar:Material_SetFade(0, 0.1, 0, 0, true)
        Wait(0.2)
        assert(body.assetName == "" and not body.transform))");
}

} // namespace
