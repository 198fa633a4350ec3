/*
 * Checks the log capture and the page that displays it. The capture lives in static lists:
 * s_RecordLogs holds the kept messages and s_ShowRecordLogs those that pass the current filter.
 * LoggerCapture examines these lists directly from Lua, while LoggerPageRows taps through a real
 * page and reads its rows and detail text. Capture has to be enabled before a message is logged,
 * either by EnableLogger or by adding an XProfiler.
 */
#include "diagnostics/profiler/XProfilerLoggerPage.h"
#include "engine/content/BuiltinResources.h"
#include "engine/scene/Guarded.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/UiFixture.h"

using namespace Engine;

namespace {

class LoggerCapture : public Testing::LuaFixture {
public:
    // Enabling twice makes the exact counts in the tests also prove that a second call does not
    // record messages twice. The globals `records` and `shown` are fetched once, so the tests also
    // rely on the capture changing these same lists and not replacing them, for example in
    // ClearList.
    LoggerCapture() {
        RunLua(R"(
            Page = Host.XProfilerLoggerPage
            Page.EnableLogger()
            Page.EnableLogger()
            records, shown = Page.s_RecordLogs, Page.s_ShowRecordLogs)");
    }
    // Takes the errors that tests log on purpose, such as "broken", before the base fixture is
    // torn down.
    ~LoggerCapture() override { TakeErrors(); }
};

TEST_F(LoggerCapture, KeepsTheLast999MessagesOnceEachAndCutsLongOnes) {
    // With room for 999, the thousandth message pushes out the first, so the oldest is "message
    // 2". A text of 2000 units stays whole, but one of 2001 is cut to 1999. In the last case the
    // cut after 1999 units would split the first emoji, which takes units 1999 and 2000, so only
    // the 1998 letters remain.
    RunLua(R"(
        for i = 1, 1000 do print("message " .. i) end
        assert(records.Count == 999, records.Count)
        assert(records[0].p_Message == "message 2", records[0].p_Message)
        assert(shown.Count == 999)

        print(string.rep("x", 2001))
        assert(#records[998].p_Message == 1999)
        print(string.rep("y", 2000))
        assert(#records[998].p_Message == 2000)
        -- A pair of UTF-16 units at the cut stays whole or goes whole.
        print(string.rep("z", 1998) .. "😀😀")
        assert(records[998].p_Message == string.rep("z", 1998), #records[998].p_Message)
        assert(records[998].p_LogType == 3))");
}

TEST_F(LoggerCapture, AFullCaptureKeepsTheLatestInOrderAsMessagesGoOn) {
    // After 3000 messages the kept ones are 2002 to 3000. The multiples of 4 among them run from
    // 2004 to 3000, which makes 250 warnings. A shown record must therefore leave together with
    // its captured one. Setting m_FilterIndex directly affects only messages that arrive later, so
    // the second part logs 1500 more, enough to replace all 999 old ones.
    RunLua(R"(
        local function expected(i) return (i % 4 == 0 and "w" or "m") .. i end
        Page.m_FilterIndex = 2
        for i = 1, 3000 do
            if i % 4 == 0 then Host.Engine.Log.Warning(expected(i)) else print(expected(i)) end
        end
        assert(records.Count == 999 and shown.Count == 250, shown.Count)
        local warnings = 0
        for k = 0, 998 do
            assert(records[k].p_Message == expected(2002 + k), records[k].p_Message)
            if records[k].p_LogType == 2 then
                assert(shown[warnings] == records[k])
                warnings = warnings + 1
            end
        end

        -- Once every kept message came under filter 0, the shown list is the whole capture.
        Page.m_FilterIndex = 0
        for i = 3001, 4500 do print(expected(i)) end
        assert(records.Count == 999 and shown.Count == 999, shown.Count)
        for k = 0, 998 do
            assert(records[k].p_Message == expected(3502 + k), records[k].p_Message)
            assert(shown[k] == records[k], k)
        end)");
}

TEST_F(LoggerCapture, FiltersByTypeAndKeepsCaptureOrder) {
    const Ref<XProfilerLoggerPage> page = SceneObject::Create("LoggerPage")->AddComponent<XProfilerLoggerPage>();
    SetGlobal("page", page);
    Step();
    // Filter numbers are not log types: filter 3 picks the error, whereas a plain print is
    // recorded with type 3. Filter 0 lets everything through. Messages that arrive under a filter
    // are still captured, so going back to 0 shows all three in the order they were logged.
    RunLua(R"(
        Host.Engine.Log.Warning("careful")
        page:OnClickFilter(2)
        assert(shown.Count == 1 and shown[0].p_LogType == 2)
        Host.Engine.Log.Error("broken")
        Host.Engine.Log.Info("plain")
        assert(records.Count == 3 and shown.Count == 1)
        page:OnClickFilter(3)
        assert(shown.Count == 1 and shown[0].p_Message == "broken")
        page:OnClickFilter(0)
        assert(shown.Count == 3 and shown[0].p_Message == "careful" and shown[2].p_Message == "plain")
        page:ClearList()
        assert(records.Count == 0 and shown.Count == 0)
        print("only")
        assert(shown.Count == 1))");
}

TEST_F(LoggerCapture, AFailureComesAsAnExceptionWithItsTraceback) {
    // The trace has to be collected while the failing Lua frames still exist. Once the stack has
    // unwound, the function 'fall' could no longer be named in it.
    Guarded(nullptr, "OnUpdate", [&] { RunLua("local function fall() error('hook broke') end fall()"); });
    RunLua(R"(
        local last = records[records.Count - 1]
        assert(last.p_LogType == 4)
        assert(last.p_Message:find("hook broke"))
        assert(last.p_StackTrace:find("in local 'fall'"), last.p_StackTrace))");
}

TEST_F(LoggerCapture, SwitchingOffStopsTheCapture) {
    // s_IsEnableLogger stays true after DisabledLogger, so it does not tell whether messages are
    // being captured at the moment.
    RunLua(R"(
        print("before")
        Page.DisabledLogger()
        print("after")
        assert(records.Count == 1 and records[0].p_Message == "before")
        assert(Page.s_IsEnableLogger))");
}

} // namespace

namespace {

class LoggerPageRows : public Testing::WithLua<Testing::WithUi<Testing::RenderFixture>> {};

TEST_F(LoggerPageRows, RowsShowTheShownRecordsInTheirColoursAndASelectedOneItsTrace) {
    RunLua(R"(
        -- Two profilers keep each message once.
        Host.Engine.SceneObject("A"):AddComponent(Host.XProfiler)
        Host.Engine.SceneObject("B"):AddComponent(Host.XProfiler)
        Host.Engine.Log.Info("plain")
        Host.Engine.Log.Warning("careful")
        assert(Host.XProfilerLoggerPage.s_RecordLogs.Count == 2))");
    // The page is created after the messages were logged, so its rows have to come from the
    // existing capture and not just from new messages.
    const Ref<Transform> page = BuiltinResources::Load<SceneObject>("LoggerPage")->Instantiate(canvas())->transform();
    SetGlobal("page", page);
    Step(10);
    RunLua(R"lua(
        local list = page:Find("Horizontal Layout/ListView"):GetComponent(Host.XGUI.XListView)
        local function row(i) return list:GetItemRenderer(i).transform:Find("Text"):GetComponent(Host.Engine.Text).text end
        assert(list.dataCount == 2 and row(0) == "<color=#FFFFFF>plain</color>", row(0))
        assert(row(1) == "<color=#FFEB04>careful</color>", row(1)))lua");
    // Child 1 is the second row, "careful", the same message as s_RecordLogs[1] in the script
    // below.
    Tap(page->Find("Horizontal Layout/ListView/Content")->GetChild(1));
    RunLua(R"lua(
        local detail = page:Find("Horizontal Layout/Scroll View/Viewport/Content"):GetComponent(Host.Engine.Text).text
        local record = Host.XProfilerLoggerPage.s_RecordLogs[1]
        assert(detail == "careful\n\n" .. record.p_StackTrace, detail))lua");
    // The warnings' filter button shows the warning alone.
    Tap(page->Find("Horizontal Layout/Buttons/btn2"));
    Step(3);
    RunLua(R"lua(
        assert(Host.XProfilerLoggerPage.m_FilterIndex == 2)
        assert(page:Find("Horizontal Layout/ListView"):GetComponent(Host.XGUI.XListView).dataCount == 1)
        Host.XProfiler.ActivedProfiler(false)
        print("after")
        assert(Host.XProfilerLoggerPage.s_RecordLogs.Count == 2, "switching off stops the capture"))lua");
}

TEST_F(LoggerPageRows, AFullPageRedrawsWhenItsOldestShownRowLeavesForAMessageThatIsNotShown) {
    // The warning is the oldest message in a capture that is exactly full. One more plain message
    // pushes it out without adding a shown row, so the page has to notice a removal as well as an
    // addition.
    RunLua(R"(
        Host.XProfilerLoggerPage.EnableLogger()
        Host.Engine.Log.Warning("careful")
        for i = 2, Host.XProfilerLoggerPage.m_MaxLogNum do print("plain " .. i) end)");
    const Ref<Transform> page = BuiltinResources::Load<SceneObject>("LoggerPage")->Instantiate(canvas())->transform();
    SetGlobal("page", page);
    Step(10);
    Tap(page->Find("Horizontal Layout/Buttons/btn2"));
    Step(3);
    // `list` is left global on purpose, because the last script uses it again after the frames in
    // between.
    RunLua(R"lua(
        list = page:Find("Horizontal Layout/ListView"):GetComponent(Host.XGUI.XListView)
        assert(list.dataCount == 1, list.dataCount)
        print("plain 1000"))lua");
    Step(3);
    RunLua(R"lua(
        assert(Host.XProfilerLoggerPage.s_ShowRecordLogs.Count == 0)
        assert(list.dataCount == 0, list.dataCount))lua");
}

} // namespace
