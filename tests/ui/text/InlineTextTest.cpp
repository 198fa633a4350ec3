/*
 * Checks how inline texts turn tokens between ampersands into emoji and links, how the emoji are
 * drawn, and where clicks go. A text rewrites its tokens when it is assigned, looking tags up in
 * the atlases that the manager has indexed. The emoji are not in the text's own mesh: one graphic
 * for each atlas gathers those of both texts into a single mesh. The tests therefore read the
 * rewritten text at once, but let frames pass before they count vertices.
 */
#include "engine/ui/canvas/RectGeometry.h"
#include "tests/support/InterfaceFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

/// A panel whose manager draws a static atlas 1 and an animated atlas 2, with two inline texts.
class InlineTexts : public InterfaceFixture {
public:
    // The atlases are assigned before Initialize, because the manager indexes the sprites of the
    // atlases it finds then. Each atlas has two groups tagged "smile", of size 24 and 48, to show
    // which one wins, and a group without sprites to show that such a tag is not an emoji.
    InlineTexts() {
        Show(
            R"({"rect": {"size": [800, 400]}, "components": {"XInlineManager": {"_spriteGraphics": ["Static", "Animated"]}},
            "children": [{"name": "Static", "components": {"SpriteGraphic": {}}},
                         {"name": "Animated", "components": {"SpriteGraphic": {"_cellAmount": 4, "_speed": 8}}},
                         {"name": "One", "rect": {"size": [600, 60]}, "components": {"XInlineText": {"fontSize": 24}}},
                         {"name": "Two", "rect": {"size": [600, 60], "position": [0, -100]},
                          "components": {"XInlineText": {"fontSize": 24}}}]})");
        RunLua(R"lua(
            local EmojiText = XGUI.EmojiText
            manager = root:GetComponent(EmojiText.XInlineManager)
            static = root:Find("Static"):GetComponent(EmojiText.SpriteGraphic)
            animated = root:Find("Animated"):GetComponent(EmojiText.SpriteGraphic)
            one = root:Find("One"):GetComponent(EmojiText.XInlineText)
            two = root:Find("Two"):GetComponent(EmojiText.XInlineText)
            local function atlas(id, isStatic)
                return Engine.Templates.AssetFromSource("atlas.asset", string.format([=[{"$type": "SpriteAsset", "Id": %d,
                    "IsStatic": %s, "maxUVX": 0.5, "ListSpriteGroup": [
                    {"Tag": "smile", "Size": 24, "Width": 1, "ListSpriteInfor": [{"Uv": [[0, 1], [0.1, 1], [0.1, 0], [0, 0]]}]},
                    {"Tag": "smile", "Size": 48, "ListSpriteInfor": [{"Uv": [[0, 1], [1, 1], [1, 0], [0, 0]]}]},
                    {"Tag": "empty", "ListSpriteInfor": []}]}]=], id, isStatic))
            end
            static.m_spriteAsset = atlas(1, "true")
            animated.m_spriteAsset = atlas(2, "false")
            manager:Initialize())lua");
    }
};

TEST_F(InlineTexts, TokensBecomePlaceholdersAndColouredLinks) {
    // Spaces of the input become U+00A0, while those inside the generated quad tag stay plain. A
    // token stays as written when its tag is unknown, its atlas id does not exist or its group has
    // no sprites. In the last case the fourth field, z, is dropped.
    RunLua(R"lua(
        for input, output in pairs({
            ["hi &smile#1& &Sword#42#ff0000&"] = "hi\u{A0}<quad size=24 width=1 />\u{A0}<color=#ff0000>Sword</color>",
            ["&frown#1& &smile#9& &empty#1&"] = "&frown#1&\u{A0}&smile#9&\u{A0}&empty#1&",
            ["a b"] = "a\u{A0}b",
            ["&smile#2&&x#y#0f0#z&"] = "<quad size=24 width=1 /><color=#0f0>x</color>",
        }) do
            one.text = input
            assert(one.text == output, input .. " reads " .. one.text)
        end
        assert(manager.IndexSpriteInfo[1].smile.Size == 24, "the first group of a tag wins"))lua");
}

TEST_F(InlineTexts, OneGraphicDrawsTheEmojiOfEveryTextOfItsAtlas) {
    // Both texts use smile#1, so the static graphic holds 2 * 4 = 8 vertices and the animated one
    // 4. The long text needs 16300 * 4 = 65200 vertices before its emoji gets a quad. The fields
    // of a SpriteGraphic must be set before its material is first read, since later changes would
    // not reach that material; the helper makes a fresh graphic each time for this reason.
    PlayLua(R"lua(
        one.text = "hi &smile#1&"
        two.text = "&smile#1& and &smile#2&"
        wait(2)
        assert(static.mesh.vertexCount == 8 and animated.mesh.vertexCount == 4, static.mesh.vertexCount)
        local rebuilt = Engine.Graphic.rebuildCount
        wait(2)
        assert(Engine.Graphic.rebuildCount == rebuilt, "an unchanged panel builds nothing")
        two.text = ""
        wait(2)
        assert(static.mesh.vertexCount == 4 and animated.mesh.vertexCount == 0, "an emptied text takes its emoji away")
        one.text = ""
        wait(2)
        assert(static.mesh.vertexCount == 0)
        -- An emoji beyond what one mesh can hold has no place to be drawn at.
        one.text = string.rep("a", 16300) .. "&smile#1&"
        wait(2)
        assert(static.mesh.vertexCount == 0, "an emoji without a quad is not drawn")
        -- A material takes the atlas and the fields that its graphic has when it is first asked for.
        local function material(atlas)
            local graphic = Engine.SceneObject("Atlas"):AddComponent(XGUI.EmojiText.SpriteGraphic)
            graphic.m_spriteAsset, graphic._cellAmount, graphic._speed = atlas, 4, 8
            return graphic.material
        end
        assert(not material(static.m_spriteAsset):IsKeywordEnabled("EMOJI_ANIMATION"))
        local animation = material(animated.m_spriteAsset)
        assert(animation:IsKeywordEnabled("EMOJI_ANIMATION") and animation:GetFloat("_CellAmount") == 4)
        assert(animation:GetFloat("_Speed") == 8 and animation:GetFloat("_MaxUVX") == 0.5)
        manager:OnDestroy()
        root.sceneObject:DestroyImmediate())lua");
}

TEST_F(InlineTexts, ClicksOnALinkReportItAndItsUnderlineTakesItsColour) {
    // The underline quad is appended after the letters, so the last four vertices give its place
    // and colour. A point 4 right and 6 up from its first corner falls on the word Sword, and one
    // 40 to the left falls before the link. Both points are globals because the C++ side reads
    // them after the script has ended.
    PlayLua(R"lua(
        clicked = {}
        one.OnHrefClick:Add(function(id, name) clicked[#clicked + 1] = id .. "=" .. name end)
        one.text = "hi &smile#1& &Sword#42#ff0000& &Shield#svrItem@7&"
        wait(2)
        local mesh = one.mesh
        -- Only the red link is underlined, by the last quad.
        local corner = mesh:GetVertex(mesh.vertexCount - 4)
        assert(corner.color.r == 255 and corner.color.g == 0 and mesh:GetVertex(mesh.vertexCount - 1).color.r == 255)
        target = one.transform:TransformPoint(Engine.Vector3(corner.position.x + 4, corner.position.y + 6, 0))
        beside = one.transform:TransformPoint(Engine.Vector3(corner.position.x - 40, corner.position.y + 6, 0)))lua");
    Tap(RectGeometry::WorldToScreenPoint(nullptr, Eval<Vector3>("target")));
    Tap(RectGeometry::WorldToScreenPoint(nullptr, Eval<Vector3>("beside")));
    // One entry shows both that the link passes its id and name, and that the tap beside it
    // reported nothing.
    EXPECT_EQ(Eval<std::string>("table.concat(clicked, ' ')"), "42=Sword");
}

// The button spans 800 by 400, so both texts at y 100 and y -100 lie over it and differ only in
// _isPassEvent.
TEST_F(InlineTexts, AClickBesideTheLinksGoesToWhatLiesBeneathOnlyWhenAsked) {
    const Ref<Transform> behind = Build(R"({"rect": {"size": [800, 400]}, "components": {"Image": {}, "Button": {}}})");
    const Ref<Transform> keeping = Build(R"({"rect": {"size": [600, 60], "position": [0, 100]},
        "components": {"XInlineText": {"text": "no links here"}}})");
    const Ref<Transform> passing = Build(R"({"rect": {"size": [600, 60], "position": [0, -100]},
        "components": {"XInlineText": {"text": "no links here", "_isPassEvent": true}}})");
    // Build returns the panel to C++ only, so the script needs it as a global to reach the button.
    SetGlobal("behind", behind);
    RunLua(R"lua(
        pressed = 0
        behind:GetComponent(Engine.Button).onClick:Add(function() pressed = pressed + 1 end))lua");
    Step();
    // The count is never reset, so the text that keeps its clicks has to be tapped first: the 1 at
    // the end can then come only from the second tap.
    Tap(keeping);
    EXPECT_EQ(Eval<int>("pressed"), 0) << "the text keeps its clicks";
    Tap(passing);
    EXPECT_EQ(Eval<int>("pressed"), 1);
}

} // namespace
