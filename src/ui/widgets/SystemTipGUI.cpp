/*
 * Queues tip texts and shows them as a stack of lines that fade out. Add puts a text in the queue,
 * and PlayTipOne moves the front one onto a line while there is room. When a line's fade ends,
 * OnFadeComplete puts it in the pool and calls PlayTipOne again, which drains the queue.
 */
#include "ui/widgets/SystemTipGUI.h"

#include "core/EngineExtension.h"
#include "engine/host/Application.h"
#include "engine/scene/Frame.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/graphics/Shadow.h"
#include "engine/ui/layout/SizeFitter.h"
#include "engine/ui/text/Text.h"
#include "ui/UIAdpat.h"

using namespace Engine;

namespace {

constexpr int kDefaultMaxTips = 8;
constexpr float kBaseHeight = 80;
constexpr float kLineHeight = 30;
constexpr float kShownSeconds = 5;
constexpr float kFadeSeconds = 1;
constexpr float kMoveSeconds = 0.2f;

GameStatic<Ref<SystemTipGUI>> s_Instance;
// The limit can be changed from outside at run time, so shutdown puts the default back.
const ShutdownTask s_Reset(ShutdownStage::Game, [] { SystemTipGUI::s_MaxTipNum = kDefaultMaxTips; });

} // namespace

int SystemTipGUI::s_MaxTipNum = kDefaultMaxTips;

Ref<SystemTipGUI> SystemTipGUI::Instance() {
    if (*s_Instance) return *s_Instance;
    const Ref<SceneObject> object = SceneObject::Create("SystemTipGUI");
    object->KeepAcrossScenes();
    object->AddComponent<Canvas>()->set_sortingOrder(999);
    const Ref<CanvasScaler> scaler = object->AddComponent<CanvasScaler>();
    scaler->set_scaleMode(CanvasScaleMode::ScaleWithScreenSize);
    scaler->set_referenceResolution(UIAdpat::kLayoutSize);
    scaler->set_matchWidthOrHeight(0.5f);
    *s_Instance = object->AddComponent<SystemTipGUI>();
    // Looked for only once, when the instance is made; if it is not found then, the object is
    // never moved under it.
    if (const Ref<SceneObject> client = SceneObject::Find("rudar")) object->transform()->SetParent(client->transform());
    return *s_Instance;
}

void SystemTipGUI::ShowTip(const std::string& content) {
    if (Application::isDebugBuild()) Instance()->Add(content);
}

void SystemTipGUI::Add(const std::string& tip) {
    const bool isShown = std::ranges::any_of(m_Curr, [&](const TextGUI& shown) { return shown.p_Text->text() == tip; });
    // A line that is still fading counts as shown, so its text is refused until the fade has
    // ended.
    if (isShown || std::ranges::count(m_Queue, tip) > 0) return;
    m_Queue.push_back(tip);
    PlayTipOne();
}

void SystemTipGUI::PlayTipOne() {
    if (std::ssize(m_Curr) >= s_MaxTipNum || m_Queue.empty()) return;
    const TextGUI tip = TakeTextGUI();
    tip.p_Text->set_text(m_Queue.front());
    m_Queue.pop_front();
    // A pooled line comes back fully faded, so it must be made opaque before the new fade starts.
    tip.p_CanvasGroup->set_alpha(1);
    TweenShortcuts::TweenAlpha(*tip.p_CanvasGroup, 0, kFadeSeconds)
        ->SetDelay(kShownSeconds)
        ->OnComplete([self = Ref(this), tip] { self->OnFadeComplete(tip); });

    m_Curr.push_back(tip);
    for (size_t i = 0; i < m_Curr.size(); ++i) {
        // The newest line sits lowest: with three shown, the oldest goes to 80 + 3 * 30 = 170, the
        // next to 140 and the newest to 110. The oldest fades first, from the top, so no gap opens
        // below it.
        const float height = kBaseHeight + float(m_Curr.size() - i) * kLineHeight;
        TweenShortcuts::TweenAnchoredPosition(*m_Curr[i].p_Transform, {0, height}, kMoveSeconds);
    }
}

void SystemTipGUI::OnFadeComplete(const TextGUI& textGUI) {
    std::erase(m_Curr, textGUI);
    m_Pool.push_back(textGUI);
    PlayTipOne();
}

SystemTipGUI::TextGUI SystemTipGUI::TakeTextGUI() {
    if (m_Pool.empty()) return CreateTextGUI();
    const TextGUI idle = m_Pool.front();
    m_Pool.pop_front();
    // A newer tip may have started a move on this line just before its fade ended; left running,
    // it would pull the line away from the start height.
    TweenShortcuts::KillTweens(*idle.p_Transform);
    idle.p_Transform->set_anchoredPosition({0, kBaseHeight});
    return idle;
}

SystemTipGUI::TextGUI SystemTipGUI::CreateTextGUI() {
    const Ref<Transform> rect = SceneObject::Create("GUI_Tip_Text")->transform();
    EngineExtension::SetParentOEx(rect, transform());
    rect->SetRect({0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, kBaseHeight}, Vector2::zero());

    const Ref<Text> text = rect->AddComponent<Text>();
    text->set_fontSize(22);
    text->set_alignment(Alignment::MiddleCenter);
    const Ref<CanvasGroup> group = rect->AddComponent<CanvasGroup>();
    rect->AddComponent<Outline>();
    rect->AddComponent<SizeFitter>()->set_verticalFit(FitMode::PreferredSize);
    return {rect, text, group};
}
