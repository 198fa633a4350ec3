/*
 * Checks that text assets packed into an archive reach a label, and that a font which cannot be
 * read is refused. Content is written as in-memory files, packed, opened as an archive and
 * instantiated from a prefab that names its font and sprites. The first test then unloads the
 * archive under the living label to see what it falls back to.
 */
#include "engine/base/Files.h"
#include "engine/content/Archive.h"
#include "engine/render/Picture.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/MeshText.h"
#include "engine/ui/text/TextSprites.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PackedContent.h"

namespace Engine {
namespace {

using TextAssetsTest = Testing::EngineFixture;

TEST_F(TextAssetsTest, ATemplateBringsItsFontAndSprites) {
    const Bytes icons = Picture{8, 4, true, std::vector<Color32>(32)}.EncodePng();
    const Testing::PackedContent content({
        {"gui/Title.ttc", Files::ReadText(Font::BuiltinPath())},
        {"gui/Icons.png", std::string(AsText(icons))},
        {"gui/Icons.textsprites",
         R"({"texture": "Icons.png", "sprites": [{"name": "coin", "rect": [0, 0, 8, 4], "scale": 1.5}]})"},
        {"gui/Price.prefab", R"({"components": {"MeshText": {"text": "金<sprite name=coin>", "fontSize": 20,
                                                             "font": "Title.ttc", "spriteAsset": "Icons.textsprites"}}})"},
    });
    const Ref<Archive> archive = content.Open("gui.asset");
    const auto label = Instantiate(archive->Load<SceneObject>("Price.prefab"))->GetComponent<MeshText>();
    EXPECT_EQ(label->font()->name(), "Title");
    // The ideograph is 20 wide at font size 20. The sprite is 20 * 1.5 = 30 high and, at 8 by 4,
    // twice as wide: 60.
    EXPECT_FLOAT_EQ(label->preferredWidth(), 20 + 60);

    archive->Unload(true);
    label->set_text("金<sprite=0>");
    Step();
    EXPECT_EQ(label->layout().font(), Font::builtin());
    // With its sprites gone the tag is plain text: one ideograph and the ten characters of
    // `<sprite=0>`.
    EXPECT_EQ(label->layout().text().elements.size(), 11u);
}

TEST_F(TextAssetsTest, ADamagedFontIsRefusedByName) {
    try {
        const Testing::PackedContent content(Testing::PackedContent::Sources{{"gui/Broken.ttf", "not a font"}});
        // Reached when packing accepts the file, so a missing exception cannot pass unnoticed.
        FAIL();
    } catch (const std::exception& error) {
        EXPECT_NE(std::string_view(error.what()).find("Broken.ttf"), std::string_view::npos) << error.what();
    }
}

} // namespace
} // namespace Engine
