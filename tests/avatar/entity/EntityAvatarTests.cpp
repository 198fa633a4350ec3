// Assembling the scene-entity avatar: parts, clips and effects.

#include "tests/avatar/entity/EntityAvatarFixture.h"

#include <gmock/gmock.h>

namespace {

// Adds one check to the script helpers: once a script is over, nothing it loaded may still be
// referenced. A test calls it as its last step, after its script has cleared or destroyed its
// avatars.
class EntityAvatar : public Testing::WithEntityAvatars<Testing::EngineFixture> {
protected:
    // The order matters. Pending loads are finished first, so that none can take a reference after
    // the count. The pools are emptied next, because an object resting in a pool still holds its
    // asset. The waits around ClearAll leave time for work that was put off to a later frame.
    void ExpectEverythingGivenBack() {
        FinishLoads();
        PlayLua("Wait(0.1); Host.GopManager.Instance:ClearAll(); Wait(0.1)");
        EXPECT_THAT(OutstandingReferences(), testing::IsEmpty());
    }
};

// Layer and hair colour are set before a part exists, so the parts have to pick them up as they
// load: layer 9 reaches the body's mesh, and "00FF00" becomes Color(0, 1, 0, 1) on the hair.
// GetPart on the empty avatar must return nothing and leave avatarParts unset.
TEST_F(EntityAvatar, BindsMeshesAndHangsPartsByBoneName) {
    // The hair has no skeleton of its own and borrows the body's bones, while the blade hangs
    // below one of them. When the body changes its skeleton, both must be moved to the new bones
    // of the same names, and the listener hears of it once. The mount asks for "skRoot" and lands
    // on the skeleton's root, whose name is then what attachBoneName reports.
    PlayLua(R"(
        local avatar = NewAvatar()
        assert(not avatar:GetPart(1) and not avatar.avatarParts)
        avatar.sceneObject.layer = 9
        avatar:SetHairColor("00FF00")
        local _, body = Knight(avatar)
        local mount = avatar:AddPart(5, "horse_tpose.prefab", nil, 1, "skRoot")
        Loaded(avatar)
        Same(Shown(avatar), "body_red face hair horse_tpose sword_tpose")
        Same(body.transformMesh.sceneObject.layer, 9)
        Same(body.skinnedMeshRenderer.bones[2], body:GetBone("Bip001 L Thigh"))

        local hair, blade = avatar:GetPart(2), avatar:GetPart(3)
        Same(#hair.skinnedMeshRenderer.bones, 1)
        Same(hair.skinnedMeshRenderer.rootBone, body:GetBone("Bip001"))
        Same(Material(hair).color, Color(0, 1, 0, 1))
        Same(blade.transformSkeleton.parent, body:GetBone("Bip001 R Hand"))
        Same(mount.transformSkeleton.parent, body.transformSkeleton)
        Same(mount.attachBoneName, 'knight_skl(Clone)')
        Same(blade:ToString(), "XAvatarPart: m_PartType=3 m_AttachPartType=1 m_AttachBoneName=Bip001 R Hand")

        local unloads = 0
        avatar.onPreSkeletionChange = function() unloads = unloads + 1 end
        body.skeletonAsset = "squire_skl.prefab"
        Loaded(avatar)
        Same(unloads, 1)
        Same(blade.transformSkeleton.parent, body:GetBone("Bip001 R Hand"))
        Same(hair.skinnedMeshRenderer.bones[1], body:GetBone("Bip001 Head"))
        avatar.sceneObject:Destroy())");
    // The script ends with Destroy and not with Clear, so destruction alone has to hand back what
    // the parts hold.
    ExpectEverythingGivenBack();
}

// The body's mesh name is overwritten while the first one is still loading, so onMeshChange may
// report blue.prefab and nothing else. The next name cannot be loaded as a mesh, and the body then
// goes on showing the blue one.
TEST_F(EntityAvatar, AdoptsOnlyWhatIsStillWantedAndKeepsItsMeshWhenALoadFails) {
    // avatar and body are globals on purpose: the second script below goes on with them.
    PlayLua(R"(
        avatar = NewAvatar()
        local seen = {}
        avatar.onMeshChange = function(part) if part.partType == 1 then seen[#seen + 1] = part.doneMeshPath end end
        _, body = Knight(avatar)
        body.meshAsset = "blue.prefab"
        Loaded(avatar)
        Same(table.concat(seen), "blue.prefab")
        body.meshAsset = "Notes.txt"
        avatar:GetPart(2):UpdateBones())");
    FinishLoads();
    // The overtaken request is logged in the same words as a real failure, though red.prefab
    // itself is sound: the next script loads it.
    EXPECT_TRUE(Logged("red.prefab 下载错误!"));
    EXPECT_TRUE(Logged("Notes.txt 下载错误!"));
    // After the failed name the hair is missing from the list although the body is still shown.
    // The next mesh that loads brings it back.
    PlayLua(R"(
        Same(Shown(avatar), "body_blue face sword_tpose")
        body.meshAsset = "red.prefab"
        Loaded(avatar)
        Same(Shown(avatar), "body_red face hair sword_tpose"))");
}

// The rider's mesh arrives while the part has no skeleton and belongs to a bone of the body. Once
// the rider has its own skeleton, the mesh must no longer depend on that bone, or it would leave
// the avatar together with the body's skeleton.
TEST_F(EntityAvatar, AMeshThatCameBeforeItsOwnSkeletonDoesNotLeaveWithTheTargets) {
    PlayLua(R"(
        local avatar, body = Knight()
        local rider = avatar:AddPart(6, nil, "blue.prefab", 1, "fabao")
        Loaded(avatar)
        rider.skeletonAsset = "squire_skl.prefab"
        Loaded(avatar)
        body.skeletonAsset = ""
        assert(rider.transformMesh:IsChildOf(avatar.transform) and rider.transformSkeleton:IsChildOf(avatar.transform)))");
}

// A skeleton given up goes to the pool and may serve another avatar. A mesh that kept its bones
// would then move with that avatar, so the body and the hair must both drop their bones and root
// bone. The checks after the name is set again run without waiting, so a pooled skeleton has to be
// bound at once.
TEST_F(EntityAvatar, MeshesDoNotFollowTheirSkeletonToItsNextOwner) {
    PlayLua(R"(
        local avatar, body = Knight()
        Loaded(avatar)
        body.skeletonAsset = nil
        for _, part in ipairs{body, avatar:GetPart(2)} do
            assert(#part.skinnedMeshRenderer.bones == 0 and not part.skinnedMeshRenderer.rootBone)
        end
        body.skeletonAsset = "knight_skl.prefab"
        Same(#body.skinnedMeshRenderer.bones, 3)
        Same(avatar:GetPart(2).skinnedMeshRenderer.bones[1], body:GetBone("Bip001 Head")))");
}

// AddPart also takes finished objects. The object's name becomes its path and so its key in the
// pool: after Clear, asking for "Bones" by name returns the very same skeleton. A second AddPart
// for a type in use returns the existing part and drops the mesh offered with it.
TEST_F(EntityAvatar, ReleasesReadyObjectsToThePoolAndDestroysBuiltInOnes) {
    // With LoadType.Resources the instance must be destroyed on Clear and not pooled. The wait
    // before the last check allows for destruction that happens at the end of the frame.
    PlayLua(R"(
        local avatar, skeleton, mesh = NewAvatar(), Engine.SceneObject("Bones"), Engine.SceneObject("Skin")
        local part = avatar:AddPart(1, skeleton, mesh, 0, "")
        Same(avatar:AddPart(1, nil, Engine.SceneObject("Ignored"), 0, ""), part)
        Same(part.doneSkeletonPath, "Bones")
        avatar:Clear()
        local pool = Host.GopManager.Instance:Get("AvatarPartPool")
        Same(pool:Get("Skin"), mesh)
        Same(avatar:AddPart(1, "Bones", nil, 0, "").transformSkeleton, skeleton.transform)

        avatar = NewAvatar()
        avatar.loadType = XAvatar.LoadType.Resources
        part = avatar:AddPart(1, "SimpleShadow_Mesh.prefab", nil, 0, "")
        Loaded(avatar)
        local instance = part.transformSkeleton.sceneObject
        avatar:Clear()
        Wait(0.1)
        assert(not Host.IsAlive(instance)))");
}

// The "step" integer counts the motions that could be filled. Three names with one surplus give 2.
// The names "unknown" and "run" give 1, and run moves up to be the first motion, so motion_2 then
// has no effect to show.
TEST_F(EntityAvatar, FillsThePlaceholdersAndShowsEachActionsEffect) {
    // While its clips load, the skeleton is parked at y = -5000, and Landed waits for its return.
    // The BoneChain is off while the new motion starts and must be on again within three seconds.
    PlayLua(R"(
        local avatar, body = Knight(nil, "blue.prefab")
        Loaded(avatar)
        local chain = body.transformSkeleton:GetComponent(Engine.BoneChain)
        Act(body, {"idle", "run", "surplus"})
        Same(body.transformSkeleton.localPosition.y, -5000)
        Landed(body)
        local animator = body.transformSkeleton:GetComponent(Engine.Animator)
        Same(animator:GetInteger("step"), 2)
        Same(Effects(avatar), "idle eff_Low")
        Wait(0.3)
        assert(body:GetBone("Bip001 L Thigh").localEulerAngles.x > 20)
        body:PlayAnim("motion_2")
        Same(animator.currentClip.name, "knight_run")
        Same(Effects(avatar), "run eff_Low")
        assert(not chain.enabled)
        Wait(3)
        assert(chain.enabled)

        Act(body, {"unknown", "run"})
        Landed(body)
        Same(animator:GetInteger("step"), 1)
        Same(animator.currentClip.name, "knight_run")
        Same(Effects(avatar), "run eff_Low")
        body:PlayAnim("motion_2")
        Same(Effects(avatar), "")
        avatar:Clear())");
    ExpectEverythingGivenBack();
}

// A text file is no controller, so there is nothing to play. The skeleton is parked at -5000 all
// the same as soon as the names are set, and the failed load must still bring it back.
TEST_F(EntityAvatar, ASkeletonWithoutAControllerComesBack) {
    PlayLua(R"(
        local avatar, body = Knight()
        Loaded(avatar)
        body.animatorControllerAssetName = "Notes.txt"
        body.ationNames = {"idle"}
        Same(body.transformSkeleton.localPosition.y, -5000)
        Landed(body))",
            10);
}

// Unloading after 0 to 30 frames hits the clip loading at 31 different moments. A clip that
// arrives late, or a PlayAnim call on the part, must not wake the pooled skeleton or give it a
// controller again.
TEST_F(EntityAvatar, AnUnloadedSkeletonIsLeftAloneWhateverItsClipsWereDoing) {
    // ationNames is emptied before the skeleton is asked for again, so that each round starts
    // without clips. Getting the same skeleton back shows that it did come from the pool. The
    // child count of 4 would reveal a piece lost or left over.
    PlayLua(R"(
        local avatar, body = Knight(nil, "blue.prefab")
        Loaded(avatar)
        local skeleton = body.transformSkeleton
        for frames = 0, 30 do
            Act(body, {"idle", "run"})
            for _ = 1, frames do coroutine.yield() end
            body.skeletonAsset = nil
            Wait(0.2)
            body:PlayAnim("motion_2")
            assert(not skeleton.sceneObject.activeSelf and not skeleton:GetComponent(Engine.Animator).controller)
            Same(avatar.transform.childCount, 4)
            body.ationNames = nil
            body.skeletonAsset = "knight_skl.prefab"
            Same(body.transformSkeleton, skeleton)
        end
        avatar:Clear())");
    ExpectEverythingGivenBack();
}

// Under quality 5 the owner's type decides: type 0 shows the three glows, type 1 the low one, type
// 3 low and mid. The list returns to type 0 at its end to prove that hidden effects come back.
TEST_F(EntityAvatar, BoneEffectsFollowTheQualityAndTheKindOfOwner) {
    // The avatar's own change to Low leaves the glows as they are, while the global level 3 takes
    // the high one away. Showing effects again after hiding them must restore the same set. A
    // custom quality of 0 removes the effect root altogether.
    PlayLua(R"(
        Quality.SetQuality(5)
        local avatar, body = Knight()
        Act(body, {})
        Until(function() return body.boneEffRoot and body.isAnimComplete end)
        Same(body:GetBone("Bip001 R Hand"):Find("Bip001 R Hand_boneeff").childCount, 3)
        assert(body.transformSkeleton:Find("Tail_boneeff/streak").sceneObject.activeSelf)
        local all = "glow_high, glow_low, glow_mid"
        for _, case in ipairs{{0, all}, {1, "glow_low"}, {3, "glow_low, glow_mid"}, {0, all}} do
            avatar.entityType = case[1]
            Host.QualityCtrlUtilty.AvatarEffectQualityCtrl(avatar, body.boneEffRoot.sceneObject, true)
            Same(Effects(avatar), case[2])
        end
        avatar:BoneEffectQualityChange(XAvatar.BoneEffQuality.Low)
        Same(Effects(avatar), all)
        avatar:SetEffectVisible(false)
        Same(Effects(avatar), "")
        avatar:SetEffectVisible(true)
        Same(Effects(avatar), all)
        Quality.SetQuality(3)
        Same(Effects(avatar), "glow_low, glow_mid")
        Quality.SetCustomQuality("GLOBAL_BONE_EFFECT_QUALITY", 0)
        assert(not body.boneEffRoot))");
}

// Four events times two reactions make eight cases. Each listener pulls the avatar away while the
// avatar's own code is still running, so that code must check what is left once the call returns.
TEST_F(EntityAvatar, SurvivesListenersThatClearOrDestroyIt) {
    // onPreSkeletionChange needs a skeleton to replace, hence the extra load. The wait of 0.2
    // gives a load still on its way the chance to attach something to the cleared avatar. A
    // destroyed avatar has no children to count.
    PlayLua(R"(
        for _, event in ipairs{"onSkeletonChange", "onMeshChange", "onEffectChange", "onPreSkeletionChange"} do
            for _, destroys in ipairs{false, true} do
                local avatar, heard = NewAvatar(), false
                avatar[event] = function()
                    heard = true
                    if destroys then avatar.sceneObject:DestroyImmediate() else avatar:Clear() end
                end
                local body = avatar:AddPart(1, "knight_skl.prefab", "red.prefab", 0, "")
                if event == "onPreSkeletionChange" then
                    Loaded(avatar)
                    body.skeletonAsset = "squire_skl.prefab"
                end
                Until(function() return heard end)
                Wait(0.2)
                if not destroys then Same(avatar.transform.childCount, 0) end
            end
        end)");
    ExpectEverythingGivenBack();
}

// The listener asks for blue.prefab while the result for that same name is being handed out. The
// new request must neither get lost nor disturb the list of those waiting: both avatars have to
// finish.
TEST_F(EntityAvatar, AListenerMayAskForTheMeshThatIsJustArriving) {
    PlayLua(R"(
        local first, second = NewAvatar(), NewAvatar()
        first.onMeshChange = function() second:AddPart(1, nil, "blue.prefab", 0, "") end
        first:AddPart(1, nil, "blue.prefab", 0, "")
        Loaded(first)
        Loaded(second))",
            10);
}

// The seed is fixed, so a failing sequence can be run again. A yield in every second round lets
// two changes meet within one frame.
TEST_F(EntityAvatar, AThousandRoundsOfChangesLeaveNothingBehind) {
    // The brackets around the last Knight() cut its results to the avatar; without them the body
    // would become a fifth entry. A cleared avatar has no part 1, so it is dressed again before
    // its change. Every hundredth round clears the avatar and dresses it afresh, and no green
    // hair, grey shader, parked skeleton or old bone may remain from pooled pieces.
    PlayLua(R"(
        math.randomseed(11)
        local function Pick(list) return list[math.random(#list)] end
        local avatars = {Knight(), Knight(), Knight(), (Knight())}
        local changes = {
            function(avatar) Knight(avatar, Pick{"red.prefab", "blue.prefab"}) end,
            function(avatar, body) body.skeletonAsset = Pick{"knight_skl.prefab", "squire_skl.prefab", ""} end,
            function(avatar, body) body.meshAsset = Pick{"red.prefab", "blue.prefab", ""} end,
            function(avatar, body) Act(body, Pick{{"idle"}, {"run", "idle"}}) end,
            function(avatar, body) body:PlayAnim(Pick{"motion_1", "motion_2"}) end,
            function(avatar) avatar:SetEffectVisible(math.random(3) > 1) end,
            function(avatar) avatar:SetGrey(math.random(2) == 1) end,
            function(avatar) avatar:GetPart(2):ChangeHairColor("00FF00") end,
            function(avatar) avatar.sceneObject:SetActive(math.random(3) > 1) end,
            function(avatar) avatar:Clear() end,
            function() Host.GopManager.Instance:ClearAll() end}
        for round = 1, 1000 do
            local avatar = Pick(avatars)
            Pick(changes)(avatar, avatar:GetPart(1) or select(2, Knight(avatar)))
            if round % 2 == 0 then coroutine.yield() end
            if round % 100 == 0 then
                avatar.sceneObject:SetActive(true)
                avatar:Clear()
                Same(avatar.transform.childCount, 0)
                avatar:SetGrey(false)
                local _, body = Knight(avatar, "blue.prefab")
                Loaded(avatar)
                Same(Shown(avatar), "body_blue face hair sword_tpose")
                Same(Effects(avatar), "")
                Same(Material(body).shader.name, "X_Shader/C_Charactar/PBR/Standard")
                assert(Material(avatar:GetPart(2)).color ~= Color(0, 1, 0, 1))
                Same(body.transformSkeleton.localPosition.y, 0)
                Same(avatar:GetPart(2).skinnedMeshRenderer.bones[1], body:GetBone("Bip001 Head"))
            end
        end
        for _, avatar in ipairs(avatars) do avatar.sceneObject:Destroy() end)");
    // Loads may still be running when the four avatars are destroyed, and these have to be given
    // back too.
    ExpectEverythingGivenBack();
}

} // namespace
