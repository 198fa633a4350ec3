/*
 * Runs one parameterized test over a table of list views, each checked by a Lua script for its
 * timing, its rounding, its positions or the reuse of its objects. A table entry supplies pieces
 * of JSON and the script; `Hold` pastes the pieces into a common canvas tree, shows it and plays
 * the script. The entry's name becomes the name of its test. A new case therefore needs just a new
 * entry, as long as its pieces fit the places they are pasted into.
 */
#include "tests/support/InterfaceFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

/// A view on the canvas, given by its size, its components and its children besides the content, and a script that
/// checks its figures.
struct Figures {
    // Ends up in the test's name, so it must be unique in the table and consist of letters, digits
    // and underscores.
    const char* name;
    // A JSON array of width and height, pasted in as it stands.
    const char* size;
    // Pasted after the "Image" component and a comma, so it must hold at least one component and
    // neither start nor end with a comma.
    const char* components;
    // Pasted after the content and a comma; an empty string would leave that comma dangling and
    // spoil the JSON.
    const char* children;
    // Played once the tree is shown, with the view available as the global `root`.
    const char* script;
};

// GoogleTest finds this overload through the namespace of `Figures` and prints the name in its
// messages, not the raw bytes of five pointers.
void PrintTo(const Figures& figures, std::ostream* out) {
    *out << figures.name;
}

// The fixture already brings its own `testing::Test` base, so the parameter comes from
// `WithParamInterface`; `TestWithParam` would add a second one.
class ListFigures : public WithInterface<EngineFixture>, public testing::WithParamInterface<Figures> {};

// Slots: position 5 is index 4. Snapping: items are 110 apart, so offset 275 is 2.5 items and
// rounds to 2, while 385 is 3.5 and rounds to 4. Centring: at -170 the view's middle is at 170 +
// 150 = 320 in the content; item 2 has its centre at 270, 50 away, and item 3 at 380, 60 away.
// Item 2 wins and the content moves to -(270 - 150) = -120. With no items the callback reports -1.
constexpr Figures kFigures[] = {
    {"ASlotListStopsOnItsPositionCountedFromOne", "[300, 250]",
     R"("XScrollRect": {"content": "Content", "horizontal": false}, "XSlipListView": {"m_Template": "Item",
        "m_Spacing": [0, 5]})",
     R"({"name": "Item", "rect": {"size": [100, 50]}, "components": {"Image": {}, "XButton": {}}})",
     R"(
        local list = root:GetComponent(XGUI.XSlipListView)
        list.dataCount = 5
        wait(8)
        local finished
        list.onFinishFun:Add(function() finished = Engine.Time.time end)
        list:PlayCheckAnim(-1, 1)
        wait(100)
        assert(finished == nil, "a negative position plays nothing")
        local start = Engine.Time.time
        list:PlayCheckAnim(5, 2)
        while not finished do wait() end
        assert(finished - start >= 0.875 * 2 - 0.001, "stopped early: " .. (finished - start))
        for index, item in pairs(list.listItems) do
            assert(item.sceneObject:GetComponent(XGUI.XButton).isSelected == (index == 4), "item " .. index)
        end)"},
    {"AutoSnapRoundsAHalfToTheEvenItem", "[300, 250]",
     R"("XScrollRect": {"content": "Content", "horizontal": false}, "XListView": {"m_Template": "Item",
        "m_Spacing": [0, 10]}, "XListViewAutoSub": {"scrollType": "vertical"})",
     R"({"name": "Item", "rect": {"size": [100, 100]}})",
     R"(
        local list, snap = root:GetComponent(XGUI.XListView), root:GetComponent(Host.XListViewAutoSub)
        local snapped = {}
        snap.onFinishCallBack:Add(function(index) snapped[#snapped + 1] = index end)
        list.dataCount = 20
        wait(8)
        list.content.anchoredPosition = Engine.Vector2(0, 275)
        assert(snap:GetIndex() == 2)
        list.content.anchoredPosition = Engine.Vector2(0, 385)
        assert(snap:GetIndex() == 4)
        snap:ScrollToIndex(4)
        wait(40)
        assert(snapped[1] == 4 and snap:Getm_ToIndex() == 4)
        assert(math.abs(list.content.anchoredPosition.y - 440) < 0.1))"},
    {"CentringPicksTheItemNearestTheMiddle", "[300, 250]",
     R"("XScrollRect": {"content": "Content", "vertical": false}, "XListView": {"m_Template": "Item",
        "m_ListLayout": "Horizontal", "m_Spacing": [10, 0]}, "XListViewCenter": {"isInertia": false})",
     R"({"name": "Item", "rect": {"size": [100, 50]}})",
     R"(
        local list, center = root:GetComponent(XGUI.XListView), root:GetComponent(XGUI.XListViewCenter)
        local centred = {}
        center.OnCenterCallBack:Add(function(index) centred[#centred + 1] = index end)
        local function drag()
            local event = Engine.PointerEvent()
            center:OnBeginDrag(event)
            center:OnEndDrag(event)
            wait(40)
        end
        drag()
        assert(centred[1] == -1, "no item to centre")
        list.dataCount = 10
        wait(8)
        list.content.anchoredPosition = Engine.Vector2(-170, 0)
        wait(2)
        drag()
        assert(centred[2] == 2 and center:Getm_ToIndex() == 2, tostring(centred[2]))
        assert(math.abs(list.content.anchoredPosition.x + 120) < 0.1, "centred without a clamp"))"},
    {"EffectCopiesFollowEachOtherAndAreReused", "[300, 600]",
     R"("XScrollRect": {"content": "Content", "horizontal": false}, "XListView": {"m_Template": "Item",
        "m_Spacing": [0, 5]}, "XListViewEffect": {})",
     R"({"name": "Item", "rect": {"size": [100, 50]}})",
     R"(
        local list, effect = root:GetComponent(XGUI.XListView), root:GetComponent(XGUI.XListViewEffect)
        list.dataCount = 10
        wait(12)
        local function watch(seconds)
            local shown, hidden = {}, {}
            local start = Engine.Time.time
            while Engine.Time.time - start < seconds do
                wait()
                local copies = list.content:Find("__EffectRoot")
                for i = 0, copies and copies.childCount - 1 or -1 do
                    local copy = copies:GetChild(i)
                    local id = copy.sceneObject.instanceId
                    if copy.sceneObject.activeSelf and not shown[id] then
                        shown[id] = {Engine.Time.time - start, copy.position.y}
                    elseif shown[id] and not copy.sceneObject.activeSelf and not hidden[id] then
                        hidden[id] = Engine.Time.time - start
                    end
                end
            end
            local order = {}
            for id, seen in pairs(shown) do order[#order + 1] = {id = id, at = seen[1], y = seen[2], gone = hidden[id]} end
            table.sort(order, function(a, b) return a.at < b.at end)
            return order
        end
        effect:PlayAnim("Spark.prefab", {3, 5, 9, 40}, 1, 0.2)
        -- The first copy waits for the template to load.
        repeat wait() until list.content:Find("__EffectRoot")
        local first = watch(2)
        assert(#first == 3, #first .. " copies")
        for i, index in ipairs({3, 5, 9}) do
            local copy, item = first[i], list.listItems[index].transform
            assert(math.abs((copy.at - first[1].at) - 0.2 * (i - 1)) < 0.03, "copy " .. i .. " at " .. copy.at)
            assert(math.abs(copy.gone - copy.at - 1) < 0.03, "copy " .. i .. " lives " .. (copy.gone - copy.at))
            assert(math.abs(copy.y - (item.position.y - 25)) < 0.01, "over the middle of item " .. index)
        end
        effect:PlayAnim("Spark.prefab", {5}, 1, 0)
        local second = watch(0.5)
        assert(#second == 1 and second[1].id == first[1].id, "the hidden copies come back, oldest first")
        effect:StopAnim()
        assert(list.content:Find("__EffectRoot").childCount == 3))"},
    {"AGiftRevealCentresItsLastLine", "[700, 400]",
     R"("XScrollRect": {"content": "Content", "horizontal": false}, "XGiftView": {"m_Template": "Item",
        "m_TemplateAsset": ""})",
     R"({"name": "Item", "rect": {"size": [100, 80]}})",
     R"(
        local gift = root:GetComponent(XGUI.XGiftView)
        local updates, content = 0, root:Find("Content")
        gift.onUpdateRendererLua:Add(function() updates = updates + 1 end)
        gift.totalRow, gift.dataCount = 5, 7
        gift:PlayGiftAnim()
        wait()
        assert(content.sizeDelta == Engine.Vector2(612, 80), tostring(content.sizeDelta))
        while not gift.IsAnimationEnd do wait() end
        local function at(index) return content:Find("ItemRenderer" .. index).localPosition end
        for index = 0, 4 do assert(at(index) == Engine.Vector3(128 * index, 0, 0), "item " .. index) end
        assert(at(5) == Engine.Vector3(192, -100, 0) and at(6) == Engine.Vector3(320, -100, 0))
        assert(content.sizeDelta == Engine.Vector2(612, 180) and updates == 14, "twice for each item")
        gift.dataCount = 0
        for i = 0, content.childCount - 1 do
            assert(content:GetChild(i).localPosition == Engine.Vector3(-999, -999, 0), "every item goes to the pool")
        end
        gift:PlayGiftAnim()
        wait(5)
        assert(gift.IsAnimationEnd, "nothing to reveal"))"},
};

TEST_P(ListFigures, Hold) {
    // Registered before the view is shown, and for every entry, although just the effect script
    // loads this asset.
    UseAssets({{"effects/Spark.prefab", R"({"rect": {"size": [10, 10]}, "components": {"Image": {}}})"}});
    const Figures& figures = GetParam();
    // The doubled braces are literal ones for `fmt::format`; the pasted pieces are arguments and
    // keep their braces single.
    Show(fmt::format(R"({{"rect": {{"size": {}}}, "components": {{"Image": {{}}, {}}},
        "children": [{{"name": "Content", "rect": {{"anchor": [0, 1], "pivot": [0, 1]}}}}, {}]}})",
                     figures.size, figures.components, figures.children));
    PlayLua(figures.script);
}

// Without this function the tests would be numbered, and picking one by a filter would depend on
// its place in the table.
INSTANTIATE_TEST_SUITE_P(Lists, ListFigures, testing::ValuesIn(kFigures),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
