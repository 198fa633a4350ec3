#include "bench/support/Bench.h"
#include "engine/host/Window.h"
#include "engine/scene/Frame.h"
#include "engine/ui/canvas/Canvas.h"
#include "render/XShader.h"
#include "ui/text/LRichText.h"

#include <fmt/format.h>

using namespace Engine;

namespace {

/// Runs of two alternating colours, which do not merge, ten to a line.
std::string Markup(int runs) {
    std::string markup;
    for (int i = 0; i < runs; ++i) {
        markup += fmt::format(R"(<lab txt="run{}" color={} />)", i, i % 2 ? "#ff8800" : "#00ff88");
        if (i % 10 == 9) markup += "<newline />";
    }
    return markup;
}

/// Seconds to show that markup in place of what was shown, with the pool already as large as it needs.
double ShowSeconds(const Ref<XGUI::LRichText>& rich, int runs, int times) {
    const std::string markup = Markup(runs);
    rich->set_text(markup);
    return Bench::CpuSeconds([&] {
               for (int i = 0; i < times; ++i) rich->set_text(markup);
           }) /
           times;
}

} // namespace

BENCH(RichTextRuns) {
    XShader::isInitSuccessful = true;
    const Window window({.headless = true, .width = 1280, .height = 720});
    {
        const Ref<Transform> root = SceneObject::Create()->AddComponent<Canvas>()->transform();
        const Ref<SceneObject> object = SceneObject::Create("Rich");
        object->transform()->SetParent(root, false);
        const Ref<XGUI::LRichText> rich = object->AddComponent<XGUI::LRichText>();
        rich->maxLineWidth = 4000;
        const double few = ShowSeconds(rich, 50, 20);
        const double many = ShowSeconds(rich, 500, 2);
        Bench::Compare("rich text: 500 runs shown, against 50", many * 1e3, few * 1e3, "ms", 12);
        root->sceneObject()->DestroyImmediate();
    }
    Frame::Shutdown();
}
