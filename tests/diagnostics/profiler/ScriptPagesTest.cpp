/*
 * Tests the page that lists the scripts' views and opens or closes them. The names come from the
 * `__allView` table of a Lua module, and the toggles go to the global GUIManager; the fixture
 * supplies both in Lua. Its manager remembers in `opened` whether a view is open and notes
 * requests in `calls`, so a test can check what a tap asked for and in which order. Rows are read
 * back through the list component.
 */
#include "engine/content/BuiltinResources.h"
#include "script/LuaEnvironment.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/UiFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

/// The pages that call the scripts, each on its own, over the script host.
class ScriptPages : public WithLua<WithUi<RenderFixture>> {
public:
    // The names differ in case on purpose, to show that sorting and searching ignore it. They are
    // keys of a Lua table, which has no fixed order, so the order of the rows must come from the
    // page.
    ScriptPages() {
        SceneObject::Create("Scripts")->AddComponent<LuaEnvironment>();
        RunLua(R"(
            Engine = Host.Engine
            function wait(frames) for _ = 1, frames or 1 do coroutine.yield() end end
            function near(a, b) return math.abs(a - b) < 0.01 end
            -- The scripts' interface manager, which keeps a table per view it has opened.
            opened, calls = {}, {}
            GUIManager = {
                getView = function(name) return opened[name] end,
                openView = function(name) calls[#calls + 1] = "open " .. name opened[name] = {is_open = true} end,
                closeView = function(name) calls[#calls + 1] = "close " .. name opened[name].is_open = false end,
            }
            package.preload["game.framework.Context"] = function()
                return {__allView = {LoginView = {}, BagView = {}, login_notice = {}, ["AccountLOGINTip"] = {},
                                     apple = {}, Apple = {}, banana = {}, Banana = {}}}
            end)");
    }

    /// The client's own page of that name, started on the canvas, as the global `page`.
    Ref<Transform> OpenPage(const std::string& name) {
        const Ref<Transform> page = BuiltinResources::Load<SceneObject>(name)->Instantiate(canvas())->transform();
        SetGlobal("page", page);
        Step(20);
        return page;
    }

    /// The texts of the rows the list shows, top to bottom.
    std::vector<std::string> RowTexts(const Ref<Transform>& page) {
        SetGlobal("shown", page);
        // Eval takes an expression, hence the function called on the spot. A row without a
        // renderer reads "?", so comparing with plain names also proves that the rows were really
        // made.
        return Eval<std::vector<std::string>>(R"((function()
            local rows, list = {}, shown:Find("ListView"):GetComponent(Host.XGUI.XListView)
            for i = 0, list.dataCount - 1 do
                local item = list:GetItemRenderer(i)
                rows[#rows + 1] = item and item.transform:Find("Text"):GetComponent(Engine.Text).text or "?"
            end
            return rows
        end)())");
    }
};

TEST_F(ScriptPages, TheViewListSortsSearchesAndTogglesThroughTheScripts) {
    const Ref<Transform> page = OpenPage("ModuleAllView");
    RunLua(R"(
        views = page:GetComponent(Host.XProfilerModuleAllView)
        assert(page:Find("Count_Text"):GetComponent(Engine.Text).text == "Views Count：8"))");
    // Comparing by character code would put "Banana" before "apple". "login_notice" precedes
    // "LoginView" because "_" (95) is below "v" (118); folded to upper case, "V" (86) would come
    // first.
    EXPECT_EQ(RowTexts(page), (std::vector<std::string>{"AccountLOGINTip", "apple", "Apple", "BagView", "banana",
                                                        "Banana", "login_notice", "LoginView"}));
    // The rows span the list, whatever the screen.
    RunLua(R"(
        local list = page:Find("ListView")
        assert(near(list:Find("Content"):GetChild(0).rect.width, list.rect.width), list.rect.width)
        page:Find("InputField"):GetComponent(Engine.InputField).text = "LOGIN")");
    Step(20);
    // The match may lie anywhere in the name, as in AccountLOGINTip, and in any case.
    EXPECT_EQ(RowTexts(page), (std::vector<std::string>{"AccountLOGINTip", "login_notice", "LoginView"}));

    // A row that shows another name after a search opens only that name.
    Tap(page->Find("ListView/Content")->GetChild(2));
    // Row 2 showed "Apple" before the search and shows "LoginView" now. The first tap opens the
    // view, which the manager then reports as open, so the second closes it. A handler left over
    // from the old name would add its own entry to `calls`.
    Tap(page->Find("ListView/Content")->GetChild(2));
    RunLua(R"(
        assert(table.concat(calls, ",") == "open LoginView,close LoginView", table.concat(calls, ","))
        page:Find("InputField"):GetComponent(Engine.InputField).text = "")");
    Step(20);
    EXPECT_EQ(RowTexts(page)[7], "LoginView");
}

TEST_F(ScriptPages, WithoutTheirTableTheViewListIsEmpty) {
    // Replaces the fixture's module before the page opens. Lua's require keeps the first result it
    // gets, so a later replacement would go unnoticed.
    RunLua(R"(package.preload["game.framework.Context"] = function() return {} end)");
    const Ref<Transform> page = OpenPage("ModuleAllView");
    RunLua(R"(
        assert(page:Find("Count_Text"):GetComponent(Engine.Text).text == "Views Count：0")
        page:Find("InputField"):GetComponent(Engine.InputField).text = "login")");
    Step(2);
    EXPECT_TRUE(RowTexts(page).empty());
    // Without the interface manager a toggle does nothing.
    RunLua("GUIManager = nil Host.XProfilerModuleAllView.OpenCloseView('BagView') assert(#calls == 0)");
}

} // namespace
