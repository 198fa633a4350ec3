/*
 * Drives a progress bar that queues its steps, and checks the fill width, label text and order of
 * callbacks. ShowBar must come first, since it defines the globals `bar`, `label` and `calls` that
 * the scripts use. Handlers append words to `calls`, so one string comparison proves both how many
 * callbacks ran and in what order. Scripts that need time to pass run through PlayLua, where
 * `wait` lets frames go by.
 */
#include "tests/support/InterfaceFixture.h"
#include "ui/images/XProgressSize.h"

using namespace Engine;
using namespace Testing;

namespace {

class QueuedBars : public InterfaceFixture {
public:
    /// A 210 x 30 bar less a margin of 10, as the global `bar`, with its calls logged in `calls`.
    void ShowBar(const std::string& settings = "") {
        // `settings` is spliced in right after the interval, so it has to begin with a comma and
        // hold complete JSON members.
        Show(R"({"rect": {"size": [210, 30]}, "components": {"XProgressSize": {"progress_img": "Bar",
            "bg_img": "Back", "label": "Label", "interval": 10)" +
             settings + R"(}}, "children": [
                {"name": "Back", "components": {"Image": {}}},
                {"name": "Bar", "rect": {"size": [50, 20]}, "components": {"Image": {}}},
                {"name": "Label", "components": {"XMeshText": {}}}]})");
        RunLua(R"(
            bar = root:GetComponent(XGUI.XProgressSize)
            label = root:Find("Label"):GetComponent(XGUI.XMeshText)
            calls = ""
            bar.onProgressEnd = function() calls = calls .. "end " end
            bar.onProgressDone = function() calls = calls .. "done " end)");
    }
};

// The full width is 210 - 10 = 200, so 30 of 120 ends at 50. The first step fills to "MAX", then
// reports "end" with the value already back at 0 while the label still reads "MAX". The second
// step reports only "done", and the last wait of 30 frames proves that neither callback comes
// twice.
TEST_F(QueuedBars, QueuedStepsFillOneAfterAnother) {
    ShowBar();
    PlayLua(R"(
        local bar_rect = root:Find("Bar")
        assert(bar_rect.rect.width == 0 and label.text == "0/100", label.text)
        assert(root:Find("Back").anchorMax == Engine.Vector2(1, 1) and bar_rect.pivot == Engine.Vector2(0, 1))
        bar:SetValue(100, 100, 0.5, true)
        bar:SetValue(30, 120, 0.5, false)
        local full = false
        bar.onProgress = function() full = full or label.text == "MAX" end
        repeat wait() until calls == "end "
        assert(full and label.text == "MAX" and bar.curVal == 0, label.text)
        repeat wait() until calls == "end done "
        assert(label.text == "30/120" and bar.curVal == 30 and bar.maxVal == 120, label.text)
        assert(bar_rect.rect.width == 50, bar_rect.rect.width)
        wait(30)
        assert(calls == "end done "))");
}

// A duration of 0 skips the animation and discards whatever was queued, so no callback follows.
// With a maximum of 0 the label reads "0/1", while InitValue(0, 0) keeps "0/0". In the label
// format {0} is the value and {1} the maximum, hence "1 of 0.5".
TEST_F(QueuedBars, RepeatsAreDroppedAndAZeroDurationShowsAtOnce) {
    ShowBar();
    PlayLua(R"(
        bar:SetValue(10, 100, 0.2, false)
        bar:SetValue(10, 100, 0.2, false)
        bar.insepect = false
        bar:SetValue(10, 100, 0.2, false)
        bar:SetValue(20, 100, 0.2, false)
        bar:SetValue(50, 0, 0, false)
        assert(label.text == "0/1" and bar.curVal == 0)
        wait(20)
        assert(calls == "" and label.text == "0/1", "the queue went with it")
        bar:InitValue(0, 0)
        assert(label.text == "0/0", "an empty bar is not full")

        bar.showMaxText = false
        bar:SetValue(1, 1, 0, false)
        assert(label.text == "1/1")
        bar:SetText("{1} of {0}")
        bar:SetValue(0.5, 1, 0, false)
        assert(label.text == "1 of 0.5", label.text)
        bar:SetText("")
        bar.labeStyle = XGUI.XProgressSize.LabeStyle.Normal
        bar:SetValue(0.25, 1, 0, false)
        assert(label.text == "25.0%", label.text))");
}

// The second SetValue replaces the running step, which then never reports: `calls` holds a single
// "done ". Each value seen is multiplied by 10 and compared with the nearest whole number, with a
// small tolerance because tenths are not exact in binary.
TEST_F(QueuedBars, ACoverStartsFromWhatIsShownAndTenthsAreRounded) {
    ShowBar(R"(, "m_playType": "COVER", "FloorTween": false)");
    PlayLua(R"(
        local seen = {}
        bar.onProgress = function() seen[#seen + 1] = bar.curVal end
        bar:SetValue(1, 10, 1, false)
        wait(26)
        local shown = bar.curVal
        bar:SetValue(2, 10, 1, false)
        repeat wait() until calls == "done "
        for _, v in ipairs(seen) do assert(math.abs(v * 10 - math.floor(v * 10 + 0.5)) < 1e-4, v) end
        assert(shown > 0 and shown < 1 and bar.curVal == 2 and label.text == "2.0/10.0", label.text))");
}

// Even a 32-bit float holds 12345678 exactly, as it is below 2^24. The 80 at the end therefore
// comes from writing seven significant digits and padding with zeros, not from storage.
TEST_F(QueuedBars, LargeValuesAreWrittenWithoutExponent) {
    ShowBar();
    RunLua(R"(
        assert(XGUI.XProgressSize.ConvertFloatValue(1e7) == "10000000")
        bar:SetValue(12345678, 100000000, 0, false)
        assert(label.text == "12345680/100000000", label.text))");
}

} // namespace
