// The materials of the scene-entity avatar, as values and as pixels.

#include "tests/avatar/Pictures.h"
#include "tests/avatar/entity/EntityAvatarFixture.h"

#include <gmock/gmock.h>

using Testing::DifferingPixels;

namespace {

using EntityMaterials = Testing::WithEntityAvatars<Testing::EngineFixture>;
using EntityLooks = Testing::WithEntityAvatars<Testing::RenderFixture>;

// Each case holds the level, isUI, materialAutoQuality and the expected keyword. Level 3 gives
// HIGH for a UI avatar but MIDDLE with automatic quality, and with neither flag even level 5 gives
// LOW.
TEST_F(EntityMaterials, QualityKeywordsFollowTheLevel) {
    // Keyword joins the names of the keywords that are on, so one left over from the case before
    // would show up as, say, "LOWHIGH". The model at the end has no avatar: its own component must
    // apply level 2, left by the last case, and then follow the custom setting.
    PlayLua(R"(
        local function Keyword(material)
            local on = ""
            for _, name in ipairs{"LOW", "MIDDLE", "HIGH"} do
                if material:IsKeywordEnabled("_QUALITY_" .. name) then on = on .. name end
            end
            return on
        end
        local avatar, body = Knight()
        Loaded(avatar)
        for _, case in ipairs{{1, true, false, "MIDDLE"}, {3, true, false, "HIGH"}, {5, false, false, "LOW"},
                              {4, false, true, "HIGH"}, {3, false, true, "MIDDLE"}, {2, false, true, "LOW"}} do
            avatar.isUI, avatar.materialAutoQuality = case[2], case[3]
            Quality.SetQuality(case[1])
            Same(Keyword(Material(body)), case[4])
        end

        local model = Engine.Templates.FromJson([[{"template": "red.prefab",
            "components": {"XAvatarPartMaterialQuality": {"materialAutoQuality": true}}}]]):Instantiate()
        local renderer = model:GetComponentInChildren(Engine.SkinnedMeshRenderer)
        Wait(0.1)
        Same(Keyword(renderer.sharedMaterial), "LOW")
        Quality.SetCustomQuality("GLOBAL_AVATAR_QUALITY", 3)
        Same(Keyword(renderer.sharedMaterial), "MIDDLE"))");
}

// Grey replaces the shader's name and Xray is added behind it, which gives "GreyXray" and not a
// longer chain. Xray also lowers the body's queue from 2000 to 1999. The blade gets no Xray and
// still reads Grey after SetGrey(false). By the end, with an unknown replacement shader, both
// parts must be back on the standard one.
TEST_F(EntityMaterials, ShaderNamesNeverStackAndXrayReachesOnlyTheBody) {
    PlayLua(R"(
        local avatar, body = Knight()
        Loaded(avatar)
        local function Look(part)
            return Material(part).shader.name:match('Charactar/(.*)') .. " " .. Material(part).renderQueue
        end
        local blade = avatar:GetPart(3)
        avatar:SetGrey(true); avatar:SetXray(true)
        Same(Look(body) .. ", " .. Look(blade), "GreyXray 1999, Grey 2000")
        avatar:SetGrey(false)
        Same(Look(body) .. ", " .. Look(blade), "PBR/StandardXray 1999, Grey 2000")
        avatar:SetXray(false)
        avatar:SetReplacementShader("No such shader", {})
        Same(Look(body) .. ", " .. Look(blade), "PBR/Standard 2000, PBR/Standard 2000"))");
}

// Colours are written as ARGB: 0xFF00FF00 for the baldric arrives in the G channel as (0, 1, 0,
// 1), and 0xFFFFFF00 makes the hair yellow. A colour of 0 switches _MULTICOLOR off for the body
// without touching the hair. Channel 3 does not exist and must raise an error.
TEST_F(EntityMaterials, DyesReachTheirChannelsAndTheLastHairMaterialWins) {
    // The last two hair requests overlap. The fur material is overtaken at once and must not be
    // put on, even if its load is the one that ends last.
    PlayLua(R"(
        local avatar, body = Knight()
        Loaded(avatar)
        local hair, dyer = avatar:GetPart(2), avatar:AddComponent(Host.MotifyColor)
        dyer.materialComponentDictionary[1] = body.xMaterialComponent
        dyer.materialComponentDictionary[2] = hair.xMaterialComponent
        dyer.avatarColor = {clothesColor = 0xFFFF0000, baldricColor = 0xFF00FF00, metalColor = 0xFF0000FF,
                            hairColor = 0xFFFFFF00}
        Same(Material(body):GetColor("_MultiColorG"), Color(0, 1, 0, 1))
        Same(Material(hair).color, Color(1, 1, 0, 1))
        body.xMaterialComponent:UpdateMaterialColor(1, 0)
        assert(not Material(body):IsKeywordEnabled("_MULTICOLOR") and Material(hair):IsKeywordEnabled("_MULTICOLOR"))
        assert(not pcall(function() body.xMaterialComponent:UpdateMaterialColor(3, 1) end))

        hair.xMaterialComponent:ChangeHairMaterial("face.mat")
        Until(function() return Material(hair).name == "face" end)
        hair.xMaterialComponent:ChangeHairMaterial("body_fur.mat")
        hair.xMaterialComponent:ChangeHairMaterial("face.mat")
        braid = hair)");
    // Both requests have to be over before the look at the name, or a late fur material would go
    // unnoticed.
    FinishLoads();
    EXPECT_EQ(Eval<std::string>("Material(braid).name"), "face");
}

// The body's colour must survive a change of skeleton on the same avatar, but it must not travel
// with the mesh through the pool. The second avatar gets the very same mesh and has to find it
// white, with _MULTICOLOR off.
TEST_F(EntityMaterials, ColoursStayWithTheirOwnerAndNotWithThePooledMesh) {
    // The fur material is still loading when the first avatar is cleared. plainHair and second are
    // globals, since the second script compares them once that load is over.
    PlayLua(R"(
        local first, body = Knight()
        Loaded(first)
        local mesh, hair = body.transformMesh, first:GetPart(2)
        plainHair = Material(hair).color
        hair:ChangeHairColor("00FF00")
        body.xMaterialComponent:UpdateMaterialColor(0, 0xFFFF0000)
        hair.xMaterialComponent:ChangeHairMaterial("face.mat")
        Until(function() return Material(hair).name == "face" end)
        body.skeletonAsset = "squire_skl.prefab"
        Loaded(first)
        assert(Material(body):IsKeywordEnabled("_MULTICOLOR"))
        hair.xMaterialComponent:ChangeHairMaterial("body_fur.mat")
        first:Clear()

        second, body = Knight()
        Same(body.transformMesh, mesh)
        assert(not Material(body):IsKeywordEnabled("_MULTICOLOR"))
        Same(Material(body):GetColor("_MultiColorR"), Color.white))");
    // The fur material has to arrive before the comparison, as it could otherwise still land on
    // the hair now worn by the second avatar.
    FinishLoads();
    RunLua(R"(
        Same(Worn(second:GetPart(2).skinnedMeshRenderer), "hair")
        Same(Material(second:GetPart(2)).color, plainHair))");
}

// A renderer that brings its own material must get exactly that one back, whatever was loaded in
// between.
TEST_F(EntityMaterials, ALentMaterialGoesBack) {
    RunLua(R"(
        renderer = Engine.SceneObject("Model"):AddComponent(Engine.SkinnedMeshRenderer)
        renderer.sharedMaterial = Engine.Material.defaultLit
        lent = Host.XAvatarPartMaterial(renderer.sceneObject)
        lent:Load("face.mat"))");
    FinishLoads();
    // ClearAll follows while hair.mat is still loading. That late result must neither replace the
    // returned material nor keep a reference.
    RunLua(R"(Same(renderer.sharedMaterial.name, "face"); lent:Load("hair.mat"); lent:ClearAll())");
    FinishLoads();
    RunLua("Same(renderer.sharedMaterial, Engine.Material.defaultLit)");
    EXPECT_THAT(OutstandingReferences(), testing::IsEmpty());
}

// Looks are compared with each other and not with stored pictures, so a look that has no effect is
// caught because it equals the plain one.
TEST_F(EntityLooks, EachDiffersFromAllOthers) {
    // The wall stands at z = 1, between the camera at z = 5 and the origin. Its queue of 1900 puts
    // it into the depth buffer before materials at 1999 and 2000 are drawn, which Xray needs to
    // show a hidden body.
    RunLua(R"(
        Engine.Screen.SetResolution(160, 220)
        function Place(json) return Engine.Templates.FromJson(json):Instantiate() end
        Place([[{"position": [0, 1, 5], "rotation": [0, 180, 0], "components": {"Camera": {
            "orthographic": true, "orthographicSize": 1.1, "clearFlags": "SolidColor", "backgroundColor": "#305040"}}}]])
        Place('{"rotation": [35, 160, 0], "components": {"Light": {"intensity": 0.7}}}')
        wall = Place([[{"position": [0, 0.6, 1], "scale": [2, 1, 0.1], "components": {
            "MeshFilter": {"sharedMesh": "Cube.mesh"}, "MeshRenderer": {"sharedMaterials": ["Default.mat"]}}}]])
        wall:GetComponent(Engine.MeshRenderer).material.renderQueue = 1900)");
    // The empty look is the plain avatar. The wall also appears without Xray, as otherwise the
    // Xray pictures might differ merely because of the wall.
    const std::vector<std::string> looks = {"",
                                            "avatar:SetGrey(true)",
                                            "wall:SetActive(true); avatar:SetXray(true)",
                                            "wall:SetActive(true); avatar:SetXray(true); avatar:SetGrey(true)",
                                            "wall:SetActive(true)",
                                            "avatar:SetCustomLight(true, Vector3(1, 0, 0), Color.cyan)",
                                            "avatar.materialAutoQuality = true; body:MaterialQualityUpdate()",
                                            "avatar.isUI = true; body:MaterialQualityUpdate()",
                                            "avatar:GetPart(2):ChangeHairColor('FFFF00')",
                                            "body.xMaterialComponent:UpdateMaterialColor(0, 0xFF40FF40)",
                                            "Act(body, {'run'}); Landed(body); Wait(0.5)"};
    std::vector<Engine::Picture> shots;
    for (const std::string& look : looks) {
        // The old avatar is cleared and the pools are emptied, so that no look inherits a material
        // from the one before. The first pass has no avatar yet. The wall is hidden again before a
        // look may ask for it.
        PlayLua("if avatar then avatar:Clear(); Host.GopManager.Instance:ClearAll() end; wall:SetActive(false); "
                "avatar, body = Knight(nil, 'blue.prefab'); Loaded(avatar); " +
                look);
        // The change shows on the screen after another frame has been drawn.
        Step();
        shots.push_back(Testing::ScreenPicture());
    }
    Testing::SaveContactSheet("entity-avatar-looks", shots);

    for (size_t i = 0; i < shots.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            EXPECT_GT(DifferingPixels(shots[i], shots[j]), 40) << looks[i] << " against " << looks[j];
}

} // namespace
