/*
 * Tests a rich text that turns markup into child objects, labels for words and images for pictures
 * and underlines. Markup is first cut into tags with attributes, plain text becoming a "lab" tag,
 * and the resulting elements are then laid out into lines that break at a maximum width. The
 * parser, colour and character helpers are called directly, while layout is read back from the
 * children. Assigning text runs the whole path at once; elements inserted by hand wait for
 * reloadData.
 */
#include "engine/ui/text/Text.h"
#include "tests/support/InterfaceFixture.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Testing;

namespace {

class RichTexts : public InterfaceFixture {
public:
    // Inactive children are skipped, since the component may keep some that are not in use. An
    // image has no words, so its line reads "image", two spaces, then x and y, and the patterns
    // that match such lines count on both spaces.
    RichTexts() {
        Show(R"lua({"rect": {"size": [300, 100]}, "components": {"LRichText": {}}})lua");
        RunLua(R"lua(
            rich = root:GetComponent(XGUI.LRichText)
            -- The active children in drawing order, as "kind text x y" lines.
            function shown()
                local lines = {}
                for i = 0, root.childCount - 1 do
                    local child = root:GetChild(i)
                    if child.sceneObject.activeSelf then
                        local label = child:GetComponent(Engine.Text)
                        local p = child.localPosition
                        lines[#lines + 1] = string.format("%s %s %g %g", label and "label" or "image",
                            label and label.text or "", p.x, p.y)
                    end
                end
                return table.concat(lines, "\n")
            end)lua");
    }
};

TEST_F(RichTexts, MarkupBecomesTagsAndPlainTextAsItStands) {
    // Text before, between and after tags gives a lab even when it is empty, so a lone tag yields
    // three entries. An unclosed "<b" stays text. Unquoted, data=a=b is cut at the second equals
    // sign, while the quoted "a=b" keeps it. The splitter ignores separators inside quotes, but an
    // escaped quote opens none, so the last sample splits into three pieces. Attributes must come
    // back in the order of the markup for the strings to match.
    RunLua(R"lua(
        local function parse(content)
            local seen = {}
            XGUI.LRichText.parseRichElemString(content, function(name, attributes)
                local keys = {}
                for key, value in pairs(attributes) do keys[#keys + 1] = key .. "=" .. value end
                seen[#seen + 1] = name .. "(" .. table.concat(keys, ",") .. ")"
            end)
            return table.concat(seen, " ")
        end
        for content, tags in pairs({
            ["ab<newline />cd"] = "lab(txt=ab) newline() lab(txt=cd)",
            [""] = "lab(txt=)",
            ["a<b"] = "lab(txt=a) lab(txt=<b)",
            ['say "hi there" now'] = 'lab(txt=say "hi there" now)',
            ['<lab txt="hello world" size=24 isUnderLine=TRUE />'] = "lab(txt=) lab(txt=hello world,size=24,isUnderLine=TRUE) lab(txt=)",
            ['<img path=""x"" data=a=b />'] = "lab(txt=) img(path=x,data=a) lab(txt=)",
            ['<Lab txt="a=b" />x'] = "lab(txt=) Lab(txt=a=b) lab(txt=x)",
        }) do
            local got = parse(content)
            assert(got == tags, content .. " gives " .. got)
        end
        local segments = Host.List("string"){}
        XGUI.LRichText.executeParseRichElem(segments, "x<img path=a />", 0)
        assert(segments.Count == 3 and segments[0] == 'lab txt="x"' and segments[1] == "img path=a " and segments[2] == 'lab txt=""')
        local pieces = XGUI.LRichText.SaftSplite('a="b c" \\"d e', string.byte(" "))
        assert(#pieces == 3 and pieces[2] == '\\"d', #pieces))lua");
}

TEST_F(RichTexts, ColoursAreHexTriplesOrWhite) {
    // Three digits are doubled, so #abc is aabbcc and a becomes 170 / 255 = 0.667. A wrong digit
    // count or a character that is not hexadecimal gives white. isChinese answers more broadly
    // than its name says: letters, digits and the empty string count, while a full stop and a
    // space do not.
    RunLua(R"lua(
        local function rgb(c) return string.format("%.3f %.3f %.3f %g", c.r, c.g, c.b, c.a) end
        for text, colour in pairs({["#abc"] = "0.667 0.733 0.800 1", ["red"] = "1.000 1.000 1.000 1",
                                   ["#12345"] = "1.000 1.000 1.000 1", ["##FF00ff"] = "1.000 0.000 1.000 1",
                                   ["#12 45f"] = "1.000 1.000 1.000 1", ["x0000ff"] = "0.000 0.000 1.000 1"}) do
            assert(rgb(XGUI.LRichText.StringToColor(text)) == colour, text .. " gives " .. rgb(XGUI.LRichText.StringToColor(text)))
        end
        assert(XGUI.LRichText.isChinese("ab9") and XGUI.LRichText.isChinese("") and XGUI.LRichText.isChinese("字"))
        assert(not XGUI.LRichText.isChinese(".") and not XGUI.LRichText.isChinese(" ")))lua");
}

TEST_F(RichTexts, PlainTextAndLabelsShowInTheirStyle) {
    // A label's y is the bottom of its line, so a single line sits at minus the total height. The
    // underline is child 0 and is thus drawn beneath the label; it is 1 high and sits 1 below.
    // Widths are rounded down, so a preferred width of 98.7 would count as 98.
    RunLua(R"lua(
        rich.text = 'say "hi there" now'
        assert(shown() == 'label say "hi there" now 0 ' .. -rich.realLineHeight, shown())
        rich.text = '<lab txt="hello world" size=24 isUnderLine=TRUE />'
        local underline, label = root:GetChild(0), nil
        for i = 0, root.childCount - 1 do
            local text = root:GetChild(i):GetComponent(Engine.Text)
            if text and text.sceneObject.activeSelf then label = text end
        end
        assert(label.text == "hello world" and label.fontSize == 24 and label.raycastTarget)
        assert(label.color.r == 1 and label.color.g == 0 and label.color.b == 1, "untagged colour is magenta")
        local line = underline:GetComponent(Engine.Image)
        assert(line and line.enabled and underline.sizeDelta.y == 1 and near(underline.sizeDelta.x, math.floor(label.preferredWidth)))
        assert(near(underline.localPosition.y, label.transform.localPosition.y - 1))
        assert(rich.realLineWidth == math.floor(label.preferredWidth) and root.sizeDelta.x == rich.realLineWidth))lua");
}

TEST_F(RichTexts, BoxesBreakAtTheWidthAndLinesTakeTheirHeight) {
    // Thirty boxes of 10 fill a line of 300, and the last one starts a second line at -20;
    // centred, it sits at (300 - 10) / 2 = 145. The second round adds 31 more and still expects a
    // height of 20, so reloadData must not carry elements over: 62 boxes would fill three lines. A
    // verticalSpace of 40 acts as the height of each line here, giving 2 * 40 = 80.
    RunLua(R"lua(
        for _, case in ipairs({{XGUI.RichAlignType.LEFT_TOP, 0}, {XGUI.RichAlignType.DESIGN_CENTER, 145}}) do
            rich.alignType = case[1]
            for _ = 1, 31 do rich:insertElement("face.png", "", 10, 10) end
            rich:reloadData()
            local last = shown():match("image  ([%-%d]+ [%-%d]+)$")
            assert(last == case[2] .. " -20", last)
            assert(rich.realLineHeight == 20 and rich.realLineWidth == 0)
        end
        rich.alignType = XGUI.RichAlignType.LEFT_TOP
        rich.verticalSpace = 40
        rich.text = "a<newline />b"
        assert(rich.realLineHeight == 80 and shown():match("^label a 0 %-40\nlabel b 0 %-80$"), shown())
        rich.verticalSpace = 0
        rich.text = "<newline />"
        assert(rich.realLineHeight == 54, "a leading break leaves an empty band above its own line"))lua");
}

TEST_F(RichTexts, OnlyPunctuationTakesItsWordToTheNextLine) {
    // The search widens the limit by one unit at a time and assigns the text again to lay it out
    // anew. At the width found, one more character overflows. A full stop pulls the whole word
    // down with it, even when the word is a label of its own, whereas a letter or a space moves
    // down alone.
    RunLua(R"lua(
        -- The least width that holds the words on one line: the sum of the widths of their characters.
        rich.text = "hello world"
        local oneLine = rich.realLineHeight
        rich.maxLineWidth = 1
        repeat rich.maxLineWidth = rich.maxLineWidth + 1; rich.text = "hello world" until rich.realLineHeight == oneLine
        for text, labels in pairs({["hello world."] = "hello |world.", ["hello worldx"] = "hello world|x",
                                   ["hello world "] = "hello world| ", ["hello <lab txt=world color=#00f />."] = "hello |world|."}) do
            rich.text = text
            local got = {}
            for line in shown():gmatch("label ([^\n]-) [%-%d.]+ [%-%d.]+\n?") do got[#got + 1] = line end
            assert(table.concat(got, "|") == labels, text .. " gives " .. table.concat(got, "|"))
        end)lua");
}

TEST_F(RichTexts, ClicksReportTheDataOfUnderlinedLabels) {
    RunLua(R"lua(
        clicked = {}
        rich.onClickHandler = function(data) clicked[#clicked + 1] = data end
        rich.text = '<lab txt="press here" isUnderLine=true data=item:7 /><newline /><lab txt="and here" isUnderLine=true />')lua");
    Step();
    std::vector<Ref<Text>> labels;
    // Only active labels count, and the empty labs that the parser puts around the tags must leave
    // none, so two are expected.
    for (const Ref<Text>& label : Eval<Ref<Transform>>("root")->GetComponentsInChildren<Text>())
        if (label->sceneObject()->activeSelf()) labels.push_back(label);
    ASSERT_EQ(labels.size(), 2u);
    Tap(labels[0]->transform());
    Tap(labels[1]->transform());
    // The second label is underlined but has no data, so its tap must not call the handler; a call
    // with an empty string would leave a trailing space here.
    EXPECT_EQ(Eval<std::string>("table.concat(clicked, ' ')"), "item:7");
}

} // namespace
