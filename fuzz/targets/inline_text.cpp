// The emoji and link tokens of chat lines and other player texts ("&smile#1&", "&Sword#42#ff0000&"), shown by one
// inline text made once on a panel with a static and an animated atlas, and drawn in the next frame. The chat list's
// items are such texts.

#include "engine/lua/LuaRuntime.h"
#include "engine/scene/Frame.h"
#include "fuzz/FuzzSupport.h"
#include "ui/text/XInlineText.h"

namespace {

// Builds the panel from a template, which is destroyed once its copy hangs under the canvas, and
// returns the component of "Line". Both atlases are assigned before Initialize runs on the
// manager. Each holds "smile" at two sizes and an "empty" tag without sprites, so a token can name
// a group that has nothing to draw. The atlas JSON needs the [=[ ]=] brackets because its Uv lists
// contain "]]", which would end a plain long string.
constexpr std::string_view kPanel = R"lua(
    local Engine, XGUI, EmojiText = Host.Engine, Host.XGUI, Host.XGUI.EmojiText
    local canvas = Engine.SceneObject.Create("Canvas"):AddComponent(Engine.Canvas).transform
    local made = Engine.Templates.FromJson([[{"rect": {"size": [800, 400]},
        "components": {"XInlineManager": {"_spriteGraphics": ["Static", "Animated"]}},
        "children": [{"name": "Static", "components": {"SpriteGraphic": {}}},
                     {"name": "Animated", "components": {"SpriteGraphic": {"_cellAmount": 4, "_speed": 8}}},
                     {"name": "Line", "rect": {"size": [300, 60]}, "components": {"XInlineText": {"fontSize": 24}}}]}]])
    local root = made:Instantiate(canvas).transform
    made:DestroyImmediate()
    local function atlas(id, isStatic)
        return Engine.Templates.AssetFromSource("atlas.asset", string.format([=[{"$type": "SpriteAsset", "Id": %d,
            "IsStatic": %s, "maxUVX": 0.5, "ListSpriteGroup": [
            {"Tag": "smile", "Size": 24, "Width": 1, "ListSpriteInfor": [{"Uv": [[0, 1], [0.1, 1], [0.1, 0], [0, 0]]}]},
            {"Tag": "smile", "Size": 48, "ListSpriteInfor": [{"Uv": [[0, 1], [1, 1], [1, 0], [0, 0]]}]},
            {"Tag": "empty", "ListSpriteInfor": []}]}]=], id, isStatic))
    end
    root:Find("Static"):GetComponent(EmojiText.SpriteGraphic).m_spriteAsset = atlas(1, "true")
    root:Find("Animated"):GetComponent(EmojiText.SpriteGraphic).m_spriteAsset = atlas(2, "false")
    root:GetComponent(EmojiText.XInlineManager):Initialize()
    return root:Find("Line"):GetComponent(EmojiText.XInlineText)
)lua";

// The order of the members matters: line is made by running the script in lua, and is released
// before it.
struct Panel {
    Ref<Engine::LuaRuntime> lua = New<Engine::LuaRuntime>();
    Ref<XGUI::EmojiText::XInlineText> line = lua->Run<Ref<XGUI::EmojiText::XInlineText>>(kPanel, "panel");
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Ready();
    // Built at the first input and then kept, so each later text replaces the one before it on the
    // same component.
    static const Panel panel = [] {
        Panel made;
        Engine::Frame::Step();
        return made;
    }();
    // Nothing is caught here, so an exception from any of these calls ends the run as a failure.
    panel.line->set_text(std::string(Fuzz::Text(data, size)));
    Engine::Frame::Step();
    panel.line->text();
    panel.line->preferredWidth();
    return 0;
}
