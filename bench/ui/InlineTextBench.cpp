#include "bench/support/Bench.h"
#include "engine/base/Error.h"
#include "engine/content/Templates.h"
#include "engine/host/Window.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasContent.h"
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

/// Each side's round: a few frames, a couple of milliseconds; and the frames untimed after a switch.
constexpr int kFramesPerRound = 4;
constexpr int kSettlingFrames = 2;
constexpr int kRounds = 200;

double RebuildsIn(const std::function<void()>& work) {
    const int64_t before = Graphic::rebuildCount();
    work();
    return double(Graphic::rebuildCount() - before);
}

/// An atlas of one emoji, in a colour that shows where each is drawn.
Ref<SpriteAsset> OneEmojiAtlas() {
    const auto atlas = New<SpriteAsset>();
    atlas->Id = 1;
    atlas->IsStatic = true;
    const auto texture = New<Texture2D>(16, 16);
    texture->SetPixels32(std::vector<Color32>(16 * 16, Color32(250, 180, 40, 255)));
    texture->Apply();
    atlas->TexSource = texture;
    atlas->ListSpriteGroup.push_back({.Tag = "face", .ListSpriteInfor = {{.Uv = {{0, 1}, {1, 1}, {1, 0}, {0, 0}}}}});
    return atlas;
}

std::vector<Color32> PictureOf(const Ref<Transform>& shown, const Ref<Transform>& hidden) {
    hidden->sceneObject()->SetActive(false);
    shown->sceneObject()->SetActive(true);
    Frame::Step();
    return Screen::Capture()->GetPixels32();
}

} // namespace

BENCH(InlineTextPanel) {
    Time::set_steppedDelta(1.0 / 30);
    XShader::isInitSuccessful = true;
    const Window window({.headless = true, .width = 1280, .height = 720});
    const Ref<Transform> inlineRoot = SceneObject::Create()->AddComponent<Canvas>()->transform();
    const Ref<Transform> panel = Templates::FromJson(R"({"rect": {"size": [1200, 700]},
        "components": {"XInlineManager": {"_spriteGraphics": ["Atlas"]}},
        "children": [{"name": "Atlas", "rect": {"size": [1200, 700]}, "components": {"SpriteGraphic": {}}}]})")
                                     ->Instantiate(inlineRoot)
                                     ->transform();
    const Ref<SpriteAsset> atlas = OneEmojiAtlas();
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
    Bench::Report("inline texts, unchanged frame: meshes rebuilt", RebuildsIn(&Frame::Step), "", 0);
    Bench::Report("inline texts: graphics that draw the 200 emoji",
                  double(panel->GetComponentsInChildren<SpriteGraphic>().size()), "", 1);

    // The plain side shows the same picture without the inline machinery: the emoji quads that the manager merged,
    // given once to a graphic of the same atlas, beneath plain texts of what the inline ones give out, aligned as they
    // are. Nearly all of either frame is the software rasterizer's drawing, and the emoji take a draw of their own, so
    // the two sides draw the same and the comparison shows what the inline texts and their manager add to a frame.
    const Ref<Transform> plainRoot = SceneObject::Create()->AddComponent<Canvas>()->transform();
    const Ref<Transform> plainPanel = AddRect(plainRoot, {}, {1200, 700});
    const Ref<SpriteGraphic> plainEmoji = AddRect(plainPanel, {}, {1200, 700})->AddComponent<SpriteGraphic>();
    plainEmoji->m_spriteAsset = atlas;
    plainEmoji->set_MeshInfo(New<MeshInfo>(*drawn->MeshInfo()));
    plainEmoji->BeginDraw();
    for (int line = 0; line < kTexts; ++line) {
        const Ref<Text> text = AddRect(plainPanel, LinePosition(line), {1100, 32})->AddComponent<Text>();
        text->set_alignByGeometry(true);
        text->set_text(texts[size_t(line)]->text());
    }
    const auto drawsOf = [](const Ref<Transform>& root) {
        return root->GetComponent<Canvas>()->content().batchCount();
    };
    const std::vector<Color32> inlinePicture = PictureOf(inlineRoot, plainRoot);
    const int inlineDraws = drawsOf(inlineRoot);
    const std::vector<Color32> plainPicture = PictureOf(plainRoot, inlineRoot);
    const int plainDraws = drawsOf(plainRoot);
    if (plainPicture != inlinePicture || plainDraws != inlineDraws)
        Fail("the plain side draws another picture than the inline texts, in {} draws against {}", plainDraws,
             inlineDraws);

    // The two canvases take turns, the other switched off, with frames untimed after each switch. Nearly all of either
    // frame is the software rasterizer's drawing, which hands its work to threads of its own, and now and then one side
    // alone meets a round much faster than its others: each side is its median round.
    const auto only = [](const Ref<Transform>& shown, const Ref<Transform>& hidden) {
        return [shown, hidden] {
            hidden->sceneObject()->SetActive(false);
            shown->sceneObject()->SetActive(true);
            for (int i = 0; i < kSettlingFrames; ++i) Frame::Step();
        };
    };
    const auto round = [] {
        for (int i = 0; i < kFramesPerRound; ++i) Frame::Step();
    };
    const std::vector<double> seconds = Bench::MedianCpuSecondsByTurns(
        {{only(inlineRoot, plainRoot), round}, {only(plainRoot, inlineRoot), round}}, kRounds);
    Bench::Compare(
        "inline texts with 200 emoji, unchanged frame, against plain texts and one graphic of the same picture",
        seconds[0] / kFramesPerRound * 1e6, seconds[1] / kFramesPerRound * 1e6, "us", 1.2);
    inlineRoot->sceneObject()->DestroyImmediate();
    plainRoot->sceneObject()->DestroyImmediate();
    Frame::Shutdown();
}
