/*
 * Prepares a fixture in which Lua tests can build and inspect avatars. The constructor publishes
 * the test character's art together with the sources that a derived fixture passes in, starts the
 * shader registry and waits for it, and then defines global Lua helpers. A derived fixture's own
 * scripts can therefore build on those globals.
 */
#pragma once

#include "engine/scene/SceneObject.h"
#include "render/XShader.h"
#include "tests/support/AssetFixture.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/TestCharacter.h"

namespace Testing {

/// The test character, the shader registry, and the helpers that the scripts of the avatars' tests share.
template <class Fixture> class WithAvatars : public WithLua<WithAssets<Fixture>> {
protected:
    explicit WithAvatars(PackedContent::Sources more = {}) {
        // These entries must join the map before it is moved into TestCharacter. They replace what
        // a derived fixture passes under the same path.
        more["odd/no_renderer.prefab"] = "{}";
        more["odd/Notes.txt"] = "no template";
        more["odd/boneless.prefab"] =
            R"({"components": {"SkinnedMeshRenderer": {"sharedMesh": "Cube.mesh"}}, "children": [{"name": "bones"}]})";
        this->UseAssets(TestCharacter(std::move(more)));
        Engine::SceneObject::Create("Shaders")->AddComponent<XShader>();
        this->StepUntil([] { return XShader::isInitSuccessful; });
        // Wait counts 50 frames to a second, so 0.5 gives 25; like Settle it yields and needs a
        // coroutine. Same raises its error at level 2, which points to the calling line. In Shown
        // a renderer without a mesh assigns nil and adds nothing, and sorting makes the text
        // independent of the renderers' order. The outer brackets in Worn drop the count that gsub
        // returns as a second value.
        this->RunLua(R"(
            Engine, XAvatar = Host.Engine, Host.BigWorld.XAvatar
            Color, Vector3 = Engine.Color, Engine.Vector3
            function Same(actual, expected)
                if actual ~= expected then error(("%s, expected %s"):format(actual, expected), 2) end
            end
            function Wait(seconds) for _ = 1, math.ceil(seconds * 50) do coroutine.yield() end end
            function Settle(avatar)
                repeat coroutine.yield() until not avatar.loadRoutine
                Same(avatar.waitLoadParts.Count, 0)
            end
            function NewAvatar() return Engine.SceneObject("Avatar"):AddComponent(XAvatar) end
            function Dress(avatar, skin)
                local body = avatar:AddPart(0)
                body.assetName, body.animationAssetName = "hero_tpose.prefab", "hero_oc.overrideController"
                body.bodyAssetName = skin or "body_red.prefab"
                body.hairAssetName, body.faceAssetName, body.handAssetName = "hair.prefab", "face.prefab", "hands.prefab"
                return body
            end
            function Attach(avatar, type, model, bone)
                local part = avatar:AddPart(type)
                part.parentPartType, part.parentBoneName, part.assetName = 0, bone, model
                return part
            end
            function Hero(skin)
                local avatar = NewAvatar()
                local body = Dress(avatar, skin)
                Settle(avatar)
                return avatar, body
            end
            -- The meshes that would be drawn, as one text.
            function Shown(avatar)
                local names = {}
                for _, renderer in ipairs(avatar:GetComponentsInChildren(Engine.SkinnedMeshRenderer)) do
                    names[#names + 1] = renderer.sharedMesh and renderer.sharedMesh.name
                end
                table.sort(names)
                return table.concat(names, " ")
            end
            function Worn(renderer)
                Same(#renderer.sharedMaterials, 1)
                return (renderer.sharedMaterial.name:gsub(" .Instance.", ""))
            end)");
    }
};

} // namespace Testing
