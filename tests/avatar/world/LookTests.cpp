// The looks of the world avatar, as pixels.

#include "tests/avatar/AvatarFixture.h"
#include "tests/avatar/Pictures.h"

using namespace Engine;
using Testing::DifferingPixels;
using Testing::SaveContactSheet;

namespace {

constexpr int kWidth = 160;
// An orthographic size is half the view's height, so 1.1 shows 2.2 units over these 220 pixels.
// Change one without the other and the scale moves, and with it the pixel limits in the tests and
// the point sampled on the chest.
constexpr int kHeight = 220;

/// The camera sees the character from the front, at 100 pixels to the unit.
class AvatarLooks : public Testing::WithAvatars<Testing::RenderFixture> {
protected:
    // The script leaves its helpers as Lua globals. They look up `avatar` and `body` when called,
    // not when defined, so they act on whichever hero Shoot made last and must not be called
    // before it.
    AvatarLooks() {
        RunLua(fmt::format("Engine.Screen.SetResolution({}, {})", kWidth, kHeight));
        // The camera stands at z = 5 and is turned by 180 degrees to look back at the origin, so
        // the wall at z = 1 lies in between. The wall becomes a child of the avatar so that it
        // goes when Shoot destroys that avatar, and cannot stand in the next picture.
        RunLua(R"(
            function Place(json) return Engine.Templates.FromJson(json):Instantiate() end
            camera = Place([[{"position": [0, 1, 5], "rotation": [0, 180, 0], "components": {"Camera": {
                "orthographic": true, "orthographicSize": 1.1, "clearFlags": "SolidColor",
                "backgroundColor": "#305040"}}}]])
            Place('{"rotation": [35, 160, 0], "components": {"Light": {"intensity": 0.7}}}')
            function Reshade(name)
                for _, slot in ipairs{"body", "hair", "face", "hand"} do
                    body[slot .. "SkinnedMeshRenderer"].material.shader =
                        Host.XShader.GetShader("X_Shader/C_Charactar/" .. name)
                end
            end
            function Wall()
                local wall = Place([[{"position": [0, 0.6, 1], "scale": [2, 1, 0.1], "components": {
                    "MeshFilter": {"sharedMesh": "Cube.mesh"}, "MeshRenderer": {"sharedMaterials": ["Default.mat"]}}}]])
                wall:GetComponent(Engine.MeshRenderer).material.renderQueue = 1900
                wall.transform.parent = avatar.transform
            end
            function Wear(skin) body.bodyAssetName = skin; Settle(avatar) end
            function Rewear()
                avatar.avatarType = XAvatar.AvatarType.UI
                Wear("body_blue.prefab")
                avatar:SetAvatarPartFadeIn(0)
            end)");
    }

    /// A new hero after that script.
    Picture Shoot(const std::string& script) {
        // The old hero goes first, so that two never share a picture; the `if` covers the first
        // shot, when the global is still nil. The script is appended to the same chunk, so a Wait
        // in it delays the Step and the picture below.
        PlayLua("if avatar then avatar:Clear(); avatar.sceneObject:Destroy() end; avatar, body = Hero(); " + script);
        Step();
        return Testing::ScreenPicture();
    }
};

TEST_F(AvatarLooks, EachDiffersFromAllOthers) {
    // The empty script is the plain hero, so every other look must also differ from no change at
    // all. Timed effects are caught on the way: a fade of 0.4 is shot after 0.2.
    const std::vector<std::string> looks = {
        "",
        "avatar:Material_SetMulityColors(Color.green, Color.cyan, Color.yellow)",
        "avatar:Material_SetHairColor(Color.yellow)",
        "avatar:Material_SetHitRim(Color.white, 0.5)",
        "avatar:Material_SetFade(0, 0.4); Wait(0.2)",
        "avatar:Material_SetSaturation(0)",
        "avatar:Material_SetDissolve(1, 0.4); Wait(0.2)",
        "avatar:Material_SetFrozen(0, 2, 0.4, true); Wait(0.2)",
        "avatar:Material_SetParalysis(true)",
        "avatar:Material_SetInvisible(true)",
        "avatar:Material_SetShining(true, Color.yellow, 1.5, Color.cyan, 0.5)",
        "avatar:Material_SetLightDir(0, 90, 0)",
        "avatar.useLightCameraDir = true; avatar:Quality_OnMaterialQualityChange()",
        "avatar.materialQuality = XAvatar.MaterialQuality.Low",
        "avatar.hairMaterialQuality = XAvatar.MaterialQuality.Low",
        "Wear('body_fur.prefab')",
        "Wear('body_fur.prefab'); avatar.furMaterialQuality = XAvatar.MaterialQuality.Low",
        "Reshade('Grey')",
        "Wall(); Reshade('PBR/StandardXray')",
        "Wall(); Reshade('GreyXray')",
        "Rewear(); Wait(0.24)"};
    std::vector<Picture> shots;
    for (const std::string& look : looks) shots.push_back(Shoot(look));
    SaveContactSheet("avatar-looks", shots);

    // With j below i each pair is compared once and no picture with itself: 21 looks make 210
    // pairs. The limit of 40 is about a thousandth of the 35200 pixels.
    for (size_t i = 0; i < shots.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            EXPECT_GT(DifferingPixels(shots[i], shots[j]), 40) << looks[i] << " against " << looks[j];
}

TEST_F(AvatarLooks, LeaveNoTraceOnceOver) {
    const Picture plain = Shoot("");
    const Color32 chest = plain.At(kWidth / 2, 110);
    // This keeps the exact comparisons below from passing on empty pictures. The background
    // #305040 has red 48 and blue 64, so a shot without the character fails here.
    EXPECT_GT(chest.r, chest.b + 80);
    // Each script starts an effect and then ends it or waits it out, as with a hit rim of 0.1
    // followed by a wait of 0.1. The hero is new each time, so not one pixel may differ from the
    // plain shot.
    for (const char* script :
         {"avatar:Material_SetHitRim(Color.white, 0.1); Wait(0.1)", "avatar:Material_SetFade(1, 0.1); Wait(0.2)",
          "avatar:Material_SetMulityColors(Color.green, Color.green, Color.green); avatar:Material_ClearHairColor()",
          "avatar:Material_SetFrozen(0, 2, 0, true); avatar:Material_SetFrozen(0, 2, 0, false)",
          "avatar:Material_SetParalysis(true); avatar:Material_SetParalysis(false)",
          "Rewear(); Wait(0.2); avatar:Clear(); Dress(avatar); Settle(avatar)"})
        EXPECT_EQ(DifferingPixels(plain, Shoot(script)), 0) << script;

    // A cross-fade's depth offset stays, and moves the lines where the skins meet by a pixel.
    const Picture changedBack = Shoot("Rewear(); Wear('body_red.prefab'); avatar:SetAvatarPartFadeIn(0); Wait(0.6)");
    EXPECT_LT(DifferingPixels(plain, changedBack), 40);
}

TEST_F(AvatarLooks, CastsAShadowByItsQuality) {
    // The camera now looks straight down from a height of 5, and its mask holds the one layer that
    // the plane is put on. Layers.Find gives a layer's number, and the shift turns it into the
    // mask's bit.
    RunLua(R"(
        camera.transform.position, camera.transform.eulerAngles = Vector3(0, 5, 0), Vector3(90, 0, 0)
        camera:GetComponent(Engine.Camera).cullingMask = 1 << Engine.Layers.Find("ShadowsReceive")
        Place([[{"layer": "ShadowsReceive", "components": {"MeshFilter": {"sharedMesh": "Plane.mesh"},
                 "MeshRenderer": {"sharedMaterials": ["Default.mat"]}}}]])
        Host.XProjShadow.scene.centerTransform = camera.transform)");
    const Picture bare = Shoot("");
    // The scripts appended to this one withdraw a shadow that has already been on for 0.1, so a
    // difference of zero means it was taken away, not that it had yet to appear.
    const std::string cast = "avatar.shadowQuality = XAvatar.ShadowQuality.High; Wait(0.1); ";
    EXPECT_GT(DifferingPixels(bare, Shoot(cast)), 500);
    EXPECT_EQ(DifferingPixels(bare, Shoot(cast + "avatar:SetPartShadowVisible(body, true); avatar.shadowQuality = 2")),
              0);
    EXPECT_EQ(DifferingPixels(bare, Shoot(cast + "body.assetName = ''; Hero()")), 0);
}

} // namespace
