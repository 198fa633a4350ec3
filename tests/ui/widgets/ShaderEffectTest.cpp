/*
 * Checks two widgets that change how a graphic is drawn through a material of their own: a tween
 * whose material is shared by a named group, and a dissolve that swaps its material in and out.
 * The scripts write widget properties and read the values back from the material. The last test
 * works on a mesh directly, because the dissolve also passes the sprite's place in its texture to
 * the shader through the second set of vertex coordinates.
 */
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/graphics/MeshBuilder.h"
#include "tests/support/InterfaceFixture.h"
#include "ui/widgets/XDissovle.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Testing;

namespace {

class ShaderEffects : public InterfaceFixture {
public:
    ShaderEffects() {
        RunLua(R"(function seconds(s) for _ = 1, math.floor(s * 50 + 0.5) do coroutine.yield() end end)");
    }
};

// Widgets with the same group name get the same material, so a value written through one is seen
// by the others. A also hands it to its inactive child. Switching to Fade writes a move speed of 0
// over the 5 that was set before.
TEST_F(ShaderEffects, AGroupSharesOneMaterialThatComesBackWhenDestroyed) {
    Show(R"({"children": [
        {"name": "A", "rect": {}, "components": {"Image": {}, "XSimpleTween": {"groupName": "wave", "speedMove": 2}},
         "children": [{"name": "Inner", "active": false, "rect": {}, "components": {"Image": {}}}]},
        {"name": "B", "rect": {}, "components": {"Image": {}, "XSimpleTween": {"groupName": "wave", "includeChild": false}}},
        {"name": "Lone", "rect": {}, "components": {"Image": {}, "XSimpleTween": {}}}]})");
    // Without a group name there is no material to share, so the widget on Lone reports it.
    EXPECT_TRUE(TakeError("XSimpleTween on Lone: the group name is empty"));
    // Destroying the shared material must not leave the group name tied to a dead object. The new
    // widget gets its name only after it has been added, so InitMaterial is called to build the
    // material under that name.
    RunLua(R"(
        local a, b = root:Find("A"):GetComponent(XGUI.XSimpleTween), root:Find("B"):GetComponent(XGUI.XSimpleTween)
        local shared = a.graphic.material
        assert(shared and shared.name == "wave" and b.graphic.material == shared)
        assert(root:Find("A/Inner"):GetComponent(Engine.Graphic).material == shared, "inactive children too")
        assert(shared.shader.name == "X_Shader/G_GUI/SimpleTween")
        b.speedMove = 5
        assert(shared:GetFloat("_SpeedMove") == 5, "one writes for the whole group")
        a.tweenType = XGUI.XSimpleTween.TweenType.Fade
        assert(shared:GetFloat("_SpeedMove") == 0)
        a.offsetX, a.offsetY, a.frequency = 3, 4, 6
        assert(shared:GetFloat("_ArangeX") == 3 and shared:GetFloat("_ArangeY") == 4 and shared:GetFloat("_Frequency") == 6)
        shared:DestroyImmediate()

        local c = Engine.SceneObject("C")
        c.transform:SetParent(root)
        c:AddComponent(Engine.Image)
        local tween = c:AddComponent(XGUI.XSimpleTween)
        tween.GroupName = "wave"
        tween:InitMaterial()
        assert(tween.graphic.material and tween.graphic.material ~= shared, "the group's material is made again"))");
}

// Setting isOn to true again while it is already on restarts the run from zero. After 1.1 s of a 1
// s run the power must be exactly 1, so it is held at the end value. The widget keeps its material
// while off, and the edge colour still reaches it.
TEST_F(ShaderEffects, ADissolveRunsFromZeroEachTimeItIsSwitchedOn) {
    Show(R"({"rect": {}, "components": {"Image": {}, "XDissovle": {"duration": 1, "DissolveFactor1": 0.1}}})");
    PlayLua(R"(
        local dissolve, image = root:GetComponent(XGUI.XDissovle), root:GetComponent(Engine.Image)
        assert(image.material == image.defaultMaterial)
        dissolve.isOn = true
        local own = image.material
        assert(own and own.shader.name == "X_Shader/G_GUI/Dissovle")
        seconds(0.5)
        local half = own:GetFloat("_DissolvePower")
        assert(half > 0.3 and half < 0.9, half)
        dissolve.isOn = true
        coroutine.yield()
        assert(own:GetFloat("_DissolvePower") < 0.1, "it starts again")
        seconds(1.1)
        assert(own:GetFloat("_DissolvePower") == 1)
        dissolve.isOn = false
        assert(image.material == image.defaultMaterial, "the default material is back at once")
        dissolve.pEdgeColor = Engine.Color.red
        assert(own:GetColor("_EdgeColor").r == 1))");
}

// The rectangle is written to the first four vertices, one corner each, whatever the mesh holds
// beyond them.
TEST_F(ShaderEffects, TheNoiseRectangleReachesOnlyTheVerticesThereAre) {
    const auto effect =
        Show(R"({"rect": {}, "components": {"Image": {}, "XDissovle": {}}})")->GetComponent<XGUI::XDissovle>();
    const auto mesh = New<MeshBuilder>();
    for (int i = 0; i < 6; ++i) mesh->AddVertex(Vector3(), Color32::white(), Vector2(9, 9));
    // Vertex 0 gets a value other than zero first, otherwise the check for a zero rectangle would
    // pass even if nothing were written.
    mesh->SetVertex(0, [&] {
        Vertex v = mesh->GetVertex(0);
        v.uv1 = Vector2(7, 7);
        return v;
    }());
    effect->ModifyMesh(*mesh);
    EXPECT_EQ(mesh->GetVertex(0).uv1, Vector2(0, 0)) << "without a sprite the rectangle is zero";

    const auto texture = New<Texture2D>(64, 64);
    // A sprite at x 16, 32 wide and high, in a texture of 64 spans 16 / 64 = 0.25 to 48 / 64 =
    // 0.75 across and 0 to 0.5 upwards. The corners run from bottom left to top left, top right
    // and bottom right.
    effect->set_pSprite(New<Sprite>(texture, Rect(16, 0, 32, 32), Vector2(0.5f, 0.5f)));
    effect->ModifyMesh(*mesh);
    EXPECT_EQ(mesh->GetVertex(0).uv1, Vector2(0.25f, 0));
    EXPECT_EQ(mesh->GetVertex(1).uv1, Vector2(0.25f, 0.5f));
    EXPECT_EQ(mesh->GetVertex(2).uv1, Vector2(0.75f, 0.5f));
    EXPECT_EQ(mesh->GetVertex(3).uv1, Vector2(0.75f, 0));
    EXPECT_EQ(mesh->GetVertex(4).uv1, Vector2(0, 0)) << "a fifth vertex keeps what it had";

    // A mesh without vertices must pass through without an access to the four corners and without
    // gaining vertices.
    const auto empty = New<MeshBuilder>();
    effect->ModifyMesh(*empty);
    EXPECT_EQ(empty->vertexCount(), 0);
}

} // namespace
