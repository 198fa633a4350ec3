/*
 * Flies the floating texts of one style from launch to recycling. Create takes a text object from
 * the HUDFloatRoot, has Launch set its flight and Dress its looks, and puts it in the active list.
 * XUpdate then ages and fades each one, and Move places it from the projected point of its anchor
 * plus the travel gathered so far. A text that has faded far enough leaves the list and goes back
 * to the root.
 */
#include "world/hud/HUDTextGroup.h"

#include "engine/base/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "ui/UIExtension.h"
#include "ui/text/XMeshText.h"
#include "world/hud/HUDFloatRoot.h"
#include "world/hud/HUDRegistry.h"
#include "world/hud/HUDTextObject.h"

using namespace BigWorld;
using namespace Engine;

namespace {

using Direction = HUDTextGroup::Direction;

// A text is recycled at this alpha and not at 0, so its last faint stretch is cut off.
constexpr float kFadedAlpha = 0.1f;
constexpr float kPerCent = 0.01f;
constexpr float kSpeedScale = 0.25f;

/// Each of the two is -1, 0 or 1.
Vector2 AxesOf(Direction direction) {
    switch (direction) {
    case Direction::Up: return {0, 1};
    case Direction::Down: return {0, -1};
    case Direction::Left: return {-1, 0};
    case Direction::Right: return {1, 0};
    case Direction::LeftUp: return {-1, 1};
    case Direction::RightUp: return {1, 1};
    case Direction::LeftDown: return {-1, -1};
    case Direction::RightDown: return {1, -1};
    }
    // A value outside the enum, such as 0, gives no axes, and so no travel.
    return {};
}

// Replaces the sideways part and keeps the vertical one: LeftDown turned right becomes RightDown.
// Up and Down have no sideways part and stay.
Direction TurnedTo(bool right, Direction direction) {
    const Vector2 axes = AxesOf(direction);
    if (axes.x == 0) return direction;
    if (axes.y > 0) return right ? Direction::RightUp : Direction::LeftUp;
    if (axes.y < 0) return right ? Direction::RightDown : Direction::LeftDown;
    return right ? Direction::Right : Direction::Left;
}

} // namespace

void HUDTextGroup::OnCreate() {
    if (!hudFloatRoot) hudFloatRoot = GetComponentInParent<HUDFloatRoot>();
}

Ref<HUDTextObject> HUDTextGroup::GetTextObject() {
    if (!hudFloatRoot) Fail("the floating-text group {} has no HUDFloatRoot above it", name());
    return hudFloatRoot->GetTextObject();
}

void HUDTextGroup::RecycleTextObject(const Ref<HUDTextObject>& item) {
    hudFloatRoot->RecycleTextObject(item);
}

void HUDTextGroup::Create(const std::string& text, const Ref<Transform>& trans, float fontRatio, int, int cameraIdx) {
    if (!isActiveAndEnabled()) return;
    const Ref<HUDTextObject> item = GetTextObject();
    item->cameraIdx = cameraIdx;
    Launch(*item, trans);
    Dress(*item, text, fontRatio);
    m_ActivedList.push_back(item);
}

// Sets every flight value anew, so that nothing carries over from an earlier flight of a recycled
// text. Alpha is set in Dress and the camera slot in Create.
void HUDTextGroup::Launch(HUDTextObject& item, const Ref<Transform>& anchor) const {
    item.fllowTarget = anchor;
    // Kept even when the text follows its anchor, because Move falls back to it once the anchor is
    // gone.
    item.startPos = anchor ? anchor->position() : Vector3::zero();
    item.startTime = Time::time();
    item.direction = direction;
    item.yquickness = yAcceleration;
    item.yquicknessScaleFactor = yAccelerationScaleFactor;
    item.offset = {Random::Range(offsetS.x, offsetE.x), Random::Range(offsetS.y, offsetE.y),
                   Random::Range(offsetS.z, offsetE.z)};
    item.movX = offSetmovX == 1 ? 1 : Random::Range(1.0f, offSetmovX);
    item.movY = offSetmovY == 1 ? 1 : Random::Range(1.0f, offSetmovY);
    item.xcountervail = item.ycountervail = 0;
    item.rectTransform->set_anchoredPosition(Vector2());
}

void HUDTextGroup::Dress(HUDTextObject& item, const std::string& text, float fontRatio) const {
    XGUI::XMeshText& label = *item.text;
    label.set_fontSize(Math::RoundToInt(float(fontSize) * fontRatio));
    label.set_text(text);
    item.set_alpha(1);
    if (SpriteAsset) label.set_spriteAsset(SpriteAsset);

    // Black as the second colour means a plain label in fontColor. The switch and the label colour
    // are set in both cases, since a recycled label may still have those of another style.
    const bool hasGradient = fontColor2 != Color::black();
    label.set_enableSpriteGradient(hasGradient);
    label.set_color(hasGradient ? Color::white() : fontColor);
    if (!hasGradient) return;
    label.set_spriteGradientTop(fontColor);
    label.set_spriteGradientBottom(fontColor2);
}

void HUDTextGroup::XUpdate(float deltaTime, float time) {
    if (!isActiveAndEnabled()) return;
    // Runs backwards so that erasing is harmless to the walk: removing entry 2 of 5 shifts only
    // entries 3 and 4, which have had their turn.
    for (size_t index = m_ActivedList.size(); index-- > 0;) {
        const Ref<HUDTextObject> item = m_ActivedList[index];
        // A destroyed text is dropped without going back to the root, which could not use it
        // again.
        if (item->IsNull()) {
            m_ActivedList.erase(m_ActivedList.begin() + index);
            continue;
        }
        const float age = time - item->startTime;
        // The text was launched later than the time passed in, so it waits.
        if (age < 0) continue;
        // With a fadeSpeed of 50 and a frame of 0.02 s, alpha falls by 50 * 0.01 * 0.02 = 0.01, so
        // a text is recycled about 1.8 s after its delay. A fadeSpeed of 0 keeps it up.
        if (age > fadeDelayTime) item->set_alpha(item->alpha() - fadeSpeed * kPerCent * deltaTime);
        if (item->alpha() > kFadedAlpha) {
            Move(*item, age, deltaTime);
            continue;
        }
        m_ActivedList.erase(m_ActivedList.begin() + index);
        RecycleTextObject(item);
    }
}

void HUDTextGroup::Move(HUDTextObject& item, float age, float deltaTime) const {
    const Vector3 anchor = fllowTarget && item.fllowTarget ? item.fllowTarget->position() : item.startPos;
    const Vector2 point =
        UIExtension::GetWorldPointToLocalPoint(transform(), anchor, HUDRegistry::CameraOf(item.cameraIdx));
    // Judged on each step from the anchor's side of this transform's origin, so a text turns round
    // when its anchor crosses over. Exactly 0 counts as left.
    if (autoDirection) item.direction = TurnedTo(point.x > 0, item.direction);
    const Vector2 axes = AxesOf(item.direction);

    // With the default curve and floatSpeed, an age of 1.5 s gives 20 * 20 * 0.02 * 0.25 = 2 units
    // in a frame of 0.02 s.
    const float step = speedCurve.Evaluate(age) * floatSpeed * deltaTime * kSpeedScale;
    // Only vertical travel is multiplied by this factor, so at 0 a text does not rise or fall.
    // Starting at 2 and changing by -1 per second, it passes 0 after two seconds and the text
    // turns back.
    item.yquickness += item.yquicknessScaleFactor * deltaTime;
    item.xcountervail += axes.x * (xOffsetCurve.Evaluate(age) + item.movX * step);
    item.ycountervail += axes.y * item.yquickness * item.movY * step;

    // Mirrors the start offset for texts that go left: 30 becomes -30.
    const float offsetX = autoDirection && axes.x < 0 ? -item.offset.x : item.offset.x;
    item.rectTransform->set_localPosition(
        {point.x + offsetX + item.xcountervail, point.y + item.offset.y + item.ycountervail, 0});
    item.rectTransform->set_localScale(Vector3::one() * scaleCurve.Evaluate(age));
}
