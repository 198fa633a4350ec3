#include "bench/support/Bench.h"
#include "engine/host/Window.h"
#include "engine/scene/Frame.h"
#include "engine/ui/canvas/Canvas.h"
#include "render/XShader.h"
#include "ui/text/LRichText.h"

#include <fmt/format.h>

using namespace Engine;

namespace {

/// Each size takes the best of this many rounds.
constexpr int kRounds = 150;

/// Runs of two alternating colours, which do not merge, ten to a line.
std::string Markup(int runs) {
    std::string markup;
    for (int i = 0; i < runs; ++i) {
        markup += fmt::format(R"(<lab txt="run{}" color={} />)", i, i % 2 ? "#ff8800" : "#00ff88");
        if (i % 10 == 9) markup += "<newline />";
    }
    return markup;
}

/// Shows that markup in place of what was shown, that many times, once the pool is already as large as it needs.
std::function<void()> Showing(const Ref<XGUI::LRichText>& rich, int runs, int times) {
    std::string markup = Markup(runs);
    rich->set_text(markup);
    return [rich, markup = std::move(markup), times] {
        for (int i = 0; i < times; ++i) rich->set_text(markup);
    };
}

Ref<XGUI::LRichText> AddRichText(const Ref<Transform>& root) {
    const Ref<SceneObject> object = SceneObject::Create("Rich");
    object->transform()->SetParent(root, false);
    const Ref<XGUI::LRichText> rich = object->AddComponent<XGUI::LRichText>();
    rich->maxLineWidth = 4000;
    return rich;
}

} // namespace

BENCH(RichTextRuns) {
    XShader::isInitSuccessful = true;
    const Window window({.headless = true, .width = 1280, .height = 720});
    {
        const Ref<Transform> root = SceneObject::Create()->AddComponent<Canvas>()->transform();
        // A text of each size, each with its own pool, the two shown by turns in many rounds of a few milliseconds:
        // the machine is sometimes much slower for a while, and short rounds find its fast spells, which both then
        // meet.
        const auto [many, few] =
            Bench::CpuSecondsByTurns(Showing(AddRichText(root), 500, 1), Showing(AddRichText(root), 50, 10), kRounds);
        Bench::Compare("rich text: 500 runs shown, against 50", many * 1e3, few / 10 * 1e3, "ms", 12);
        root->sceneObject()->DestroyImmediate();
    }
    Frame::Shutdown();
}
