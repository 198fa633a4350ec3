/*
 * Lays text out without drawing it and checks where lines break, what is cut off, how markup is
 * read and how the mesh is numbered. Most tests build a layout in a box at font size 20 and
 * compare the string that Shown makes of it. The others go through the generator, which measures
 * text and builds its mesh, or use the glyph atlas directly. An ideograph is 20 wide throughout,
 * so expected breaks follow from the box's width.
 */
#include "engine/base/Error.h"
#include "engine/base/Utf8.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextGenerator.h"
#include "tests/support/EngineFixture.h"

namespace Engine {
namespace {

using TextLayoutTest = Testing::EngineFixture;

/// At size 20 an ideograph is 20 wide.
TextSettings Box(float width, float height = 1000) {
    return {.fontSize = 20, .richText = true, .rect = {0, 0, width, height}};
}

/// The characters that show, with '|' between lines.
std::string Shown(const TextLayout& layout) {
    std::string shown;
    for (int line = 0; line < layout.shownLineCount(); ++line) {
        if (line > 0) shown += '|';
        for (int i = layout.lines()[line].begin; i < layout.lines()[line].end; ++i) {
            const char32_t character = layout.text().elements[i].character;
            // The newline belongs to its line's range but is left out, since '|' already marks the
            // break. An element without a character appears as '#'.
            if (character != U'\n') Utf8::Append(shown, character == 0 ? U'#' : character);
        }
    }
    return shown;
}

TEST_F(TextLayoutTest, CharactersThatTheBuiltInFontLeavesEmptyComeFromTheFallbackFont) {
    // The built-in font maps the first four (the last two are the angstrom sign and the tilde operator) to glyphs
    // without an outline, and the Hangul filler is meant to be blank.
    const std::pair<char32_t, bool> cases[] = {{U'℃', true},   {U'ǎ', true},  {0x212B, true}, {0x223C, true},
                                               {U'温', false}, {U'A', false}, {U' ', false},  {0x3164, false}};
    for (const auto& [character, fallback] : cases) {
        EXPECT_EQ(Font::NeedsFallback(character), fallback) << uint32_t(character);
        if (!Font::HasInk(character) || character == 0x3164) continue;
        // The built-in font is asked in each case, so for the fallback characters it must return
        // the fallback's ink and not an empty glyph.
        const GlyphMetrics metrics = Font::builtin()->Measure(character, false);
        EXPECT_GT(metrics.inkRight, metrics.inkLeft) << uint32_t(character);
    }
}

TEST_F(TextLayoutTest, BreaksLinesByWordAndByIdeograph) {
    const std::pair<const char*, const char*> cases[] = {
        {"one two three", "one two |three"}, {"a\n\nb\n", "a||b|"},
        {"你好世界再见", "你好世界|再见"},   {"你好世界。再见", "你好世|界。再见"},
        {"你好世「界」", "你好世|「界」"},   {"你好 world", "你好 |world"},
        {"00000000000", "0000000|0000"},     {"one two\u00A0ten", "one |two\u00A0ten"},
    };
    // 81 holds four ideographs and one unit to spare. A full stop may not begin a line, so it
    // takes the ideograph before it along, and an opening bracket may not end one. The no-break
    // space keeps its two words together.
    for (const auto& [text, lines] : cases) EXPECT_EQ(Shown({text, Box(81), Markup::Plain}), lines);
    // Even with no width a line takes one character, so the layout always gets on.
    EXPECT_EQ(Shown({"你好", Box(0), Markup::Plain}), "你|好");
}

TEST_F(TextLayoutTest, TruncatesWholeLinesAndAlignsWhatIsLeft) {
    TextSettings settings = Box(50, 60);
    settings.alignment = Alignment::LowerRight;
    const TextLayout layout("一二三\n四", settings, Markup::Plain);
    EXPECT_EQ(Shown(layout), "一二|三");
    // Three lines are needed and two fit. Element 2 is the last one shown, and it has to touch the
    // right and bottom edges although more text was cut.
    EXPECT_NEAR(layout.CellOf(2).xMax(), 50, 0.01);
    EXPECT_NEAR(layout.CellOf(2).yMin(), 0, 0.01);
    EXPECT_GT(layout.size().y, 60);
    // The first line shows even when the box is too low for it.
    EXPECT_EQ(Shown({"一", Box(50, 1), Markup::Plain}), "一");
}

TEST_F(TextLayoutTest, ATextFitsItsPreferredSize) {
    const std::string text = "Level <size=33>12</size> 勇者\nsecond";
    const auto generator = New<TextGenerator>();
    TextSettings settings = Box(0);
    settings.rect.width = generator->GetPreferredWidth(text, settings);
    // The width has to be set first, because the height depends on where lines wrap.
    settings.rect.height = generator->GetPreferredHeight(text, settings);
    EXPECT_EQ(Shown({text, settings, Markup::Plain}), "Level 12 勇者|second");

    settings.lineSpacing = 0;
    EXPECT_GT(generator->GetPreferredHeight("勇", settings), 20);
}

TEST_F(TextLayoutTest, MalformedMarkupIsShownAsText) {
    for (const char* text :
         {"a < b > c", "<", "<>", "</b>", "<b", "<color=nope>x</color>", "<size=99999>x", "<size=nan>", "<size=>",
          "<sprite=0>", "<link=\"open>x", "<b=1>", "<i am here>", "<=>", "<#xyz>", "<quad size=-1 />"}) {
        EXPECT_EQ(Shown({text, Box(1e6), Markup::Mesh}), text);
        EXPECT_EQ(Shown({text, Box(1e6), Markup::Plain}), text);
    }
    // The first `<` opens no tag and stays as text, `noparse` keeps the `<i>`, and the byte that
    // is not UTF-8 becomes the replacement character.
    EXPECT_EQ(Shown({"<<b>x</b><noparse><i></noparse><br>\xFF", Box(1e6), Markup::Mesh}), "<x<i>|\uFFFD");
}

TEST_F(TextLayoutTest, PlainMeshHasOneQuadForEachUnit) {
    const auto generator = New<TextGenerator>();
    generator->Populate("<color=red>A</color> <quad size=24 width=1.5 />\n😀B", Box(500));
    const MeshBuilder& mesh = *generator->mesh();
    // Units are UTF-16, tags included: 11 for the opening colour tag, 1 for A, 8 for the closing
    // tag, 1 space, 26 for the quad tag, 1 newline, 2 for the emoji and 1 for B, which makes 51.
    ASSERT_EQ(mesh.vertexCount(), 4 * 51);
    const auto corner = [&](int unit, int index) { return mesh.GetVertex(4 * unit + index).position; };

    std::vector<int> withArea;
    for (int unit = 0; unit < 51; ++unit) {
        // Units that draw nothing keep a quad whose corners coincide, so the index of a unit still
        // leads to its vertices.
        if (corner(unit, 0) != corner(unit, 2)) withArea.push_back(unit);
    }
    EXPECT_EQ(withArea, (std::vector{11, 21, 48, 50}));
    EXPECT_EQ(mesh.GetVertex(4 * 11).color, Color32(255, 0, 0));
    // The quad is 24 high and 24 * 1.5 = 36 wide.
    EXPECT_EQ(corner(21, 1) - corner(21, 0), Vector3(36, 0, 0));
    EXPECT_EQ(corner(21, 3) - corner(21, 0), Vector3(0, -24, 0));

    generator->Populate(std::string(20000, 'x'), Box(500));
    // 20000 characters would need 80000 vertices, so the mesh stops at its limit.
    EXPECT_EQ(mesh.vertexCount(), MeshBuilder::kMaxVertices);
}

TEST_F(TextLayoutTest, AFullAtlasBeginsANewPageAndLeavesTheOldOneAlone) {
    GlyphAtlas atlas;
    const auto paint = [](const GlyphKey&) { return GlyphBitmap{500, 500, 0, 0, std::vector<uint8_t>(500 * 500)}; };
    const GlyphKey early[] = {{U'a', 9}, {U'b', 9}, {U'c', 9}};
    const GlyphKey late[] = {{U'a', 9}, {U'x', 9}, {U'y', 9}};
    const auto first = atlas.Gather(early, paint);
    const Rect uv = first->Find(early[0])->uv;

    // Three glyphs of 500 by 500 fit on a page but the two new ones do not fit beside them. `a` is
    // asked for again and has to be on the new page too, while its place on the old page stays
    // valid.
    const auto second = atlas.Gather(late, paint);
    EXPECT_NE(first, second);
    for (const GlyphKey& glyph : late) EXPECT_TRUE(second->Find(glyph));
    EXPECT_EQ(first->Find(early[0])->uv, uv);
    EXPECT_THROW(FontFace::FromBytes("not a font"), Error);
}

} // namespace
} // namespace Engine
