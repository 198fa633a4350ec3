/*
 * Drives a chat list inside a scroll view and checks where its lines sit, which of them have
 * objects and when old ones go. Each test builds a panel, then runs a Lua script that inserts
 * lines, scrolls and asserts on the chat's own lists. chatRecycleList gives the position of a line
 * whether or not it has an object, while listItem holds the lines that have one at that moment.
 */
#include "engine/base/Strings.h"
#include "tests/support/InterfaceFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

constexpr const char* kChat = R"({"rect": {"size": [600, 400], "pivot": [0, 1]},
    "components": {"XScrollRect": {"content": "Content", "horizontal": false, "inertia": false}, "XChatComponent": {%s}},
    "children": [{"name": "Content", "rect": {"anchor": [0, 1], "pivot": [0, 1], "size": [600, 0]},
        "children": [{"name": "cell_tpl1", "rect": {"anchor": [0, 1], "pivot": [0, 1], "size": [600, 40]},
                      "components": {"XInlineText": {"fontSize": 20}}}]}]})";

class Chats : public InterfaceFixture {
public:
    // Leaves chat and y as Lua globals for the later scripts of a test. y takes the insert index
    // of a line.
    void ShowChat(const std::string& fields = "") {
        Show(Engine::Strings::Replace(kChat, "%s", fields));
        RunLua(R"lua(
            chat = root:GetComponent(XGUI.XChatComponent)
            function y(index) return chat.chatRecycleList[index].pos.y end)lua");
    }
};

TEST_F(Chats, LinesStackUnderTheirPredecessorsEvenWhenThoseAreParked) {
    ShowChat();
    RunLua(R"lua(
        chat.isScroll = false
        for i = 0, 29 do assert(chat:InsertItem(1, i)) end
        for i = 0, 29 do assert(y(i) == -40 * i, i .. " sits at " .. y(i)) end
        assert(chat.listItem.Count < 30, "lines far below the view are parked")
        local p = chat:GetItemPositionByIndex(5)
        assert(p.x == 0 and p.y == 160, p.y))lua");
}

TEST_F(Chats, TheLinesInViewHaveObjectsWhereverTheListScrolls) {
    ShowChat();
    PlayLua(R"lua(
        for i = 0, 99 do chat:InsertItem(1, i) end
        -- The insert indices that have objects, which must run without a gap and cover those in view.
        local function expectShown(first, last)
            wait()
            local live = {}
            for i = 0, chat.listItem.Count - 1 do live[#live + 1] = chat.listItem[i].index end
            table.sort(live)
            for k = 2, #live do assert(live[k] == live[k - 1] + 1, table.concat(live, " ")) end
            assert(live[1] <= first and live[#live] >= last, table.concat(live, " "))
            assert(#live < 40, "lines far from the view are parked")
        end
        expectShown(90, 99)
        chat.scrollRect:ScrollToTop(0)
        expectShown(0, 9)
        -- A jump leaves no line in view; small steps then go from the lines shown.
        chat.scrollRect.verticalNormalizedPosition = 0.5
        expectShown(45, 54)
        for _, position in ipairs({0.48, 0.46, 0.44, 0.46, 0.5}) do
            chat.scrollRect.verticalNormalizedPosition = position
            local top = math.floor((1 - position) * 3600 / 40)
            expectShown(top + 1, top + 9)
        end)lua");
}

TEST_F(Chats, TheLimitDropsTheOldestLineAndMovesTheRestUp) {
    ShowChat(R"("m_limitNum": 50)");
    RunLua(R"lua(
        removed = {}
        chat.onRemoveRendererLua:Add(function(index) removed[#removed + 1] = index end)
        for i = 0, 49 do chat:InsertItem(1, i) end
        assert(y(10) == -400 and #removed == 0)
        chat:InsertItem(1, 50)
        assert(#removed == 1 and removed[1] == 0 and chat.chatRecycleList.Count == 50)
        assert(y(10) == -360 and y(1) == 0 and y(50) == -1960, y(50)))lua");
}

TEST_F(Chats, AFailedTemplateLoadStopsOnlyItsOwnLines) {
    UseAssets({{"chat/line1.prefab", R"({"rect": {"anchor": [0, 1], "pivot": [0, 1], "size": [600, 40]},
                                        "components": {"XInlineText": {}}})"}});
    ShowChat(R"("m_fontName": "line")");
    PlayLua(R"lua(
        updated = 0
        chat.onUpdateRendererLua:Add(function() updated = updated + 1 end)
        assert(not chat:InsertItem(2, 0) and not chat:InsertItem(1, 1))
        repeat wait() until updated > 0
        assert(chat.insertOrder.Count == 0)
        assert(chat:InsertItem(1, 2) and updated == 2, "lines of the other template appear"))lua");
}

TEST_F(Chats, ALineThatScrollsOutTakesItsEmojiAlong) {
    Show(R"({"rect": {"size": [600, 400], "pivot": [0, 1]},
        "components": {"XInlineManager": {"_spriteGraphics": ["Atlas"]},
                       "XScrollRect": {"content": "Content", "horizontal": false, "inertia": false}, "XChatComponent": {}},
        "children": [{"name": "Atlas", "components": {"SpriteGraphic": {}}},
                     {"name": "Content", "rect": {"anchor": [0, 1], "pivot": [0, 1], "size": [600, 0]},
            "children": [{"name": "cell_tpl1", "rect": {"anchor": [0, 1], "pivot": [0, 1], "size": [600, 40]},
                          "components": {"XInlineText": {"fontSize": 20}}}]}]})");
    PlayLua(R"lua(
        chat = root:GetComponent(XGUI.XChatComponent)
        local atlas = root:Find("Atlas"):GetComponent(XGUI.EmojiText.SpriteGraphic)
        atlas.m_spriteAsset = Engine.Templates.AssetFromSource("a.asset", [=[{"$type": "SpriteAsset", "Id": 1,
            "ListSpriteGroup": [{"Tag": "smile", "ListSpriteInfor": [{"Uv": [[0, 1], [1, 1], [1, 0], [0, 0]]}]}]}]=])
        root:GetComponent(XGUI.EmojiText.XInlineManager):Initialize()
        chat.onUpdateRendererLua:Add(function(id)
            for i = 0, chat.listItem.Count - 1 do
                local node = chat.listItem[i]
                if node.instanceID == id and node.index == 0 then node.hreftext.text = "look &smile#1&" end
            end
        end)
        chat.isScroll = false
        chat:InsertItem(1, 0)
        wait(3)
        assert(atlas.mesh.vertexCount == 4)
        for i = 1, 40 do chat:InsertItem(1, i) end
        chat.scrollRect:ScrollToBottom(0)
        wait(3)
        assert(atlas.mesh.vertexCount == 0, "the parked first line shows no emoji"))lua");
}

} // namespace
