/*
 * Tests four small widgets on their own: letter spacing, a text with fixed spaces and a grey
 * state, floating toasts, and an input field. Each test builds one object from JSON and reads back
 * its mesh, colours, position over time or click order. The toast test is the one that depends on
 * time, since it samples the children after each frame and derives start, fade and end from those
 * samples.
 */
#include "tests/support/InterfaceFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

using SmallWidgets = InterfaceFixture;

TEST_F(SmallWidgets, LetterSpacingMovesEachLettersByItsPlaceInItsLine) {
    Show(R"({"rect": {"size": [400, 200]}, "components": {"Text": {"text": "abc\nabc", "fontSize": 20}}})");
    // The shift is the place in the line times the spacing of 2, and the line feed keeps a quad of
    // its own, so quad 3 moves by 6 and quad 4 starts again at 0. SetVerticesDirty makes the
    // second Rebuild pick up the spacing. Lines counts six vertices for each character, not the
    // four of the mesh: the last "ef" has 12, from 36 to 47, while the single line "abcde" ends at
    // 35, which is one character more than its letters.
    PlayLua(R"lua(
        local text = root:GetComponent(Engine.Text)
        local function xs()
            text:Rebuild()
            local mesh, result = text.mesh, {}
            for v = 0, mesh.vertexCount - 1 do result[v] = mesh:GetVertex(v).position.x end
            return result
        end
        local plain = xs()
        local spacing = root.sceneObject:AddComponent(Host.TextSpacing)
        spacing._textSpacing = 2
        text:SetVerticesDirty()
        local spaced = xs()
        -- Characters 0 to 2 of the first line, then its line feed, then characters 0 to 2 of the second.
        for quad, shift in pairs({[0] = 0, [1] = 2, [2] = 4, [3] = 6, [4] = 0, [6] = 4}) do
            for corner = 0, 3 do
                local v = quad * 4 + corner
                assert(math.abs(spaced[v] - plain[v] - shift) < 0.001, "quad " .. quad .. " moved " .. spaced[v] - plain[v])
            end
        end
        local lines = Host.TextSpacing.Lines("abcde")
        assert(#lines == 1 and lines[1].StartVertexIndex == 0 and lines[1].EndVertexIndex == 35)
        lines = Host.TextSpacing.Lines("ab\ncd\nef")
        assert(lines[2].StartVertexIndex == 18 and lines[3].EndVertexIndex == 47 and lines[3].VertexCount == 12))lua");
}

TEST_F(SmallWidgets, APlainTextKeepsItsSpacesTogetherAndReturnsFromGrey) {
    Show(R"({"rect": {}, "components": {"XText": {"color": "#FF0000"}, "Outline": {"effectColor": "#0000FF"}}})");
    // The normal colours are kept apart from the grey ones, for the text and its outline alike. A
    // colour assigned while grey replaces the kept one, so green comes back at the end and not the
    // red of the JSON.
    RunLua(R"lua(
        local text = root:GetComponent(XGUI.XText)
        text.text = "a b"
        assert(text.text == "a\u{A0}b")
        text:SetGray(true)
        assert(near(text.color.r, 0.227) and near(text.OutLine.effectColor.r, 0.478))
        text:SetGray(false)
        assert(text.color.r == 1 and text.color.b == 0 and text.OutLine.effectColor.b == 1)
        text:SetGray(true)
        text.color = Engine.Color(0, 1, 0, 1)
        text:SetGray(false)
        assert(text.color.g == 1 and text.color.r == 0, "a colour written while grey is the one restored"))lua");
}

TEST_F(SmallWidgets, ToastsStartApartRiseAndFade) {
    Show(R"({"rect": {}, "components": {"XFloatTexts": {"template": "Toast"}},
             "children": [{"name": "Toast", "rect": {}, "components": {"XMeshText": {}}}]})");
    // A toast that has ended is moved to a y of 9999 or more, so that position marks its end and
    // risen keeps the last y before it. Toast a fades from 0.1 s and ends at 1.1 s, having risen
    // 2.2, which is 2 units a second. The empty string takes no turn: c still starts one interval
    // after b. Starts run on unscaled time, but movement and fading stop at timeScale 0. At speed
    // 30, 50 frames of 0.02 s carry the last toast to about -30.
    PlayLua(R"lua(
        local toasts = root:GetComponent(XGUI.XFloatTexts)
        local Time = Engine.Time
        -- Where each text is, by its words: time of start, and its place and alpha at each frame.
        local function watch(frames, seen)
            for _ = 1, frames do
                wait()
                for i = 0, root.childCount - 1 do
                    local child = root:GetChild(i)
                    local label = child:GetComponent(XGUI.XMeshText)
                    if child.sceneObject.activeSelf and label.text ~= "" then
                        local entry = seen[label.text] or {start = Time.unscaledTime}
                        entry.y = child.anchoredPosition.y
                        entry.alpha = child:GetComponent(Engine.CanvasGroup).alpha
                        if entry.y < 9999 and entry.alpha < 1 and not entry.fading then entry.fading = Time.unscaledTime - entry.start end
                        if entry.y >= 9999 and not entry.gone then entry.gone = Time.unscaledTime - entry.start end
                        if not entry.gone then entry.risen = entry.y end
                        seen[label.text] = entry
                    end
                end
            end
            return seen
        end
        local t0 = Time.unscaledTime
        toasts:Show("a") toasts:Show("b") toasts:Show("") toasts:Show("c")
        local seen = watch(70, {})
        assert(seen.a.start - t0 < 0.03, "the first starts at once")
        -- A start waits for more than the interval, so by whole frames of 0.02 s.
        assert(math.abs(seen.b.start - seen.a.start - 0.21) < 0.015 and math.abs(seen.c.start - seen.b.start - 0.21) < 0.015)
        assert(seen[""] == nil)
        assert(math.abs(seen.a.fading - 0.1) < 0.03 and math.abs(seen.a.gone - 1.1) < 0.03, seen.a.gone)
        assert(math.abs(seen.a.risen - 2.2) < 0.1, seen.a.risen)

        Time.timeScale = 0
        toasts:Show("still")
        seen = watch(30, {})
        assert(seen.still and seen.still.y == 0 and seen.still.alpha == 1, "no time, no movement and no fade")
        Time.timeScale = 1
        toasts.direction = XGUI.XFloatTexts.FloatDir.DOWN
        toasts.speed = 30
        toasts:Show("down")
        seen = watch(50, {})
        assert(math.abs(seen.down.risen + 30) < 1.5, seen.down.risen))lua");
}

TEST_F(SmallWidgets, AnInputFieldCallsBackAfterItsOwnClick) {
    Show(R"({"rect": {"size": [300, 60]}, "components": {"Image": {}, "XInputField": {"textComponent": "Text"}},
             "children": [{"name": "Text", "rect": {"size": [300, 60]}, "components": {"Text": {}}}]})");
    // isEditing is read inside the callback, because after the tap it would be true whichever of
    // the two had run first.
    RunLua(R"lua(
        field = root:GetComponent(XGUI.XInputField)
        editingWhenCalled = nil
        field.OnPointerClickCallBack = function() editingWhenCalled = field.isEditing end)lua");
    // The tap goes to the root, which carries both the image and the field.
    Tap(Eval<Ref<Transform>>("root"));
    EXPECT_TRUE(Eval<bool>("editingWhenCalled"));
}

} // namespace
