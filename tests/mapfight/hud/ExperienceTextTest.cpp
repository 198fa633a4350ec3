// The experience column: requests spaced in time, labels pushed apart, fading and pooling.

#include "tests/mapfight/MapFightFixture.h"

namespace {

// Shares one panel with its test through the Lua global `panel`, so checks read counters and label
// positions straight from the component.
class ExperienceText : public Testing::MapFightFixture {
protected:
    // The template label is 30 units high, and that height is the gap the test later demands
    // between neighbours. Column starts empty, so the Ft_ExpText components found below it are the
    // ones the panel made.
    ExperienceText() {
        RunLua(R"(
            panel = Engine.Templates.FromJson([[{"name": "exp_panel", "rect": {"size": [400, 400]},
                "components": {"Ft_ExpShow": {"m_textParent": "Column", "m_template": "Label"}},
                "children": [{"name": "Column", "rect": {}},
                             {"name": "Label", "rect": {"size": [200, 30]},
                              "components": {"Ft_ExpText": {}, "XGUI.XMeshText": {"text": ""}, "GradientEffect": {}}}]}
            ]]):Instantiate():GetComponent(Host.Ft_ExpShow))");
    }
};

// Three requests made at once must appear about 0, 0.3 and 0.6 seconds after `start`. Labels are
// sorted by height in each frame, so neighbours can be compared and the last one, the highest, is
// the oldest: "+10". A pair whose lower label sits at exactly 2000 is excused from the gap. A
// request made while hidden is dropped, not queued, and the one after Show takes one of the three
// pooled labels, which leaves two idle.
TEST_F(ExperienceText, ShowsRequestsTimegapApartAtLeastAGapApartAndRetiresThemFaded) {
    PlayLua(R"(
        frames(1)
        local start = Engine.Time.time
        panel:Create("+10", 0.3, "#FF0000", "")
        panel:Create("+20", 0.3, "", "")
        panel:Create("+30", 0.3, "", "")
        same(panel.waitingCount, 3); same(panel.speed, 130)
        local shownAt = {}
        local labels
        repeat
            frames(1)
            if panel.shownCount > #shownAt then shownAt[#shownAt + 1] = Engine.Time.time - start end
            labels = panel.sceneObject.transform:Find("Column"):GetComponentsInChildren(Host.Ft_ExpText)
            table.sort(labels, function(a, b) return a.m_rect.anchoredPosition.y < b.m_rect.anchoredPosition.y end)
            for i = 2, #labels do
                local d = labels[i].m_rect.anchoredPosition.y - labels[i - 1].m_rect.anchoredPosition.y
                assert(d >= 30 - 1e-3 or labels[i - 1].m_rect.anchoredPosition.y == 2000, d)
            end
        until #shownAt == 3
        near(shownAt[1], 0.02, 0.021); near(shownAt[2], 0.3, 0.021); near(shownAt[3], 0.6, 0.021)
        local first = labels[#labels]
        same(first.text, "+10")
        same(first.m_gradientEffect.topColor, Engine.Color(1, 0, 0, 1))
        await(function() return panel.shownCount == 0 end)
        local took = Engine.Time.time - start
        assert(took > 1.95 and took < 2.1, took)
        same(panel.idleCount, 3)

        panel:Hide()
        panel:Create("+1", 0, "", "")
        same(panel.waitingCount, 0)
        panel:Show()
        panel:Create("+1", 0, "", "")
        frames(2)
        same(panel.shownCount, 1); same(panel.idleCount, 2))");
}

} // namespace
