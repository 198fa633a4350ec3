/*
 * Checks that adding a line to a chat costs about the same however many lines it holds. A fresh
 * chat is built from a JSON template under a shared canvas, filled to the wanted length, then
 * timed over batches of further inserts. The two lengths are measured one after the other, and the
 * longer is compared with the shorter.
 */
#include "bench/support/Bench.h"
#include "engine/content/Templates.h"
#include "engine/host/Window.h"
#include "engine/scene/Frame.h"
#include "engine/ui/canvas/Canvas.h"
#include "render/XShader.h"
#include "ui/text/XChatComponent.h"

using namespace Engine;

namespace {

constexpr const char* kChat = R"({"rect": {"size": [600, 400], "pivot": [0, 1]},
    "components": {"XScrollRect": {"content": "Content", "horizontal": false, "inertia": false}, "XChatComponent": {}},
    "children": [{"name": "Content", "rect": {"anchor": [0, 1], "pivot": [0, 1], "size": [600, 0]},
        "children": [{"name": "cell_tpl1", "rect": {"anchor": [0, 1], "pivot": [0, 1], "size": [600, 40]},
                      "components": {"XInlineText": {"fontSize": 20}}}]}]})";
constexpr int kInsertsPerRound = 20;

/// Seconds of one insert into a chat that already holds that many lines and follows its end.
double InsertSeconds(const Ref<Transform>& root, int lines) {
    const Ref<XGUI::XChatComponent> chat =
        Templates::FromJson(kChat)->Instantiate(root)->GetComponent<XGUI::XChatComponent>();
    Frame::Step();
    int next = 0;
    while (next < lines) chat->InsertItem(1, next++);
    // The chat keeps growing while it is timed, as the index runs on across rounds: 7 default
    // rounds of 20 inserts take it from 100 lines to 240.
    const double seconds = Bench::CpuSeconds([&] {
        for (int i = 0; i < kInsertsPerRound; ++i) chat->InsertItem(1, next++);
    });
    chat->sceneObject()->DestroyImmediate();
    return seconds / kInsertsPerRound;
}

} // namespace

BENCH(ChatInsert) {
    XShader::isInitSuccessful = true;
    const Window window({.headless = true, .width = 1280, .height = 720});
    {
        const Ref<Transform> root = SceneObject::Create()->AddComponent<Canvas>()->transform();
        const double few = InsertSeconds(root, 100);
        const double many = InsertSeconds(root, 10000);
        Bench::Compare("chat: a line inserted after 10,000, against after 100", many * 1e6, few * 1e6, "us", 1.5);
        // The inner scope drops the root reference before the shutdown, while the window, declared
        // outside it, lasts until the end.
        root->sceneObject()->DestroyImmediate();
    }
    Frame::Shutdown();
}
