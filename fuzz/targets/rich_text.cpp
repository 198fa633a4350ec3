// The rich text markup that scripts pass on from players and tables: cut into tags whose attributes are read as the
// component reads them, then shown by one rich text made once on a canvas, which lays it out into lines at once.

#include "engine/content/Templates.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/canvas/Canvas.h"
#include "fuzz/FuzzSupport.h"
#include "ui/text/LRichText.h"

namespace {

Ref<XGUI::LRichText> Made() {
    const Ref<Engine::Transform> canvas =
        Engine::SceneObject::Create("Canvas")->AddComponent<Engine::Canvas>()->transform();
    const Ref<Engine::SceneObject> made = Engine::Templates::FromJson(
        R"({"rect": {"size": [300, 100]}, "components": {"LRichText": {"maxLineWidth": 200}}})");
    const Ref<Engine::SceneObject> copy = made->Instantiate(canvas);
    made->DestroyImmediate();
    Engine::Frame::Step();
    return copy->GetComponent<XGUI::LRichText>();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Ready();
    static const Ref<XGUI::LRichText> rich = Made();
    const std::string content(Fuzz::Text(data, size));
    XGUI::LRichText::parseRichElemString(
        content, [](const std::string&, const Ref<Engine::Map<std::string, std::string>>& attributes) {
            for (const auto& [key, value] : *attributes) {
                XGUI::LRichText::StringToColor(value);
                XGUI::LRichText::SaftSplite(value, '=');
                XGUI::LRichText::isChinese(value);
            }
        });
    rich->set_text(content);
    if (rich->realLineWidth() < 0 || rich->realLineHeight() < 0) __builtin_trap();
    return 0;
}
