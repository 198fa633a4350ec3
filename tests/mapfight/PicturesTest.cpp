// What a map fight looks like: fighters assembled from parts, their looks, a follower and a jump.

#include "tests/avatar/Pictures.h"
#include "tests/mapfight/MapFightFixture.h"

namespace {

/// A lit floor of that size centred at (0, 0.5, z), drawn at 640 x 360. Scripts get `place(json)`.
class FightPictures : public Testing::WithMapFight<Testing::WithFightersOnScreen> {
protected:
    // Makes the floor twice over, as a collider on the "Floor" layer and as a visible cube. Both
    // take the same centre and size, so what the picture shows matches what the physics sees.
    // Being 1 high around y = 0.5, the floor has its top at y = 1, the height at which the scripts
    // of the first two pictures place their fighters.
    void Stage(float z, float width, float depth) {
        AddBox("Floor", {0, 0.5f, z}, {width, 1, depth});
        // Doubled braces come out of the formatter as single ones, which the JSON needs, while
        // {0}, {1} and {2} take z, width and depth. The second template uses a Lua long string
        // because it spans lines. The function place is global, so the test scripts that run later
        // can call it.
        RunLua(fmt::format(R"(
            Engine.Screen.SetResolution(640, 360)
            function place(json) return Engine.Templates.FromJson(json):Instantiate() end
            place('{{"rotation": [30, 60, 0], "components": {{"Light": {{"intensity": 0.9}}}}}}')
            place([[{{"position": [0, 0.5, {0}], "scale": [{1}, 1, {2}], "components": {{
                "MeshFilter": {{"sharedMesh": "Cube.mesh"}}, "MeshRenderer": {{"sharedMaterials": ["Default.mat"]}}}}}}]]))",
                           z, width, depth));
    }
    // Saves the picture under the given name and compares it with nothing, so a changed look does
    // not fail the test by itself. The step comes before the screen is read.
    void Shoot(std::string_view name) {
        Step();
        const Engine::Picture shot = Testing::ScreenPicture();
        Engine::Files::WriteBytes(Testing::SaveScreenshot(name), shot.EncodePng());
    }
};

TEST_F(FightPictures, FightersStandOnALitFloorInTheirLooksWithAFollowerAndAJump) {
    // Has to come before the script, which calls place. Centred at z = 6 with a depth of 24, the
    // floor reaches from z = -6 to 18 and so lies under both the row at z = 4 and the jumper at z
    // = 10.
    Stage(6, 24, 24);
    // The wall spans x from -2.3 to -0.7 and y from 0.6 to 1.8 at z = 2.6, between the camera and
    // the legs of the x-ray fighter, so that look has something in front of it. The helper fighter
    // returns once four callbacks have counted the parts in, so the looks are set on complete
    // bodies. The turn by 180 degrees faces them towards the camera. The link's ends lie at y = 1
    // and its corners at y = 6, so y > 2.5 proves that the jumper is placed on the curve and not
    // on the straight line.
    PlayLua(R"(
        local wall = place([[{"position": [-1.5, 1.2, 2.6], "scale": [1.6, 1.2, 0.1], "components": {
            "MeshFilter": {"sharedMesh": "Cube.mesh"}, "MeshRenderer": {"sharedMaterials": ["Default.mat"]}}}]])
        wall:GetComponent(Engine.MeshRenderer).material.renderQueue = 1900
        local eye = Engine.Camera.main.transform
        eye.position = Vector3(0, 4.5, -6)
        eye:LookAt(Vector3(0, 2, 6))

        local function fighter(x, z)
            local e = entity(3)
            e:SetPosition(x, 1, z, false)
            e:SetRotationV(0, 180, 0, false)
            local avatar, parts = e.avatarAgent, 0
            local function placed() parts = parts + 1 end
            avatar:LoadPartAsyncLua(1, "knight_skl.prefab", "red.prefab", 0, "", placed)
            avatar:LoadPartAsyncLua(2, "", "braid.prefab", 1, "", placed)
            avatar:LoadPartAsyncLua(4, "", "head.prefab", 1, "", placed)
            avatar:LoadPartAsyncLua(3, "blade.prefab", "", 1, "Bip001 R Hand", placed)
            await(function() return parts == 4 end)
            frames(2)
            return e, avatar
        end
        fighter(-4.5, 4)
        local _, xray = fighter(-1.5, 4)
        xray.isXray = true
        local _, yinYang = fighter(1.5, 4)
        yinYang:SetYinYang(true)
        local _, follower = fighter(4.5, 4)
        follower:FllowBone(3, 1, "Bip001 Head", 120, 1.4)

        local link = Engine.SceneObject("Leap"):AddComponent(Host.AutoJumpLinks)
        local function point(x, y, z) local t = Engine.SceneObject("p").transform; t.position = Vector3(x, y, z); return t end
        link.start, link["end"], link.configCode = point(-4, 1, 10), point(4, 1, 10), 21
        link.corners:Add(point(-2, 6, 10)); link.corners:Add(point(2, 6, 10))
        frames(1)
        local jumper = fighter(0, 10)
        local x, y, z = Scene.MapftingAssets.instance:BezierTime(21, 0.3, 1)
        jumper:SetPosition(x, y, z, false)
        assert(y > 2.5, y)
        frames(20))");
    Shoot("map-fight");
}

// Five fighters stand three units apart from x = -6 to 6, the first left plain for comparison. The
// flight runs between the two outermost, and the beam joins the second to the fourth.
TEST_F(FightPictures, HitEffectsAtThreeLevelsAFlightALinkAndTheBodyLooks) {
    Stage(6, 24, 24);
    // The wait includes reflectiveAgent because the flash goes through that agent's renderer. The
    // flash material is put on before PlayHitWither and takes over the old main texture, so the
    // body keeps its colours. The dissolve gets time to advance before the rest is built. Quality
    // is a global setting, so each effect finishes loading before the next level is set; otherwise
    // one could load under another's level. The children of glow_fx sit at separate offsets, which
    // makes differences between the levels visible. Level 5 stays in force for the flight and the
    // beam.
    PlayLua(R"(
        local eye = Engine.Camera.main.transform
        eye.position = Vector3(0, 4.5, -6)
        eye:LookAt(Vector3(0, 2, 6))

        local function fighter(x, z)
            local e = entity(3)
            e:SetPosition(x, 1, z, false)
            e:SetRotationV(0, 180, 0, false)
            local placed = false
            e.avatarAgent:LoadPartAsyncLua(1, "knight_skl.prefab", "red.prefab", 0, "", function() placed = true end)
            await(function() return placed and e.reflectiveAgent end)
            return e
        end
        local plain, flashed = fighter(-6, 4), fighter(-3, 4)
        local dissolving, stone, ghost = fighter(0, 4), fighter(3, 4), fighter(6, 4)

        -- A white flash on a flashing body.
        local renderer = flashed.reflectiveAgent.renderer
        local body = Engine.Material(Host.XShader.GetShader("X_Shader/C_Charactar/Flash"))
        body:SetTexture("_MainTex", renderer.sharedMaterial:GetTexture("_MainTex"))
        renderer.sharedMaterial = body
        flashed.reflectiveAgent:PlayHitWither(0.8, 100)
        stone.stoneAgent:IntoStoneState("Custom_StoneEffect")
        ghost.ghostEyeAgent:PlayGhostEye()
        dissolving.deadDissolveAgent:PlayDissovle(Engine.Color(1, 0, 0, 1))
        await(function() return dissolving.deadDissolveAgent.autoTime > 0.15 end)

        -- The same hit effect at the levels 1, 3 and 5.
        for i, level in ipairs({1, 3, 5}) do
            Host.QualityManager.SetQuality(level, true, false)
            local fx = Fight.AloneEffect()
            fx.belongType = 0
            fx:LoadRes("glow_fx.prefab", nil)
            await(function() return fx.isDone end)
            fx.sceneObject:SetActive(true)
            fx:SetPosition(-4 + i * 2, 4.2, 6, false)
        end

        -- A flight between two fighters, and a beam stretched between two others.
        local keyed = Fight.MapftingEffectsAssets.instance
        keyed:PlayBezierMove("glow_fx.prefab", plain.HeadBarTransfrom, ghost.HeadBarTransfrom, 2, 100, nil)
        keyed:PlayLinkEffect("beam_fx.prefab", flashed.HeadBarTransfrom, stone.HeadBarTransfrom, 1, 1, -1, false)
        frames(25))");
    Shoot("map-fight-effects");
}

TEST_F(FightPictures, DamageNumbersLeaveInEightDirectionsAndHeadBarsStandAtThreeDistances) {
    // The floor is longer here, from z = -10 to 50, because the farthest fighter stands near z =
    // 29.
    Stage(20, 40, 60);
    // The head anchor sits 3.5 above the entity's origin, so subtracting 3.5 brings the anchor,
    // and not the feet, to the height of the camera's line of sight. The shifts of -1.5, 0 and 1.5
    // in x keep the bars from covering one another. Under the canvas scale of 0.01, a bar 200 wide
    // measures 2 units. The text template loads in the background, so the script asks for copies
    // until one arrives and destroys that probe. The eight numbers are then created without a wait
    // between them and have the same age in the picture; 111 to 888 tell the directions apart.
    PlayLua(R"(
        local camera = Engine.Camera.main
        camera.transform.position = Vector3(0, 4, -6)
        camera.transform:LookAt(Vector3(0, 3, 10))

        -- Head bars over fighters 5, 20 and 35 units from the camera.
        local bars = place([[{"name": "bars", "rect": {"size": [10, 10]}, "scale": 0.01,
                              "components": {"Canvas": {"renderMode": "World"}}}]])
        local fighters = {}
        for i, distance in ipairs({5, 20, 35}) do
            local e = entity(3, "f" .. i)
            local anchorAt = camera.transform.position + camera.transform.forward * distance
            e:SetPosition(anchorAt.x + (i - 2) * 1.5, anchorAt.y - 3.5, anchorAt.z, false)
            e.avatarAgent:LoadPartAsyncLua(1, "knight_skl.prefab", "red.prefab", 0, "", nil)
            fighters[i] = e
            local bar = place([[{"name": "bar", "rect": {"size": [200, 24]},
                "components": {"RUdar.Scene.EntityHead": {"progress_img": "Fill", "progress_tween_img": "Trail",
                                                          "progress_hit_img": "Fill/Marker"},
                               "Image": {"color": "#202020"}},
                "children": [{"name": "Trail", "rect": {"size": [200, 24]},
                              "components": {"Image": {"type": "Filled", "color": "#F0C040"}}},
                             {"name": "Fill", "rect": {"size": [200, 24]},
                              "components": {"Image": {"type": "Filled", "color": "#D03030"}},
                              "children": [{"name": "Marker", "rect": {"anchor": [0, 0.5], "size": [6, 30]},
                                            "components": {"Image": {"color": "#FFFFFF"}}}]}]}]])
            bar.transform:SetParent(bars.transform, false)
            local head = bar:GetComponent(Scene.EntityHead)
            head.SceneCamera = camera
            head:SetTarget(e.HeadBarTransfrom)
            head:SetValue(0.3 * i, true)
        end

        -- Damage numbers from the nearest fighter, one in each direction.
        local desk = Scene.MapftingAssets.instance
        desk:PreLoadFightText("ft_damage.prefab")
        await(function()
            local copy = desk:GetFtTextObj("ft_damage.prefab")
            if copy then copy:Destroy() end
            return copy
        end)
        local texts = place([[{"name": "fight_texts", "rect": {"stretch": [0, 0, 0, 0]},
            "components": {"Canvas": {}, "Ft_HUDTextManager": {}},
            "children": [{"name": "damage", "rect": {"stretch": [0, 0, 0, 0]},
                          "components": {"Ft_HUDText": {"nName": "damage", "fontTemplateName": "ft_damage.prefab",
                                                        "floatSpeed": 60, "yAcceleration": 1}}}]}]])
        frames(1)
        for direction = 1, 8 do
            Host.Ft_HUDTextManager.instance:Create("damage", tostring(direction * 111), "f2", 1, direction, "")
        end
        frames(60))");
    Shoot("map-fight-texts");
}

} // namespace
