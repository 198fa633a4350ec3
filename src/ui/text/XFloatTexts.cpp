/*
 * Shows queued messages as moving, fading labels. Show() fills a queue, and OnUpdate() takes at
 * most one message a frame from it, has MakeText() bind it to a label, and then moves, fades and
 * draws the active ones. A label whose alpha is used up goes to a reuse list, which MakeText()
 * draws on before it copies the template again.
 */
#include "ui/text/XFloatTexts.h"

#include "engine/base/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "ui/text/XMeshText.h"

using namespace Engine;

namespace XGUI {

namespace {

constexpr int kPreviewEveryFrames = 20;
constexpr const char* kPreviewText = "+300";

} // namespace

void XFloatTexts::FloatData::Draw() {
    rect->set_anchoredPosition(position);
    canvsgroup->set_alpha(alpha);
}

void XFloatTexts::OnCreate() {
    m_transform = transform();
    if (m_Template) m_Template->sceneObject()->SetActive(false);
}

void XFloatTexts::Show(const std::string& str) {
    if (!str.empty()) waits.push_back(str);
}

void XFloatTexts::Clear() {
    waits.clear();
}

void XFloatTexts::OnUpdate() {
    if (showEditor && Time::frameCount() % kPreviewEveryFrames == 0) Show(kPreviewText);
    const float now = Time::unscaledTime();
    // Zero stands for no start so far, so the first message does not wait for the interval.
    if (!waits.empty() && (markInterval == 0 || now - markInterval > interval)) {
        markInterval = now;
        floats.push_back(MakeText(waits.front()));
        waits.pop_front();
    }
    const float step = Time::deltaTime();
    const float rise = direction == FloatDir::UP ? speed * step : -speed * step;
    // A text started above is moved and drawn in this same pass. It moves from the first frame but
    // keeps full alpha until birthTime; with the default settings it then loses 1 alpha a second,
    // so at normal time scale it lasts about 1.1 seconds.
    std::erase_if(floats, [&](const Ref<FloatData>& data) {
        if (now > data->birthTime) data->alpha -= step * fadeSpeed;
        if (data->alpha <= 0) {
            data->Draw();
            data->rect->set_anchoredPosition(kParkedPosition);
            loops.push_back(data);
            return true;
        }
        data->position.y += rise;
        data->Draw();
        return false;
    });
}

Ref<XFloatTexts::FloatData> XFloatTexts::MakeText(const std::string& message) {
    Ref<FloatData> data;
    if (!loops.empty()) {
        data = loops.front();
        loops.pop_front();
    } else {
        if (!m_Template) Fail("floating texts {0}: there is no template", sceneObject()->name());
        const Ref<SceneObject> copy = m_Template->sceneObject()->Instantiate(m_transform);
        // The copy comes from the template that OnCreate() deactivated, so it has to be switched
        // on.
        copy->SetActive(true);
        copy->transform()->set_localPosition(Vector3::zero());
        copy->transform()->set_localRotation(Quaternion::identity());
        copy->transform()->set_localScale(Vector3::one());
        data = New<FloatData>();
        data->text = copy->GetComponent<XMeshText>();
        data->rect = copy->transform();
        data->canvsgroup = copy->GetOrAddComponent<CanvasGroup>();
    }
    data->text->set_text(message);
    data->alpha = 1;
    data->position = startPos;
    data->birthTime = Time::unscaledTime() + fadeDelay;
    return data;
}

} // namespace XGUI
