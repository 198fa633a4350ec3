/*
 * Places floating texts over entities and moves them each frame. The manager's Create resolves an
 * id to its anchor through EntityHeadBarBones and hands the text to the group of that name, which
 * takes a label from its pool or copies the template. The manager's UpdateEx then drives the
 * groups: Move fades the label, accumulates its drift and projects the anchor through the cameras,
 * and a false result sends the label through DeathOne back to the pool. Pooled labels stay alive,
 * parked or inactive, until they are reused or UpdatePool destroys them.
 */
#include "mapfight/hud/Ft_HUDText.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/RectGeometry.h"
#include "mapfight/FtTime.h"
#include "mapfight/assets/MapftingAssets.h"
#include "mapfight/hud/EntityHeadBarBones.h"
#include "render/XCamera.h"
#include "ui/text/XMeshText.h"

#include <cmath>

using RUdar::Fight::Util::FtTime;

namespace {

constexpr Engine::Vector3 kParked = {0, 20000, 0};

Engine::GameStatic<Ref<Ft_HUDTextManager>> s_Manager;

/// A uniform factor in [1, bound], or the bound itself when it is 1.
float Factor(float bound) {
    return bound == 1 ? bound : Engine::Random::Range(1, bound);
}

} // namespace

// A label.

void Ft_Text::OnCreate() {
    layoutRoot = GetOrAddComponent<Engine::CanvasGroup>();
    layoutRoot->set_interactable(false);
    layoutRoot->set_blocksRaycasts(false);
    m_Text = GetComponentInChildren<XGUI::XMeshText>(true);
    if (m_Text) m_Text->set_alignment(Engine::Alignment::MiddleCenter);
    Rect = mTransfrom = transform();
    anim = GetComponentInChildren<Engine::ClipPlayer>(true);
}

void Ft_Text::set_visible(bool value) {
    // bVisible starts true, so Create can park a fresh label with false, and the first Move, with
    // true, is then a real change that starts the clip.
    if (value == bVisible) return;
    bVisible = value;
    if (value) {
        // CleanAll leaves pooled labels inactive, so a reused one has to be switched on again
        // here.
        if (!sceneObject()->activeSelf()) sceneObject()->SetActive(true);
        if (anim && anim->clip) anim->Play();
    } else {
        if (anim) anim->Stop();
        mTransfrom->set_position(kParked);
    }
}

Ref<Engine::Transform> Ft_Text::Rparent() {
    if (!r_Parent) r_Parent = transform()->parent();
    return r_Parent;
}

void Ft_Text::DoReset() {
    tag_Transform = nullptr;
    m_belongKey.clear();
    if (layoutRoot) layoutRoot->set_alpha(1);
    m_alpha = 1;
}

// A group.

void Ft_HUDText::OnCreate() {
    parentTransfrom = transform();
}

void Ft_HUDText::OnDisable() {
    // Enabling the object again does not lift this; Create refuses texts until Show.
    m_isHide = true;
    const std::vector<Ref<Ft_Text>> live = std::exchange(texts, {});
    for (const Ref<Ft_Text>& label : live) DeathOne(label);
}

Ref<Engine::Camera> Ft_HUDText::SceneCamera() {
    if (!MCamera) MCamera = XCamera::mainCamera();
    return MCamera;
}

int Ft_HUDText::idleCount() const {
    int idle = 0;
    for (const auto& [path, labels] : loopPool) idle += int(labels.size());
    return idle;
}

Ref<Ft_Text> Ft_HUDText::TakeLabel() {
    std::vector<Ref<Ft_Text>>& pooled = loopPool[fontTemplateName];
    while (!pooled.empty()) {
        const Ref<Ft_Text> label = pooled.front();
        pooled.erase(pooled.begin());
        if (label) return label;
    }
    const Ref<RUdar::Scene::MapftingAssets> desk = RUdar::Scene::MapftingAssets::instance();
    const Ref<Engine::SceneObject> copy = desk ? desk->GetFtTextObj(fontTemplateName) : nullptr;
    if (!copy) return nullptr;
    const Ref<Ft_Text> label = copy->GetOrAddComponent<Ft_Text>();
    label->transform()->SetParent(parentTransfrom, false);
    return label;
}

void Ft_HUDText::Create(const std::string& text, const Ref<Engine::Transform>& trans, float fontRatio, int movement,
                        const std::string& belone) {
    // Refused before a label is taken: one taken and then refused would belong to neither the pool nor the texts.
    if (m_isHide || !trans) return;
    const Ref<Ft_Text> label = TakeLabel();
    if (!label) return;
    label->m_ftname = "ft___" + std::to_string(countNum);
    // Runs before the key and the anchor are set below, since it clears both.
    label->DoReset();
    label->m_belongKey = belone;
    // Kept with the label so that DeathOne returns it to its own template's pool even if
    // fontTemplateName changes meanwhile.
    label->m_path = fontTemplateName;
    label->set_visible(false);
    label->tag_Transform = trans;
    label->OrigPos = trans->position();
    label->movement = movement;
    label->Yquickness = yAcceleration;
    label->YquicknessScaleFactor = yAccelerationScaleFactor;
    label->offset = {Engine::Random::Range(Offset.x, OffsetB.x), Engine::Random::Range(Offset.y, OffsetB.y),
                     Engine::Random::Range(Offset.z, OffsetB.z)};
    label->Rect->set_anchoredPosition({0, 0});
    label->Xcountervail = label->Ycountervail = 0;
    label->movX = Factor(offSetmovX);
    label->movY = Factor(offSetmovY);
    label->m_startTime = label->m_birthTime = label->time = FtTime::time;
    if (label->m_Text) {
        // Halves go to the even size.
        label->m_Text->set_fontSize(int(std::nearbyint(float(fontSize) * fontRatio)));
        label->m_Text->set_text(text);
    }
    ++countNum;
    texts.push_back(label);
}

void Ft_HUDText::DeathOne(const Ref<Ft_Text>& label) {
    if (!label) return;
    label->set_visible(false);
    label->poolTime = FtTime::time;
    label->DoReset();
    // Added at the back while TakeLabel takes from the front, so the label idle longest is reused
    // first.
    loopPool[label->m_path].push_back(label);
}

void Ft_HUDText::UpdateEx(float deltaTime, float time) {
    // SceneCamera() also fills MCamera, which Move uses without a check.
    if (m_isHide || texts.empty() || !SceneCamera()) return;
    if (!UiCamera) UiCamera = XCamera::guiCamera();
    const float fade = FadeSpeed * 0.01f * deltaTime;
    for (size_t index = 0; index < texts.size();) {
        const Ref<Ft_Text> label = texts[index];
        if (label && Move(*label, deltaTime, time, fade)) {
            ++index;
            continue;
        }
        DeathOne(label);
        texts.erase(texts.begin() + std::ptrdiff_t(index));
    }
}

// Returns false when the label is to be retired: its anchor is gone or its opacity has sunk to
// 0.1. With FadeSpeed 50 it loses 0.5 a second, so it lasts about 1.8 seconds after FadeDelayTime;
// with FadeSpeed 0 it does not fade at all.
bool Ft_HUDText::Move(Ft_Text& label, float deltaTime, float time, float fade) {
    if (!label.tag_Transform) return false;
    if (time < label.m_startTime) return true;
    label.set_visible(true);
    if (time - label.m_startTime > FadeDelayTime) {
        label.m_alpha -= fade;
        label.layoutRoot->set_alpha(label.m_alpha);
    }
    if (label.m_alpha <= 0.1f) return false;

    label.Yquickness += label.YquicknessScaleFactor * deltaTime;
    moveSpeed = speedCurve.Evaluate(time - label.time) * floatSpeed;
    const float step = moveSpeed * deltaTime;
    // Diagonals take part in both switches. With a curve value of 10, floatSpeed 20 and movX 1, a
    // label moves sideways at 10 * 20 * 0.25 = 50 units a second. Vertical steps are also
    // multiplied by Yquickness, so they are zero while that is zero.
    switch (FT_Guidance(label.movement)) {
    case FT_Guidance::Up:
    case FT_Guidance::LeftUp:
    case FT_Guidance::RightUp: label.Ycountervail += label.movY * step * 0.25f * label.Yquickness; break;
    case FT_Guidance::Down:
    case FT_Guidance::LeftDown:
    case FT_Guidance::RightDown: label.Ycountervail += label.movY * step * -0.25f * label.Yquickness; break;
    default: break;
    }
    switch (FT_Guidance(label.movement)) {
    case FT_Guidance::Left:
    case FT_Guidance::LeftUp:
    case FT_Guidance::LeftDown: label.Xcountervail += label.movX * step * -0.25f; break;
    case FT_Guidance::Right:
    case FT_Guidance::RightUp:
    case FT_Guidance::RightDown: label.Xcountervail += label.movX * step * 0.25f; break;
    default: break;
    }

    const Vector3 anchor = (fllowTarget ? label.tag_Transform->position() : label.OrigPos) + label.offset;
    // The viewport point links the two cameras: it is a fraction of the view, so it carries over
    // when they render at different pixel sizes. The drift is added after the projection, in the
    // parent's units, while offset is added before it, in world units.
    const Vector3 screen = MCamera->WorldToScreenPoint(anchor);
    const Vector3 viewport = MCamera->ScreenToViewportPoint(screen);
    const Vector3 uiScreen = UiCamera ? UiCamera->ViewportToScreenPoint(viewport) : screen;
    Engine::Vector2 local;
    Engine::RectGeometry::ScreenPointToLocalPoint(label.Rparent(), {uiScreen.x, uiScreen.y}, UiCamera, local);
    Lposition = {local.x + label.Xcountervail, local.y + label.Ycountervail, 0};
    label.mTransfrom->set_localPosition(Lposition);
    return true;
}

void Ft_HUDText::UpdatePool(float /*deltaTime*/, float time) {
    if (!texts.empty()) return;
    for (auto& [path, labels] : loopPool) {
        for (auto at = labels.begin(); at != labels.end(); ++at) {
            if (*at && time - (*at)->poolTime < float(destroyTime)) continue;
            if (*at) (*at)->sceneObject()->Destroy();
            // The erase invalidates the iterator, so the walk of this pool ends here and the next
            // trim takes the next label. Null entries go the same way.
            labels.erase(at);
            break;
        }
    }
}

void Ft_HUDText::Show() {
    m_isHide = false;
}

void Ft_HUDText::Hide() {
    CleanAll();
    m_isHide = true;
}

void Ft_HUDText::CleanAll() {
    m_isHide = true;
    while (!texts.empty()) {
        const Ref<Ft_Text> label = texts.front();
        DeathOne(label);
        if (label) label->sceneObject()->SetActive(false);
        texts.erase(texts.begin());
    }
}

// The manager.

Ref<Ft_HUDTextManager> Ft_HUDTextManager::instance() {
    return *s_Manager;
}

void Ft_HUDTextManager::OnStart() {
    m_totalHUDTexts = GetComponentsInChildren<Ft_HUDText>(true);
    totalHudDic.clear();
    // Of groups that share a name, Create finds the last one, but the list still steps them all.
    for (const Ref<Ft_HUDText>& group : m_totalHUDTexts) totalHudDic[group->nName] = group;
    *s_Manager = this;
}

void Ft_HUDTextManager::OnDestroy() {
    // A newer manager may have taken the place already, and its entry has to survive this one's
    // end.
    if (*s_Manager == this) *s_Manager = nullptr;
}

void Ft_HUDTextManager::UpdateEx(float deltaTime, float time) {
    if (!isEnable) return;
    // Trimming on every fifth frame spreads the destruction: ten expired labels of one template
    // take ten trims, about 50 frames.
    const bool trims = FtTime::frameCount % 5 == 0;
    for (const Ref<Ft_HUDText>& group : m_totalHUDTexts) {
        if (!group) continue;
        group->UpdateEx(deltaTime, time);
        if (trims) group->UpdatePool(deltaTime, time);
    }
}

void Ft_HUDTextManager::Create(const std::string& nName, const std::string& text, const std::string& combineID,
                               float fontRatio, int movement, const std::string& belone) {
    // The label keeps the transform itself, so removing the id later does not detach labels
    // already created.
    const Ref<Engine::Transform> anchor = EntityHeadBarBones::GetBone(combineID);
    if (!anchor) return;
    const auto found = totalHudDic.find(nName);
    if (found != totalHudDic.end() && found->second) found->second->Create(text, anchor, fontRatio, movement, belone);
}

// Only reports the group's flag, false for an unknown name; Move goes by the movement given to
// Create.
bool Ft_HUDTextManager::autoDirection(const std::string& nName) const {
    const auto found = totalHudDic.find(nName);
    return found != totalHudDic.end() && found->second && found->second->AutoDirection;
}

// Null makes a group look up the main camera again when it next needs one.
void Ft_HUDTextManager::SetCamera(const Ref<Engine::Camera>& camera) {
    for (const Ref<Ft_HUDText>& group : m_totalHUDTexts)
        if (group) group->set_SceneCamera(camera);
}

void Ft_HUDTextManager::Show() {
    for (const Ref<Ft_HUDText>& group : m_totalHUDTexts)
        if (group) group->Show();
}

void Ft_HUDTextManager::Hide() {
    for (const Ref<Ft_HUDText>& group : m_totalHUDTexts)
        if (group) group->Hide();
}
