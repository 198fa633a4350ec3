/*
 * Renders the text widgets to a real screen picture and checks them by colour. The fixture sets up
 * a black backdrop and the interface manager; each test puts a panel on a manager layer, fills it
 * from Lua, runs some frames and counts pixels near a colour that only the wanted feature draws.
 * Atlases are painted in code with flat colours, so an emoji is known by its colour alone. The
 * thresholds are lower bounds, not exact counts, which leaves room for differences in how glyphs
 * are drawn.
 */
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectGeometry.h"
#include "tests/support/InterfaceFixture.h"
#include "tests/support/RenderFixture.h"
#include "ui/XGUIManager.h"
#include "ui/text/SpriteGraphic.h"
#include "ui/text/XInlineManager.h"

using namespace Engine;
using namespace Testing;

namespace {

/// Draws texts through the interface root over a black backdrop.
class TextPixels : public WithInterface<RenderFixture> {
public:
    // The shader asset is registered first, then the backdrop camera is made, and the manager is
    // initialised last. Two frames then pass before a test adds its panel.
    TextPixels() {
        UseAssets({{"builtin/Default-Texture.shader",
                    "@shader Default\n@vertex\nvoid main() {}\n@fragment\nvoid main() {}"}});
        SceneObject::Create("Shaders")->AddComponent<XShader>();
        const auto backdrop = SceneObject::Create("Backdrop")->AddComponent<Camera>();
        backdrop->clearFlags = CameraClearFlags::SolidColor;
        backdrop->backgroundColor = Color::black();
        // With no layer in its mask the camera draws no objects and only clears the screen to
        // black, the ground against which the colour counts are made.
        backdrop->cullingMask = 0;
        XGUIManager::Instance()->Initialize();
        Step(2);
    }

    // Publishes the new panel as the global root, which the Lua scripts of these tests start from,
    // and lets two frames pass so that it is laid out before they run.
    void ShowOnRoot(const std::string& json) {
        const Ref<Transform> layer = XGUIManager::Instance()->LuaInitLayer(0, "Main", 0)->transform();
        SetGlobal("root", Templates::FromJson(json)->Instantiate(layer)->transform());
        Step(2);
    }

    /// An atlas of one row of 16-pixel cells of these colours, with one emoji "face" on the first cell.
    static Ref<XGUI::EmojiText::SpriteAsset> Atlas(int id, std::vector<Color> cells, bool isStatic) {
        const auto texture = New<Texture2D>(16 * int(cells.size()), 16);
        // Integer division picks the cell: with four colours the texture is 64 wide, and column 35
        // falls in cell 35 / 16 = 2, the third colour.
        for (int x = 0; x < texture->width(); ++x)
            for (int y = 0; y < 16; ++y) texture->SetPixel(x, y, cells[size_t(x / 16)]);
        // Pixels set one by one reach the drawn texture only with Apply.
        texture->Apply();
        const auto atlas = New<XGUI::EmojiText::SpriteAsset>();
        atlas->Id = id;
        atlas->IsStatic = isStatic;
        atlas->TexSource = texture;
        // The emoji's corners go round from the top left and span one cell, so with four colours u
        // runs from 0 to 0.25. The later cells have no sprite of their own and show only when an
        // animated graphic steps along the row.
        const float cell = 1.0f / float(cells.size());
        atlas->ListSpriteGroup.push_back(
            {.Tag = "face", .ListSpriteInfor = {{.Uv = {{0, 1}, {cell, 1}, {cell, 0}, {0, 0}}}}});
        return atlas;
    }

    /// The screen point of the middle of the n-th quad that a graphic draws.
    static Vector2 QuadCentre(const Ref<Graphic>& graphic, int quad) {
        // Vertices come in fours, so quad n starts at n * 4, and the mean of its corners is its
        // centre in the graphic's own space. The graphic must have built its mesh already, so
        // callers run frames first.
        Vector3 sum;
        for (int k = 0; k < 4; ++k) sum = sum + graphic->mesh()->GetVertex(quad * 4 + k).position;
        const Vector3 world = graphic->transform()->TransformPoint(sum * 0.25f);
        return RectGeometry::WorldToScreenPoint(graphic->canvas()->eventCamera(), world);
    }

    /// How many pixels of the screen are near that colour.
    static int Count(Color32 colour) {
        // Takes a new picture on each call. The tolerance of 24 lets slight rounding through but
        // not half-covered edges: over black, half of 255 is about 127.
        const Picture screen = ScreenPicture();
        return int(std::ranges::count_if(screen.pixels, [&](Color32 pixel) { return Near(pixel, colour, 24); }));
    }
};

TEST_F(TextPixels, RichTextDrawsUnderlinesOutlinesGradientsAndCentredLines) {
    // The limit of 600 is wide enough to leave the line breaks to the newline tags, and the
    // position moves the panel left and up so that the centred lines have room.
    ShowOnRoot(R"({"rect": {"position": [-300, 200]}, "components": {"LRichText": {"maxLineWidth": 600,
        "alignType": "DESIGN_CENTER", "defaultLabSize": 40, "defaultLabColor": "#ffffff"}}})");
    // Each styled line has a colour of its own, so every count below points to one feature. The
    // outlined word is filled with yellow, so red can come only from its outline.
    RunLua(R"lua(
        root:GetComponent(XGUI.LRichText).text = table.concat({
            '<lab txt="Underlined link" size=48 color=#00ff00 isUnderLine=true data=link />',
            '<newline />plain white text<newline />',
            '<lab txt="outlined" size=56 color=#ffff00 isOutLine=true outLineColor=#ff0000 />',
            '<newline /><lab txt="GRADIENT" size=64 isGradient=true topColor=#0000ff bottomColor=#ff00ff />'}))lua");
    Step(3);
    SaveScreenshot("rich-text");
    EXPECT_GT(Count({0, 255, 0, 255}), 600) << "the green label and its underline";
    EXPECT_GT(Count({255, 0, 0, 255}), 200) << "the outline";
    // The two ends are added together because the letters pass from one colour to the other, and
    // neither end alone is sure to cover many pixels.
    EXPECT_GT(Count({0, 0, 255, 255}) + Count({255, 0, 255, 255}), 200) << "the gradient's ends";
}

TEST_F(TextPixels, InlineTextsShowEmojiAndUnderlinedLinksAndAnimatedEmojiStep) {
    using namespace XGUI::EmojiText;
    // ShowOnRoot is not used here because it runs frames straight away, while the atlases have to
    // be assigned and the manager initialised before the first frame.
    const Ref<Transform> layer = XGUIManager::Instance()->LuaInitLayer(0, "Main", 0)->transform();
    const Ref<Transform> panel = Templates::FromJson(R"({"rect": {"size": [900, 400]},
        "components": {"Image": {"color": "#202838"}, "XInlineManager": {"_spriteGraphics": ["Static", "Animated"]}},
        "children": [{"name": "Static", "components": {"SpriteGraphic": {}}},
                     {"name": "Animated", "components": {"SpriteGraphic": {"_cellAmount": 4, "_speed": 4}}},
                     {"name": "First", "rect": {"size": [520, 100], "position": [-100, 100]},
                      "components": {"XInlineText": {"fontSize": 40}}},
                     {"name": "Second", "rect": {"size": [520, 100], "position": [-100, -60]},
                      "components": {"XInlineText": {"fontSize": 40}}}]})")
                                     ->Instantiate(layer)
                                     ->transform();
    const auto staticAtlas = panel->Find("Static")->GetComponent<SpriteGraphic>();
    const auto animatedAtlas = panel->Find("Animated")->GetComponent<SpriteGraphic>();
    staticAtlas->m_spriteAsset = Atlas(1, {Color(1, 0, 1, 1)}, true);
    // Four clearly different cells make any step of the animation visible as a change of colour.
    // The static atlas has one magenta cell, which no cell here repeats.
    animatedAtlas->m_spriteAsset = Atlas(2, {Color::red(), Color::green(), Color::blue(), Color(1, 1, 0, 1)}, false);
    panel->GetComponent<XInlineManager>()->Initialize();
    SetGlobal("root", panel);
    // Both texts use both atlases, so each graphic holds two faces from different texts, and quad
    // 0 exists in either mesh. Only one link names a colour, ffaa00, which is the 255, 170, 0
    // counted at the end.
    RunLua(R"lua(
        root:Find("First"):GetComponent(XGUI.EmojiText.XInlineText).text =
            "Hello &face#1& and &face#2& see &the long sword#7#ffaa00&"
        root:Find("Second"):GetComponent(XGUI.EmojiText.XInlineText).text = "&face#2& a &plain link#item8& and &face#1&")lua");
    Step(3);
    SaveScreenshot("inline-text");
    // The two points are worked out once and used again after the wait, which holds as long as the
    // texts do not change in between.
    const Vector2 staticFace = QuadCentre(staticAtlas, 0);
    const Vector2 animatedFace = QuadCentre(animatedAtlas, 0);
    const Color32 staticBefore = ScreenPixel(int(staticFace.x), int(staticFace.y));
    // The animated colour is sampled and not assumed, since the cell shown depends on how much
    // time has passed.
    const Color32 animatedBefore = ScreenPixel(int(animatedFace.x), int(animatedFace.y));
    EXPECT_TRUE(Near(staticBefore, {255, 0, 255, 255}));
    // These frames must not add up to a whole run through the four cells, or the first colour
    // would be back and the last comparison would fail.
    Step(15);
    SaveScreenshot("inline-text-later");
    EXPECT_TRUE(Near(ScreenPixel(int(staticFace.x), int(staticFace.y)), staticBefore)) << "a static atlas stays";
    EXPECT_FALSE(Near(ScreenPixel(int(animatedFace.x), int(animatedFace.y)), animatedBefore))
        << "an animated atlas steps on to its next cell";
    EXPECT_GT(Count({255, 170, 0, 255}), 300) << "the orange link and its underline";
}

TEST_F(TextPixels, ToastsRiseAndLettersSpreadApart) {
    // A fadeDelay of 1 keeps the toasts at full colour for the count, because a fading one would
    // blend into the black and drop out of the tolerance. With frames of 0.02 s the 40 frames
    // below take 0.8 s. At a speed of 300 and an interval of 0.1, successive toasts are at least
    // 30 units apart. The spaced line moves its last letter, the fourteenth, by 13 * 12 = 156.
    ShowOnRoot(R"({"rect": {"size": [1000, 600]}, "children": [
        {"name": "Toasts", "rect": {"position": [-200, -150]},
         "components": {"XFloatTexts": {"template": "Toast", "speed": 300, "fadeDelay": 1, "interval": 0.1}},
         "children": [{"name": "Toast", "rect": {"size": [300, 60]},
                       "components": {"XMeshText": {"fontSize": 44, "color": "#FFD040", "alignment": "MiddleCenter"}}}]},
        {"name": "Plain", "rect": {"size": [700, 60], "position": [150, 200]},
         "components": {"XText": {"text": "spaced letters", "fontSize": 40, "color": "#80FF80"}}},
        {"name": "Spaced", "rect": {"size": [700, 60], "position": [150, 120]},
         "components": {"XText": {"text": "spaced letters", "fontSize": 40, "color": "#80FF80"},
                        "TextSpacing": {"_textSpacing": 12}}}]})");
    // The three calls come in one frame, so the interval alone spreads the toasts out.
    RunLua(R"lua(
        local toasts = root:Find("Toasts"):GetComponent(XGUI.XFloatTexts)
        toasts:Show("+300") toasts:Show("+120") toasts:Show("+45"))lua");
    Step(40);
    SaveScreenshot("toasts-and-spacing");
    EXPECT_GT(Count({255, 208, 64, 255}), 300) << "the toasts";
    EXPECT_GT(Count({128, 255, 128, 255}), 600) << "both lines of letters";
}

TEST_F(TextPixels, AChatPanelShowsLinesWithEmojiAndLinks) {
    using namespace XGUI::EmojiText;
    const Ref<Transform> layer = XGUIManager::Instance()->LuaInitLayer(0, "Main", 0)->transform();
    // Four lines of 100 fit into a panel of 420, so all of them are in view without scrolling. The
    // template itself sits at y 90000, far outside the mask, so that it does not show. The
    // graphics share the top left anchor and pivot of the content.
    const Ref<Transform> panel =
        Templates::FromJson(R"({"rect": {"size": [640, 420], "pivot": [0, 1], "position": [-320, 210]},
        "components": {"Image": {"color": "#1A2230"}, "RectMask": {},
                       "XInlineManager": {"_spriteGraphics": ["Static", "Animated"]},
                       "XScrollRect": {"content": "Content", "horizontal": false, "inertia": false},
                       "XChatComponent": {}},
        "children": [{"name": "Static", "rect": {"anchor": [0, 1], "pivot": [0, 1]}, "components": {"SpriteGraphic": {}}},
                     {"name": "Animated", "rect": {"anchor": [0, 1], "pivot": [0, 1]},
                      "components": {"SpriteGraphic": {"_cellAmount": 4, "_speed": 4}}},
                     {"name": "Content", "rect": {"anchor": [0, 1], "pivot": [0, 1], "size": [640, 0]},
            "children": [{"name": "cell_tpl1", "rect": {"anchor": [0, 1], "pivot": [0, 1], "size": [440, 100],
                                                        "position": [0, 90000]},
                          "components": {"XInlineText": {"fontSize": 32}}}]}]})")
            ->Instantiate(layer)
            ->transform();
    panel->Find("Static")->GetComponent<SpriteGraphic>()->m_spriteAsset = Atlas(1, {Color(1, 0, 1, 1)}, true);
    panel->Find("Animated")->GetComponent<SpriteGraphic>()->m_spriteAsset =
        Atlas(2, {Color::red(), Color::green(), Color::blue(), Color(1, 1, 0, 1)}, false);
    // As with the other inline panel, the atlases come first, then Initialize, then the texts.
    panel->GetComponent<XInlineManager>()->Initialize();
    SetGlobal("root", panel);
    // The table starts at key 0 so that its keys match the insert indices 0 to 3. The callback has
    // to be added before the inserts, because it is what writes the words into each line as it
    // appears.
    RunLua(R"lua(
        local chat = root:GetComponent(XGUI.XChatComponent)
        local lines = {[0] = "Arin: hello &face#1& all",
                       "Bo: look at &Sword of the northern kings#item7#33ccff& &face#2&",
                       "Cy: &face#2& traded for &Shield#item9#ff6040&",
                       "Dee: &face#1& &face#2& see you"}
        chat.onUpdateRendererLua:Add(function(id)
            for i = 0, chat.listItem.Count - 1 do
                local node = chat.listItem[i]
                if node.instanceID == id then node.hreftext.text = lines[node.index] end
            end
        end)
        chat.isScroll = false
        for i = 0, 3 do chat:InsertItem(1, i) end)lua");
    Step(4);
    SaveScreenshot("chat-panel");
    // The colour 33ccff of the Sword link is 51, 204, 255; the Shield link has another colour and
    // adds nothing here.
    EXPECT_GT(Count({51, 204, 255, 255}), 300) << "the blue link and its underline";
    // Magenta comes from face#1 alone, which stands in the first and the last line, so both emoji
    // add to this count.
    EXPECT_GT(Count({255, 0, 255, 255}), 200) << "the static emoji";
}

} // namespace
