/*
 * Builds small interface trees from JSON, attaches effects that rewrite a graphic's mesh or
 * material, and checks the vertices and materials that come out. Each test shows a tree first,
 * because the Lua that follows reaches it through the global `root`. Vertices are current only
 * after SetVerticesDirty and Rebuild, so the scripts call these before reading a mesh. Globals set
 * in one script, such as `spans` and `gone`, stay visible to later scripts in the same test, while
 * Lua locals do not.
 */
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "tests/support/InterfaceFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

// The Lua helper `spans` walks the mesh four vertices at a time and reduces each quad to its
// lowest and highest coordinate on one axis. It forces a rebuild itself, so a property changed
// just before the call is already in the result.
class MeshEffects : public InterfaceFixture {
public:
    void SetUp() override {
        RunLua(R"(
            -- The x (or y) ranges of the mesh's quads, as "from..to" in vertex order.
            function spans(graphic, axis)
                graphic:SetVerticesDirty()
                graphic:Rebuild()
                local mesh, out = graphic.mesh, {}
                for i = 0, mesh.vertexCount - 1, 4 do
                    local a, b = math.huge, -math.huge
                    for k = i, i + 3 do
                        local v = mesh:GetVertex(k).position[axis or "x"]
                        a, b = math.min(a, v), math.max(b, v)
                    end
                    out[#out + 1] = string.format("%g..%g", a, b)
                end
                return table.concat(out, " ")
            end)");
    }
};

// A 100 wide image with a central pivot covers -50..50. Mirroring leaves two halves of 50, and an
// offset of 10 pushes each out by 5, giving -55..-5 and 5..55. "Down" has its pivot at the bottom,
// so its y range is 0..40: the upper half 20..40 is kept and its copy fills 0..20. The RawImage
// keeps its single whole quad, and so does an Image once its mirror is disabled.
TEST_F(MeshEffects, AMirrorKeepsOneHalfAndCopiesIt) {
    Show(R"({"children": [
        {"name": "Right", "rect": {"size": [100, 40]}, "components": {"Image": {}, "XMirrorImage": {"offset": 10}}},
        {"name": "Down", "rect": {"size": [100, 40], "pivot": [0, 0]},
         "components": {"Image": {}, "XMirrorImage": {"mirrorDirection": "Down"}}},
        {"name": "Plain", "rect": {"size": [100, 40]}, "components": {"RawImage": {}, "XMirrorImage": {}}}]})");
    RunLua(R"(
        local function graphic(name) return root:Find(name):GetComponent(Engine.Graphic) end
        assert(spans(graphic("Right")) == "-55..-5 5..55", spans(graphic("Right")))
        assert(spans(graphic("Down"), "y") == "20..40 0..20", spans(graphic("Down"), "y"))
        assert(spans(graphic("Plain")) == "-50..50")
        graphic("Right"):GetComponent(Host.XMirrorImage).enabled = false
        assert(spans(graphic("Right")) == "-50..50"))");
}

// Nine quads come column by column, three to a column, which is why each range repeats three times
// in the pattern. The right border still spans a full 10 units, 0..10, on the far side of the
// mirror line at 0. The pattern ends in a space because the copied half follows it. With
// fillCenter off the sliced mesh has 8 quads, and mirroring doubles them to 16.
TEST_F(MeshEffects, ASlicedMirrorKeepsTheRightBorderWhole) {
    // All four borders are 10 pixels, so the 30 pixel sprite splits into three equal bands each
    // way and the image really is drawn with nine quads.
    const auto sprite = New<Sprite>(New<Texture2D>(30, 30), Engine::Rect(0, 0, 30, 30), Vector2(0.5f, 0.5f), 100,
                                    Vector4(10, 10, 10, 10));
    SetGlobal("sprite", sprite);
    Show(R"({"rect": {"size": [100, 40]}, "components": {"Image": {"type": "Sliced"}, "XMirrorImage": {}}})");
    RunLua(R"(
        local image = root:GetComponent(Engine.Image)
        image.sprite = sprite
        local columns = spans(image)
        assert(columns:find("^%-50..%-40 %-50..%-40 %-50..%-40 %-40..0 %-40..0 %-40..0 0..10 0..10 0..10 "), columns)
        image.fillCenter = false
        assert(select(2, spans(image):gsub("%S+", "")) == 16, "another sliced mesh is mirrored as it is"))");
    // All three numbers lie within 24 to 35, the vertices of the third column when nine quads of
    // four are laid column by column. The check on 24 shows that not every vertex of that column
    // counts as a right border point.
    EXPECT_TRUE(Eval<bool>("Host.XMirrorImage.IsSlicedShrinkPoint(25) and Host.XMirrorImage.IsRightBordPoint(35) "
                           "and not Host.XMirrorImage.IsRightBordPoint(24)"));
}

// Only objects with a graphic receive the effect: "Gap" is passed over, yet its child "Deep" is
// still reached. All effects share one "Axis" object, placed beside the root and not inside it.
// Title sits at y 50, so an axis at 0 is -50 in its own space. Alpha falls linearly over the
// length of 60: 30 away gives 255 * (1 - 30/60), cut to 127, and 70 away gives 0. A vertex on the
// axis keeps its place and full alpha.
TEST_F(MeshEffects, AReflectionFadesBelowItsAxis) {
    Show(R"({"name": "Panel", "rect": {"size": [300, 300]}, "children": [
        {"name": "Title", "rect": {"position": [0, 50], "size": [100, 40]}, "components": {"Image": {}},
         "children": [{"name": "Icon", "rect": {"size": [20, 20]}, "components": {"Image": {}}}]},
        {"name": "Gap", "children": [{"name": "Deep", "rect": {"size": [10, 10]}, "components": {"Image": {}}}]}]})");
    RunLua(R"(
        Host.ReflectionEffect.SetChildrenReflected(root, Engine.Vector3(0, 0, 0), 60)
        local function effect(name) return root:Find(name):GetComponent(Host.ReflectionEffect) end
        assert(effect("Title") and effect("Title/Icon") and effect("Gap/Deep") and not effect("Gap"))
        assert(effect("Title").axisTransform == effect("Gap/Deep").axisTransform)
        assert(effect("Title").axisTransform.name == "Axis" and root.parent:Find("Axis"))
        assert(effect("Title"):GetAxisPos().y == -50)

        local title = root:Find("Title"):GetComponent(Engine.Graphic)
        title:SetVerticesDirty()
        title:Rebuild()
        local mesh = title.mesh
        assert(mesh.vertexCount == 12)
        local near, far = mesh:GetVertex(6), mesh:GetVertex(7)
        -- The quad's bottom edge is at -20, 30 above the axis; its top at 20, 70 above.
        assert(near.position.y == -80 and near.color.a == 127, near.position.y .. " " .. near.color.a)
        assert(far.position.y == -120 and far.color.a == 0, far.position.y .. " " .. far.color.a)
        local at = effect("Title"):GetReflectVert(Engine.Vertex({position = Engine.Vector3(0, -50, 0)}))
        assert(at.color.a == 255 and at.position.y == -50))");
}

// The rotation speed picks the shader: 30 selects the rotating one and is handed on to the
// material, while the default selects the grey one. The second UV set carries the mask
// coordinates.
TEST_F(MeshEffects, AMaskIsSpreadOverTheFirstQuadOrTheWholeSprite) {
    const auto texture = New<Texture2D>(40, 20);
    // The sprite is the right half of a 40 pixel texture, so its u range is 0.5 to 1. That makes
    // (0.5, 0) the expected mask coordinate of the first corner, which a mask spread over the
    // whole texture would not give.
    SetGlobal("half", New<Sprite>(texture, Engine::Rect(20, 0, 20, 20), Vector2(0.5f, 0.5f)));
    Show(R"({"children": [{"name": "Still", "rect": {"size": [100, 100]}, "components": {"Image": {}, "XMask": {}}},
        {"name": "Turning", "rect": {"size": [100, 100]}, "components": {"Image": {"type": "Sliced"},
                                                                         "XMask": {"maskRotateSpeed": 30}}}]})");
    RunLua(R"(
        local still, turning = root:Find("Still"):GetComponent(Host.XMask), root:Find("Turning"):GetComponent(Host.XMask)
        assert(still.material.shader.name == "X_Shader/G_GUI/MaskGray" and still.graphic.material == still.material)
        assert(turning.material.shader.name == "X_Shader/G_GUI/MaskRotate")
        assert(turning.material:GetFloat("_RotateSpeed") == 30)

        still.sprite = half
        local image = still.graphic
        image:SetVerticesDirty() image:Rebuild()
        assert(image.mesh:GetVertex(0).uv1 == Engine.Vector2(0.5, 0) and image.mesh:GetVertex(2).uv1 == Engine.Vector2(1, 1))
        image = turning.graphic
        image.sprite = half
        image:Rebuild()
        local corner = image.mesh:GetVertex(image.mesh.vertexCount - 2)
        assert(corner.uv0.x == 1 and corner.uv1 == Engine.Vector2(1, 1), tostring(corner.uv1))
        root:Find("Still").sceneObject:Destroy()
        gone = still.material)");
    // A frame passes between the Destroy call and the check. The global `gone` still refers to the
    // material, so the check shows that the mask destroys its material along with itself, even
    // while a script holds on to it.
    Step();
    EXPECT_FALSE(Eval<bool>("Host.IsAlive(gone)"));
}

// The grey state is set before the mask exists, and the mask then replaces the graphic's material.
// Grey must therefore be carried over to the new material, where it shows as a saturation of 0.
TEST_F(MeshEffects, AGreyGraphicStaysGreyUnderItsMask) {
    Show(R"({"rect": {"size": [100, 100]}, "components": {"Image": {}}})");
    RunLua(R"(
        root:GetComponent(Engine.Graphic):SetGray(true, 0.5)
        local mask = root.sceneObject:AddComponent(Host.XMask))");
    // The new component gets a frame to set itself up before its material is read.
    Step();
    RunLua(R"(
        local mask = root:GetComponent(Host.XMask)
        assert(mask.graphic.material == mask.material and mask.material:GetFloat("_Saturation") == 0))");
}

} // namespace
