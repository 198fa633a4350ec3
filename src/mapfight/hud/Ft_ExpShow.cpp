/*
 * Shows queued texts as labels in a rising column and recycles the label objects. Create stamps an
 * accepted request with a start time and puts it in Waittexts; OnUpdate moves at most one due
 * request a frame into texts, with a label from poolList or a fresh copy of the template, then
 * spaces, fades and lifts the shown ones. texts runs from oldest to newest, which the spacing
 * relies on. DeathOne returns a label to the pool, where OnUpdate destroys it after a long idle
 * time.
 */
#include "mapfight/hud/Ft_ExpShow.h"

#include "core/EngineExtension.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/base/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "ui/images/GradientEffect.h"
#include "ui/text/XMeshText.h"

#include <algorithm>

namespace {

constexpr float kIdleSeconds = 30;
constexpr float kShownSeconds = 1;
// A label retires at this opacity rather than at 0: with alphaSpeed 100 it loses 1 a second, so it
// goes about 0.4 seconds after its fade begins, 1.4 seconds after it appeared.
constexpr float kRetireAlpha = 0.6f;

} // namespace

// A label.

void Ft_ExpText::OnCreate() {
    // A text widget on the object itself wins over the stored reference, and the children are
    // searched only when both are missing.
    if (const auto own = GetComponent<XGUI::XMeshText>()) m_Text = own;
    if (!m_Text) m_Text = GetComponentInChildren<XGUI::XMeshText>(true);
    if (m_Text) m_Text->set_alignment(Engine::Alignment::MiddleCenter);
    m_rect = transform();
    if (const auto own = GetComponentInChildren<GradientEffect>(true)) m_gradientEffect = own;
    anim = GetComponentInChildren<Engine::ClipPlayer>(true);
    canvagrop = GetOrAddComponent<Engine::CanvasGroup>();
}

std::string Ft_ExpText::text() const {
    return m_Text ? m_Text->text() : std::string();
}

void Ft_ExpText::set_text(const std::string& value) {
    if (m_Text && m_Text->text() != value) m_Text->set_text(value);
}

void Ft_ExpText::set_TopColor(const std::string& value) {
    Engine::Color::TryParseHtml(value, tempColor);
    if (m_gradientEffect) m_gradientEffect->set_topColor(tempColor);
}

void Ft_ExpText::set_bottomColor(const std::string& value) {
    Engine::Color::TryParseHtml(value, tempColor);
    if (m_gradientEffect) m_gradientEffect->set_bottomColor(tempColor);
}

float Ft_ExpText::alpha() const {
    return m_alpha;
}

void Ft_ExpText::DoReset() {
    m_alpha = 1;
    if (canvagrop) canvagrop->set_alpha(1);
    m_rect->set_anchoredPosition({0, 0});
}

void Ft_ExpText::set_Visible(bool value) {
    if (value) {
        if (!sceneObject()->activeSelf()) sceneObject()->SetActive(true);
        if (anim && anim->clip) anim->Play(anim->clip->name());
        m_rect->set_anchoredPosition(OriPos);
    } else {
        if (anim) anim->Stop();
        m_rect->set_anchoredPosition(hidPos);
    }
}

// dic is the amount to take off, not the new opacity; OnUpdate takes the same amount off m_alpha,
// so the two stay in step.
void Ft_ExpText::SetAlpha(float dic) {
    if (canvagrop) canvagrop->set_alpha(canvagrop->alpha() - dic);
}

// The panel.

void Ft_ExpShow::OnStart() {
    if (m_template) m_template->SetActive(false);
}

void Ft_ExpShow::Create(const std::string& str, float Timegap, const std::string& topColor,
                        const std::string& bottomColor) {
    if (m_isHide) return;
    const float now = Engine::Time::time();
    // The wait grows with the queue: three requests made at time 10 into an empty queue with
    // Timegap 0.2 start at 10, 10.2 and 10.4.
    Waittexts.push_back({.text = str,
                         .m_birthTime = now,
                         .m_startTime = now + float(Waittexts.size()) * Timegap,
                         .m_expText = nullptr,
                         .topColor = topColor,
                         .bottomColor = bottomColor});
    UpdateSpeed();
}

// Counts shown labels, not waiting ones. Create calls it for each accepted request, so a speed
// given through set_speed holds only until the next one.
void Ft_ExpShow::UpdateSpeed() {
    if (_resolution == 0) _resolution = 1;
    const size_t shown = texts.size();
    const float factor = shown >= 6 ? spdFactorFast : shown < 3 ? spdFactorLow : spdFactorNormal;
    m_speed = factor * _resolution;
}

void Ft_ExpShow::Hide() {
    CleanAll();
    m_isHide = true;
}

void Ft_ExpShow::Show() {
    m_isHide = false;
}

void Ft_ExpShow::CleanAll() {
    const std::vector<WaitExp> shown = std::exchange(texts, {});
    for (const WaitExp& entry : shown) DeathOne(entry.m_expText);
}

void Ft_ExpShow::DeathOne(const Ref<Ft_ExpText>& label) {
    if (!label) return;
    // DoReset moves the label to the origin, so it has to run before set_Visible(false), which
    // moves it out to hidPos.
    label->DoReset();
    label->set_Visible(false);
    label->poolTime = Engine::Time::time();
    poolList.push_back(label);
}

Ref<Ft_ExpText> Ft_ExpShow::GetMTextObj() {
    while (!poolList.empty()) {
        const Ref<Ft_ExpText> label = poolList.front();
        poolList.erase(poolList.begin());
        if (label) return label;
    }
    if (!m_template) Engine::Fail("the experience panel {} has no label template", sceneObject()->name());
    const Ref<Engine::SceneObject> copy = Engine::Instantiate(m_template);
    const Ref<Ft_ExpText> label = copy->GetOrAddComponent<Ft_ExpText>();
    EngineExtension::SetParentOEx(label->m_rect ? label->m_rect : copy->transform(), m_textParent);
    // OnStart switched the template off, and a copy starts in the same state.
    copy->SetActive(true);
    return label;
}

void Ft_ExpShow::OnUpdate() {
    const float now = Engine::Time::time();
    if (Engine::Time::frameCount() % 9 == 0)
        std::erase_if(poolList, [&](const Ref<Ft_ExpText>& label) {
            if (!label) return true;
            if (now - label->poolTime <= kIdleSeconds) return false;
            label->sceneObject()->Destroy();
            return true;
        });

    const auto due = std::find_if(Waittexts.begin(), Waittexts.end(),
                                  [&](const WaitExp& entry) { return entry.m_startTime <= now; });
    if (due != Waittexts.end()) {
        WaitExp entry = *due;
        Waittexts.erase(due);
        const Ref<Ft_ExpText> label = GetMTextObj();
        entry.m_expText = label;
        label->set_text(entry.text);
        if (!entry.topColor.empty()) label->set_TopColor(entry.topColor);
        if (!entry.bottomColor.empty()) label->set_bottomColor(entry.bottomColor);
        label->DoReset();
        label->set_Visible(true);
        // The second before fading counts from the moment of showing, not from the request.
        entry.m_birthTime = now;
        texts.push_back(entry);
    }

    const float rise = m_speed * Engine::Time::deltaTime();
    const float fade = alphaSpeed * 0.01f * Engine::Time::deltaTime();
    // Goes from newest to oldest so that a push travels up the column within one frame, and so
    // that erasing entry i leaves the indices still to visit unchanged.
    for (int i = int(texts.size()) - 1; i >= 0; --i) {
        WaitExp& entry = texts[size_t(i)];
        const Ref<Ft_ExpText> label = entry.m_expText;
        if (i > 0 && label) {
            const Ref<Ft_ExpText> older = texts[size_t(i) - 1].m_expText;
            if (older) {
                // With a gap of 30, a label at 0 and an older one at 12, the older one is raised
                // by 18 to 30.
                const float distance = older->m_rect->anchoredPosition().y - label->m_rect->anchoredPosition().y;
                if (distance < gap)
                    older->m_rect->set_anchoredPosition(older->m_rect->anchoredPosition() +
                                                        Engine::Vector2{0, gap - distance});
            }
        }
        if (now - entry.m_birthTime > kShownSeconds && label) {
            label->m_alpha -= fade;
            if (label->m_alpha <= kRetireAlpha) {
                DeathOne(label);
                texts.erase(texts.begin() + i);
                continue;
            }
            label->SetAlpha(fade);
        }
        if (label) label->m_rect->set_anchoredPosition(label->m_rect->anchoredPosition() + Engine::Vector2{0, rise});
    }
}
