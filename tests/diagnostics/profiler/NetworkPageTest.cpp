/*
 * Checks the network page against the static statistics of NetworkProfiler, with no connection
 * involved. Answer reports invented requests straight to the profiler, and Column reads the page's
 * rows back as text through Lua. The first test opens the page before it sends anything, because
 * opening is what switches the statistics on. Column relies on the global `page`, so a page has to
 * be open by then.
 */
#include "engine/content/BuiltinResources.h"
#include "engine/ui/controls/Toggle.h"
#include "network/NetworkProfiler.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/UiFixture.h"

using namespace Engine;
using namespace Testing;
using Network::NetworkProfiler;

namespace {

class NetworkPage : public WithLua<WithUi<RenderFixture>> {
public:
    /// The client's network page on the canvas, as the global `page`.
    Ref<Transform> OpenPage() {
        const Ref<Transform> page =
            BuiltinResources::Load<SceneObject>("NetworkPage")->Instantiate(canvas())->transform();
        SetGlobal("page", page);
        Step(20);
        return page;
    }

    /// Sends `count` requests of one operation, each of `sent` bytes answered by `received` bytes.
    static void Answer(const std::string& operation, int count, int sent, int received) {
        for (int i = 0; i < count; ++i) {
            // The id ties the three calls below together as one request. The counter is static and
            // keeps rising across tests, so an id is not used twice.
            const int sendId = ++s_SendId;
            NetworkProfiler::BeginProfilerInvoke(sendId, "IMap", operation, sent);
            NetworkProfiler::BeginProfilerInvokeResponse(sendId, received);
            NetworkProfiler::EndProfilerInvoke(sendId);
        }
    }

    /// The texts of one column of the request rows, top to bottom.
    std::vector<std::string> Column(const std::string& name) {
        SetGlobal("column", name);
        // The loop is wrapped in a function that is called at once, which turns it into a single
        // expression whose value Eval can return.
        return Eval<std::vector<std::string>>(R"((function()
            local rows, list = {}, page:Find("Horizontal Layout/ListView"):GetComponent(Host.XGUI.XListView)
            for i = 0, list.dataCount - 1 do
                local item = list:GetItemRenderer(i)
                rows[#rows + 1] = item.transform:Find("Horizontal Layout/Text_" .. column):GetComponent(Host.Engine.Text).text
            end
            return rows
        end)())");
    }

    static inline int s_SendId = 0;
};

TEST_F(NetworkPage, OpeningSwitchesTheStatisticsOnAndTenAnswersMakeOneRow) {
    const Ref<Transform> page = OpenPage();
    ASSERT_TRUE(NetworkProfiler::Enabled);
    // Ten requests add up to 1000 bytes sent and 3000 received, shown as "1000 B / 2.93 KB" since
    // 3000 / 1024 is about 2.93.
    Answer("move", 10, 100, 300);
    Answer("attack", 2, 50, 2000);
    Answer("chat", 1, 10, 20);
    RunLua("page:GetComponent(Host.XProfilerNetworkPage):Refresh()");
    Step(5);
    // By name, descending.
    EXPECT_EQ(Column("name"), (std::vector<std::string>{"IMap::move", "IMap::chat", "IMap::attack"}));
    EXPECT_EQ(Column("num"), (std::vector<std::string>{"10", "1", "2"}));
    EXPECT_EQ(Column("bytes")[0], "1000 B / 2.93 KB");

    // Sent and received bytes count together: attack has 2 * 2050 = 4100, move 10 * 400 = 4000 and
    // chat 30. By sent bytes alone, move would come first.
    Tap(page->Find("Horizontal Layout/ListView/Head/Button_bytes"));
    Step(5);
    EXPECT_EQ(Column("name"), (std::vector<std::string>{"IMap::attack", "IMap::move", "IMap::chat"}));
    Tap(page->Find("Horizontal Layout/ListView/Head/Button_num"));
    Step(5);
    EXPECT_EQ(Column("num"), (std::vector<std::string>{"10", "2", "1"}));
    // Names in the engine's text order, descending.
    for (const char* name : {"apple", "Banana", "Apple", "banana"}) Answer(name, 1, 1, 1);
    Tap(page->Find("Horizontal Layout/ListView/Head/Button_name"));
    Step(5);
    // Letters are compared without case first, and case only breaks ties. Plain byte order would
    // instead put every capitalised name after the lower-case ones in a descending list.
    EXPECT_EQ(Column("name"), (std::vector<std::string>{"IMap::move", "IMap::chat", "IMap::Banana", "IMap::banana",
                                                        "IMap::attack", "IMap::Apple", "IMap::apple"}));
    RunLua(R"(
        assert(page:Find("TotalText"):GetComponent(Host.Engine.Text).text:find("^Total Sender/Receiver："))
        page:Find("Toggle"):GetComponent(Host.Engine.Toggle).isOn = false
        assert(not Host.Network.NetworkProfiler.Enabled))");
}

TEST_F(NetworkPage, ATemplateWhoseSwitchStartsOnLeavesTheStatisticsOff) {
    // Works on a copy, so that the changed switch does not stay in the built-in resource that
    // other tests load.
    const Ref<SceneObject> source = BuiltinResources::Load<SceneObject>("NetworkPage")->CopyAsTemplate();
    // Sets the switch without running its listeners, so the copy merely looks switched on.
    source->transform()->Find("Toggle")->GetComponent<Toggle>()->SetIsOnWithoutNotify(true);
    SetGlobal("page", source->Instantiate(canvas())->transform());
    source->DestroyImmediate();
    Step(3);
    EXPECT_FALSE(NetworkProfiler::Enabled);
    // The switch goes off first, because setting it to true while it is already true would be no
    // change and would not turn the statistics on.
    RunLua(R"(
        local switch = page:Find("Toggle"):GetComponent(Host.Engine.Toggle)
        switch.isOn = false
        switch.isOn = true
        assert(Host.Network.NetworkProfiler.Enabled))");
}

} // namespace
