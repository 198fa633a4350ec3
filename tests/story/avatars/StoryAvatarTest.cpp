/*
 * Lua scripts run against an engine scene check how a story's avatar is assembled, recoloured, lit
 * and stepped through its talks. Parts reach the avatar in two ways: GetPart records asset names
 * that StartChangePart loads before calling back, while ChangePart on the control's clip takes
 * templates that are already loaded. StartPlayableDirector then builds and plays, so the scripts
 * look at GetAvatarPart after that call. Copies in the story are compared with the loaded
 * templates, which must come through unchanged.
 */
#include "tests/story/StoryFixture.h"

namespace {

/// The small story, with helpers for it.
class StoryAvatar : public Testing::StoryFixture {
protected:
    // The test framework builds a new fixture for each test, so the helpers are run again each
    // time, after the base has been given its content.
    StoryAvatar() : WithStory(Testing::StoryContent()) { RunLua(Testing::kStoryHelpers); }
};

// Follows a part from its asset name to the bound renderers. The request for type 9 leaves the
// list at one entry, so a caller can't count on each GetPart call adding a part. Type 4, the
// sword, is asked for by no call here and still has to be present once the director starts.
TEST_F(StoryAvatar, TheLoadedPartsAssembleWithSkinsWeaponAndBoneEffect) {
    // The callback only sets a flag, and the script waits for it because the loads may finish in a
    // later frame. An effect child named after a bone plus "_boneeff" is moved under that bone, as
    // with the head. The tail effect stays under the effect copy and is switched off. Two frames
    // pass before the sword's position is compared, since its constraint has to be evaluated
    // first. Stop followed by Play must leave the number of copies as it was, which shows that a
    // restart reuses them.
    PlayLua(R"(
        local story, control, director = open(load("StoryAvatar.prefab"))
        control:GetPart(0, "rival_tpose.prefab", "body_red.prefab", "face.prefab", "hair.prefab", -1, "",
                        "player_BoneEffs.prefab")
        control:GetPart(9, "wings_tpose.prefab", "", "", "", 0, "", "")
        assert(#control.parts == 1)
        assert(Host.XStoryAvatarControlBase.PartInfo == Host.XSInterface.PartInfo)
        assert(getmetatable(control.parts[1]) == getmetatable(Host.XStoryAvatarControlBase.PartInfo()))
        local loaded = false
        control:StartChangePart(function() loaded = true end)
        await(function() return loaded end)
        control:StartPlayableDirector()

        local body = control:GetAvatarPart(0)
        assert(body.transform.name == "rival_tpose [Timeline]", body.transform.name)
        assert(body.transform.parent == story.transform:Find("Player"))
        assert(body.bodySkinnedMeshRenderer.sharedMesh.name:find("body_red", 1, true))
        assert(body.hairSkinnedMeshRenderer.sharedMesh.name:find("hair", 1, true))
        assert(body.faceSkinnedMeshRenderer.sharedMesh.name:find("face", 1, true))
        assert(#body.hairSkinnedMeshRenderer.bones == 1 and body.hairSkinnedMeshRenderer.bones[1] == body:GetBone("Bip001 Head"))
        local sword = control:GetAvatarPart(4)
        assert(sword.transform.parent.name == "RWeapon" and sword.parentConstraint.isActive)
        assert(sword.parentConstraint:GetSource(0).transform == body:GetBone("Bip001 R Hand"))
        local glow = body:GetBone("Bip001 Head"):Find("Bip001 Head_boneeff")
        assert(glow and glow.sceneObject.activeInHierarchy)
        near(glow.localPosition.y, 0.45)
        assert(not story.transform:Find("Player/player_BoneEffs [Timeline]/Tail_boneeff").sceneObject.activeSelf)

        frames(2)
        near(sword.transform.position.x, body:GetBone("Bip001 R Hand").position.x)
        local made = copies(story)
        director:Stop()
        director:Play()
        assert(copies(story) == made and control:GetAvatarPart(0).transform.sceneObject.activeInHierarchy)
    )");
}

// Changes the skeleton back and forth while the story plays. The five changes end on the second
// skeleton, so one body may be showing and not two. Renderers must follow the skeleton in use: the
// hair's bone has to be the head of the new body, not of the hidden one.
TEST_F(StoryAvatar, ChangingPartsWhilePlayingReusesCopiesAndLeavesTheSharedTemplatesAlone) {
    // Templates are shared by whoever loads them, so hiding and moving is done on copies. The four
    // activeSelf checks would fail if a replaced part were hidden through its template, and the
    // child count of 2 would drop if effect children were taken from the template itself. Opening
    // the same story again must give its own starting skeleton and body skin, with a playable
    // asset separate from that of the destroyed story.
    PlayLua(R"(
        local template = load("StoryAvatar.prefab")
        local a, b, hair = load("rival_tpose.prefab"), load("hero_tpose.prefab"), load("hair.prefab")
        local story, control, director = open(template)
        control:StartPlayableDirector()
        local clip = control.controlClip
        for _, change in ipairs{{sklTemplate = a}, {sklTemplate = b}, {hairTemplate = hair}, {sklTemplate = a},
                                {sklTemplate = b}} do
            clip:ChangePart(part(0, change))
        end
        local body = control:GetAvatarPart(0)
        assert(body.transform.name == "hero_tpose [Timeline]", body.transform.name)
        assert(shown(story, "rival_tpose [Timeline]") + shown(story, "hero_tpose [Timeline]") == 1)
        assert(a.activeSelf and b.activeSelf and hair.activeSelf and load("body_blue.prefab").activeSelf)
        assert(body.bodySkinnedMeshRenderer.transform.parent == body.transform)
        assert(body.hairSkinnedMeshRenderer.bones[1] == body.transform:Find("Bip001/Bip001 Spine/Bip001 Neck/Bip001 Head"))

        local effects = load("player_BoneEffs.prefab")
        clip:ChangePart(part(0, {boneEffectTemplate = effects}))
        assert(effects.transform.childCount == 2)
        assert(body:GetBone("Bip001 Head"):Find("Bip001 Head_boneeff").sceneObject.activeInHierarchy)

        story:Destroy()
        frames(2)
        local again, againControl, againDirector = open(template)
        againControl:StartPlayableDirector()
        assert(againControl:GetAvatarPart(0).transform.name == "hero_tpose [Timeline]")
        assert(againControl:GetAvatarPart(0).bodySkinnedMeshRenderer.sharedMesh.name:find("body_blue", 1, true))
        assert(againDirector.playableAsset ~= director.playableAsset)
    )");
}

// Runs the same change twice on one control. After each run the part no longer holds
// assetTemplate, while the clip's part still has the skeleton template, so the second run starts
// from a part whose template is already cleared and must load it anew.
TEST_F(StoryAvatar, TheReducedDirectorGivesEachLoadedTemplateBackOnce) {
    PlayLua(R"(
        local story = load("StoryAvatar.prefab"):Instantiate()
        local twin = story:AddComponent(Host.XTimelineAvatarSimpleControl)
        twin:GetPart(0, "rival_tpose.prefab", "", "", "", -1, "", "")
        for run = 1, 2 do
            local loaded = false
            twin:StartChangePart(function() loaded = true end)
            await(function() return loaded end)
            assert(twin.parts[1].assetTemplate == nil and twin.controlClip.parts[1].sklTemplate.name == "rival_tpose")
        end
    )");
}

// Colours arrive as packed numbers with alpha in the top byte: 0xFFFF0000 becomes (1, 0, 0, 1),
// and 0x80FF0000 has alpha 128 / 255, about 0.502. They are read back from the renderer's property
// block, while the _MULTICOLOR keyword is checked on its material.
TEST_F(StoryAvatar, ColoursAndLightReachTheRenderers) {
    // Light colour is multiplied by intensity and the intensity is kept in alpha: 0.5 at intensity
    // 2 gives (1, 1, 1, 2). A yaw of 90 degrees turns forward to +x, and the stored vector is its
    // opposite, so x is -1. The loop covers the body and the sword; the face is checked after it
    // because it is a separate renderer of the body part.
    PlayLua(R"(
        local story, control, director = open(load("StoryAvatar.prefab"))
        control:StartPlayableDirector()
        local body = control:GetAvatarPart(0)
        control:Skin_SetBodyColors(0xFFFF0000, 0xFF00FF00, 0xFF0000FF)
        local drawn = Engine.MaterialPropertyBlock()
        body.bodySkinnedMeshRenderer:GetPropertyBlock(drawn)
        assert(drawn:GetFloat("_MultiColorEnabled") == 1 and drawn:GetColor("_MultiColorR") == Engine.Color(1, 0, 0, 1))
        assert(drawn:GetColor("_MultiColorB") == Engine.Color(0, 0, 1, 1))
        assert(body.bodySkinnedMeshRenderer.materials[1]:IsKeywordEnabled("_MULTICOLOR"))
        control:Skin_DisableBodyColors()
        assert(not body.bodySkinnedMeshRenderer.materials[1]:IsKeywordEnabled("_MULTICOLOR"))

        control:Skin_SetHairColor(0x80FF0000)
        body.hairSkinnedMeshRenderer:GetPropertyBlock(drawn)
        local rep = drawn:GetColor("_RepColor")
        assert(rep.r == 1 and rep.g == 0 and rep.b == 0) near(rep.a, 0.502)

        control.controlClip.m_control.Avatar:Material_SetLightData(Vector3(0, 90, 0), 2, Engine.Color(0.5, 0.5, 0.5, 1))
        for _, type in ipairs{0, 4} do
            local renderer = control:GetAvatarPart(type).bodySkinnedMeshRenderer
            renderer:GetPropertyBlock(drawn)
            local direction = drawn:GetVector("_LightDir")
            near(direction.x, -1) near(direction.y, 0) near(direction.z, 0) near(direction.w, 1)
            assert(drawn:GetColor("_LightColor") == Engine.Color(1, 1, 1, 2) and drawn:GetFloat("_EnabledCustomLight") == 1)
        end
        body.faceSkinnedMeshRenderer:GetPropertyBlock(drawn)
        assert(drawn:GetColor("_LightColor") == Engine.Color(1, 1, 1, 2))
    )");
}

// Counts the director's stopped events to see when a talk change interrupts playback. Talk 0
// causes none, talk 2 causes one, and asking for talk 2 with the same career again adds no more.
// Groups are switched by muting tracks, so the checks read the muted flags of the tracks next to
// talk 2 as well as its own.
TEST_F(StoryAvatar, TalksSwitchGroupsAndASkipEndsTheStoryOnce) {
    // BreakTalk moves the time to the duration at once, but onPlayableFinish has not fired when it
    // returns; it comes within the next three frames. A second BreakTalk in that gap must neither
    // stop the director again nor lead to a second callback, so fired ends at 1. Lua lists count
    // from 1, so tracks[5] is the fifth track.
    PlayLua(R"(
        local story, control, director = open(load("StoryAvatar.prefab"))
        local stops = 0
        director.stopped:Add(function() stops = stops + 1 end)
        control:StartPlayableDirector()
        control:NextTalk(0, "")
        assert(stops == 0)
        control:NextTalk(2, "career_b")
        control:NextTalk(2, "career_b")
        assert(stops == 1 and director.state == Engine.PlayableDirector.State.Playing)
        local talk2 = director.playableAsset.tracks[5]
        local line2, careerA, careerB = talk2.children[1], talk2.children[2], talk2.children[3]
        assert(not line2.muted and careerA.children[1].muted and not careerB.children[1].muted)
        assert(director.playableAsset.tracks[4].children[1].muted and director.playableAsset.tracks[6].children[1].muted)
        frames(2)
        assert(story.transform:Find("Line").sceneObject.activeSelf)

        local fired = 0
        control.onPlayableFinish = function() fired = fired + 1 end
        control:BreakTalk("")
        assert(stops == 2 and not director.playableAsset.tracks[6].children[1].muted and line2.muted)
        assert(director.time == director.duration and control:isPlayFinish() and fired == 0)
        control:BreakTalk("")
        assert(stops == 2)
        frames(3)
        assert(fired == 1)
    )");
}

// The two references must be the very components on the story object, not equal copies.
TEST_F(StoryAvatar, ADyeFromContentReadsItsStoryReferencesAsTheDirectors) {
    // Reading NextTalk and SetOpenScale through the dye checks that the references come back with
    // the directors' own members, which a reference seen as a plainer type would lack.
    PlayLua(R"(
        local story, control = open(load("StoryDyed.prefab"))
        local dye = story:GetComponent(Host.MotifyColor)
        assert(dye.StorySimpleAvatar == control and dye.StoryAvatar == story:GetComponent(Host.XStoryAvatarChangeControl))
        assert(dye.StorySimpleAvatar.NextTalk and dye.StoryAvatar.SetOpenScale, "read as the directors")
    )");
}

} // namespace
