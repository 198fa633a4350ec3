#include "bench/support/Bench.h"
#include "engine/base/Error.h"
#include "engine/content/Templates.h"
#include "engine/host/Window.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/text/Text.h"
#include "render/XShader.h"
#include "ui/text/SpriteGraphic.h"
#include "ui/text/XInlineManager.h"
#include "ui/text/XInlineText.h"

using namespace Engine;
using namespace XGUI::EmojiText;

namespace {

constexpr int kTexts = 20;
constexpr int kEmojiPerText = 10;

Ref<Transform> AddRect(const Ref<Transform>& parent, Vector2 position, Vector2 size) {
    const Ref<Transform> rect = SceneObject::Create()->transform();
    rect->SetParent(parent, false);
    rect->SetRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    return rect;
}

Vector2 LinePosition(int line) {
    return {0, float(330 - line * 34)};
}

std::string TokenText(int line) {
    std::string text = fmt::format("line {} ", line);
    for (int i = 0; i < kEmojiPerText; ++i) text += "&face#1& ";
    return text;
}

double RebuildsIn(const std::function<void()>& work) {
    const int64_t before = Graphic::rebuildCount();
    work();
    return double(Graphic::rebuildCount() - before);
}

} // namespace

BENCH(InlineTextPanel) {
    Time::set_steppedDelta(1.0 / 30);
    XShader::isInitSuccessful = true;
    const Window window({.headless = true, .width = 1280, .height = 720});
    std::vector<std::string> outputTexts;
    double inlineFrame = 0;
    {
        const Ref<Transform> root = SceneObject::Create()->AddComponent<Canvas>()->transform();
        const Ref<Transform> panel = Templates::FromJson(R"({"rect": {"size": [1200, 700]},
            "components": {"XInlineManager": {"_spriteGraphics": ["Atlas"]}},
            "children": [{"name": "Atlas", "rect": {"size": [1200, 700]}, "components": {"SpriteGraphic": {}}}]})")
                                         ->Instantiate(root)
                                         ->transform();
        const auto atlas = New<SpriteAsset>();
        atlas->Id = 1;
        atlas->IsStatic = true;
        atlas->TexSource = New<Texture2D>(16, 16);
        atlas->ListSpriteGroup.push_back(
            {.Tag = "face", .ListSpriteInfor = {{.Uv = {{0, 1}, {1, 1}, {1, 0}, {0, 0}}}}});
        panel->GetComponentInChildren<SpriteGraphic>()->m_spriteAsset = atlas;
        panel->GetComponent<XInlineManager>()->Initialize();
        std::vector<Ref<XInlineText>> texts;
        for (int line = 0; line < kTexts; ++line) {
            texts.push_back(AddRect(panel, LinePosition(line), {1100, 32})->AddComponent<XInlineText>());
            texts.back()->set_text(TokenText(line));
        }
        for (int i = 0; i < 4; ++i) Frame::Step();
        const Ref<SpriteGraphic> drawn = panel->GetComponentInChildren<SpriteGraphic>();
        if (drawn->mesh()->vertexCount() != 4 * kTexts * kEmojiPerText)
            Fail("the atlas graphic draws {} vertices", drawn->mesh()->vertexCount());
        for (const Ref<XInlineText>& text : texts) outputTexts.push_back(text->text());
        Bench::Report("inline texts, unchanged frame: meshes rebuilt", RebuildsIn(&Frame::Step), "", 0);
        Bench::Report("inline texts: graphics that draw the 200 emoji",
                      double(panel->GetComponentsInChildren<SpriteGraphic>().size()), "", 1);
        inlineFrame = Bench::CpuSeconds(&Frame::Step);
        root->sceneObject()->DestroyImmediate();
    }
    {
        const Ref<Transform> root = SceneObject::Create()->AddComponent<Canvas>()->transform();
        const Ref<Transform> panel = AddRect(root, {}, {1200, 700});
        for (int line = 0; line < kTexts; ++line)
            AddRect(panel, LinePosition(line), {1100, 32})->AddComponent<Text>()->set_text(outputTexts[size_t(line)]);
        for (int i = 0; i < 4; ++i) Frame::Step();
        const double plainFrame = Bench::CpuSeconds(&Frame::Step);
        Bench::Compare("inline texts with 200 emoji, unchanged frame, against plain texts of the same output",
                       inlineFrame * 1e6, plainFrame * 1e6, "us", 1.2);
        root->sceneObject()->DestroyImmediate();
    }
    Frame::Shutdown();
}
