/*
 * Builds the files that the scene-entity avatar loads out of the shared test art, and the Lua
 * helpers that assemble and watch such avatars. EntityAvatarSources returns a map from path to
 * file text. WithEntityAvatars hands it to WithAvatars, whose constructor publishes it and defines
 * the common helpers, and then adds its own on top. The Lua helpers name some of these files, so a
 * renamed prefab or controller must be changed there too.
 */
#pragma once

#include "tests/avatar/AvatarFixture.h"

namespace Testing {

/// The test character's art, dressed up as the skeletons, meshes, clips and effects of the scene-entity avatar.
inline PackedContent::Sources EntityAvatarSources() {
    PackedContent::Sources files;
    // One call writes two files: "braid" with the art "hair" gives braid/braid_bones.asset and
    // braid/braid.prefab, which shows hair.mesh with hair.mat. The bones are pasted in as JSON, so
    // they come with their quotes.
    const auto addMesh = [&](const std::string& name, const char* art, const char* bones) {
        files[name + "/" + name + "_bones.asset"] =
            fmt::format(R"({{"$type": "XAvatarBoneData", "rootBoneName": "Bip001", "boneNames": [{}]}})", bones);
        files[name + "/" + name + ".prefab"] = fmt::format(
            R"({{"components": {{"XAvatarSkinned": {{"xAvatarBoneData": "{0}_bones.asset"}}}},
                 "children": [{{"name": "skin", "components": {{"SkinnedMeshRenderer": {{
                     "sharedMesh": "{1}.mesh", "sharedMaterials": ["{1}.mat"]}}}}}}]}})",
            name, art);
    };
    const char* trunk = R"("Bip001 Spine", "Bip001 L Thigh", "Bip001 R Thigh")";
    addMesh("red", "body_red", trunk);
    addMesh("blue", "body_blue", trunk);
    // Tail is not among the trunk's bones, and the null stands for an entry without a name.
    addMesh("braid", "hair", R"("Bip001 Head", "Tail", null)");
    addMesh("head", "face", R"("Bip001 Head")");
    files["knight/knight_skl.prefab"] = files["squire/squire_skl.prefab"] =
        R"({"template": "hero_tpose.prefab", "components": {"BoneChain": {}}})";
    files["blade/blade.prefab"] = R"({"children": [{"template": "sword_tpose.prefab"}]})";

    files["slots/motion_1.anim"] = files["slots/motion_2.anim"] = R"({"bones": {}})";
    files["slots/steps.controller"] = R"({"parameters": {"step": "int"}, "states": {
        "motion_1": {"clip": "motion_1.anim", "loop": true}, "motion_2": {"clip": "motion_2.anim", "loop": true}}})";
    for (const std::string action : {"idle", "run", "surplus"}) {
        // The left thigh turns to 60 at 0.5 and is back at 0 at 1, so the clip ends as it starts.
        files[action + "/knight_" + action + ".anim"] =
            R"({"bones": {"Bip001/Bip001 L Thigh": {"rotation": [[0, 0, 0, 0], [0.5, 60, 0, 0], [1, 0, 0, 0]]}}})";
        files[action + "effect/knight_tpose_BoneEffs_" + action + ".prefab"] = fmt::format(
            R"({{"children": [{{"name": "Bip001 L Hand_boneeff", "children": [
                   {{"name": "fx {0} eff_Low"}}, {{"name": "fx {0} eff_High"}}]}}]}})",
            action);
    }
    // The glow comes in three variants on the right hand. The streak lacks the "fx " prefix, so
    // Effects doesn't list it.
    files["redeffect/red_BoneEffs.prefab"] = R"({"children": [
        {"name": "Bip001 R Hand_boneeff", "children": [
            {"name": "fx glow_low"}, {"name": "fx glow_mid"}, {"name": "fx glow_high"}]},
        {"name": "Tail_boneeff", "children": [{"name": "streak", "components": {"TrailRenderer": {}}}]}]})";
    return files;
}

template <class Fixture> class WithEntityAvatars : public WithAvatars<Fixture> {
protected:
    WithEntityAvatars() : WithAvatars<Fixture>(EntityAvatarSources()) {
        // XAvatar is set anew here, and NewAvatar reads that global when called, so it now creates
        // Host.XAvatar. Until yields once before its first check. Loaded compares what a part has
        // finished loading with what it asks for now, so a change of assets in between is waited
        // for too. In Effects a name without the prefix gives nil and adds nothing.
        this->RunLua(R"(
            XAvatar, Quality = Host.XAvatar, Host.QualityManager
            function Until(condition) repeat coroutine.yield() until condition() end
            function Loaded(avatar)
                Until(function()
                    for _, part in pairs(avatar.avatarParts) do
                        if part.doneMeshPath ~= part.meshAsset or part.doneSkeletonPath ~= part.skeletonAsset then
                            return false
                        end
                    end
                    return true
                end)
            end
            function Knight(avatar, mesh)
                avatar = avatar or NewAvatar()
                local body = avatar:AddPart(1, "knight_skl.prefab", mesh or "red.prefab", 0, "")
                avatar:AddPart(2, nil, "braid.prefab", 1, "")
                avatar:AddPart(3, "blade.prefab", nil, 1, "Bip001 R Hand")
                avatar:AddPart(4, nil, "head.prefab", 1, "")
                return avatar, body
            end
            function Act(part, actions)
                part.animatorControllerAssetName = "steps.controller"
                part.ationNames = actions
            end
            function Landed(part)
                Until(function() return part.transformSkeleton and part.transformSkeleton.localPosition.y == 0 end)
            end
            -- The effect objects that are shown, as one text.
            function Effects(avatar)
                local names = {}
                for _, node in ipairs(avatar:GetComponentsInChildren(Engine.Transform)) do
                    names[#names + 1] = node.name:match('^fx (.*)')
                end
                table.sort(names)
                return table.concat(names, ", ")
            end
            function Material(part) return part.skinnedMeshRenderer.sharedMaterial end)");
    }
};

} // namespace Testing
