/*
 * Draws lists of three kinds on the real screen, saves a picture of each and checks some figures
 * that the picture depends on. `ShowOnRoot` builds the view and leaves it in the Lua globals
 * `root` and `list`, which the tests go on to use. A test sets the count, steps some frames so
 * that the items exist, and scrolls after that. Values worked out in Lua are left in the global
 * `xs` for `Eval` to read.
 */
#include "engine/render/Camera.h"
#include "render/XShader.h"
#include "tests/support/InterfaceFixture.h"
#include "tests/support/RenderFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

/// Draws lists through the interface root, each item tinted by its index.
class ListPixels : public WithInterface<RenderFixture> {
public:
    // `kind` serves both as the component's name in the JSON and as its type in Lua. `fields` and
    // `scroll` are added to objects that already have members, so they must be empty or start with
    // a comma.
    void ShowOnRoot(const std::string& kind, const std::string& fields, const std::string& scroll) {
        UseAssets({{"builtin/Default-Texture.shader",
                    "@shader Default\n@vertex\nvoid main() {}\n@fragment\nvoid main() {}"}});
        const Ref<Transform> layer = OpenMainLayer();
        const std::string json =
            fmt::format(R"({{"rect": {{"size": [340, 400], "pivot": [0, 1], "position": [-170, 200]}},
            "components": {{"Image": {{"color": "#203040"}}, "RectMask": {{}},
                "XScrollRect": {{"content": "Content", "horizontal": false, "inertia": false{}}},
                "{}": {{"m_Template": "Item"{}}}}},
            "children": [{{"name": "Content", "rect": {{"anchor": [0, 1], "pivot": [0, 1]}}}},
                         {{"name": "Item", "rect": {{"size": [100, 60]}}, "components": {{"Image": {{}}}}}}]}})",
                        scroll, kind, fields);
        // Has to precede the script below, which looks up `list` from `root`.
        SetGlobal("root", Templates::FromJson(json)->Instantiate(layer)->transform());
        // `*` and `%` bind equally and from the left, so a channel is 0.3 + ((i * 0.37) % 0.7) and
        // stays from 0.3 up to 1; index 2 gives 0.3 + 0.04 = 0.34. The gift view returns early
        // because its test does its own tinting.
        RunLua(fmt::format(R"(
            list = root:GetComponent(XGUI.{0})
            if "{0}" == "XGiftView" then return end
            list.onUpdateRenderer:Add(function(item)
                local i = item.index
                item.sceneObject:GetComponent(Engine.Image).color =
                    Engine.Color(0.3 + i * 0.37 % 0.7, 0.3 + i * 0.61 % 0.7, 0.3 + i * 0.23 % 0.7, 1)
            end))",
                           kind));
    }
};

TEST_F(ListPixels, AGiftRevealCentresItsLastLine) {
    ShowOnRoot("XGiftView", R"(, "m_TemplateAsset": "", "m_Size": [110, 80])", "");
    // The callback brings just an instance id, so the item is searched for among the content's
    // children. Its index is read from its name: "ItemRenderer" has 12 letters, and the number
    // starts at the 13th.
    RunLua(R"(
        list.onUpdateRendererLua:Add(function(id)
            for i = 0, list.transform:Find("Content").childCount - 1 do
                local item = list.transform:Find("Content"):GetChild(i)
                if item.sceneObject.instanceId == id then
                    local n = tonumber(item.name:sub(13))
                    item.sceneObject:GetComponent(Engine.Image).color =
                        Engine.Color(0.3 + n * 0.37 % 0.7, 0.3 + n * 0.61 % 0.7, 0.3 + n * 0.23 % 0.7, 1)
                end
            end
        end)
        list.m_TweenSpeed = 0.2
        list.totalRow, list.dataCount = 3, 8
        list:PlayGiftAnim())");
    StepSeconds(2);
    EXPECT_TRUE(Eval<bool>("list.IsAnimationEnd"));
    SaveScreenshot("gift-reveal");
    RunLua(R"(
        local content = list.transform:Find("Content")
        xs = content:Find("ItemRenderer6").localPosition.x .. "," .. content:Find("ItemRenderer7").localPosition.x)");
    // Eight items in lines of three leave items 6 and 7 for the last line, 110 apart as `m_Size`
    // asks. Lua writes whole floats with ".0", which the expected text has to match.
    EXPECT_EQ(Eval<std::string>("xs"), "105.0,215.0") << "the two of the last line sit about the middle";
}

TEST_F(ListPixels, AGridHalfScrolledShowsTheLinesThatMeetTheView) {
    ShowOnRoot("XListView", R"(, "m_Spacing": [10, 10], "m_ListLayout": "Grid", "m_GridConstraintCount": 3)", "");
    RunLua("list.dataCount = 40");
    Step(30);
    // Needs the frames stepped before it, since the content gets its height when the list lays out
    // its items.
    RunLua("list.content.anchoredPosition = Engine.Vector2(0, 0.5 * (list.content.sizeDelta.y - 400))");
    Step(30);
    SaveScreenshot("grid-list");
    EXPECT_EQ(Eval<int>("list.listItems.Count"), 18) << "six lines meet the view, each of three items";
    EXPECT_TRUE(Near(ScreenPixel(640 - 170 + 330, 360), {32, 48, 64})) << "the right margin stays empty";
}

TEST_F(ListPixels, ARingListBendsItsItemsAlongAnArc) {
    ShowOnRoot("XAnnulusListView", R"(, "m_Spacing": [10, 10])", "");
    RunLua("list.radianRate = 0.4 list.dataCount = 30");
    Step(30);
    RunLua("list.content.anchoredPosition = Engine.Vector2(0, 300)");
    Step(30);
    SaveScreenshot("ring-list");
    RunLua(R"(
        xs = {}
        for _, item in pairs(list.listItems) do xs[#xs + 1] = item.transform.anchoredPosition.x end
        table.sort(xs))");
    // The positions are sorted upwards, so the last is the item furthest right. Flush right is 340
    // - 100 = 240.
    const float nearest = Eval<float>("xs[#xs]");
    EXPECT_TRUE(nearest > 225 && nearest <= 240) << "the item nearest the centre line is almost flush right";
    EXPECT_LT(Eval<float>("xs[1]"), nearest - 40) << "the items at the ends are pushed back";
}

} // namespace
