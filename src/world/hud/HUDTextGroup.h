#pragma once

#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Engine {
class TextSprites;
}
namespace BigWorld {
class HUDFloatRoot;
class HUDTextObject;
} // namespace BigWorld

/// One style of floating text, set on the floating-text template, and the texts in flight that have it. Distances are
/// units of the canvas, and the curves run over a text's age in seconds.
class HUDTextGroup : public Engine::Behaviour {
public:
    enum class Direction { Up = 1, Down, Left, Right, LeftUp, RightUp, LeftDown, RightDown };

    /// The speed is a quarter of `speedCurve` times `floatSpeed`, times the factors below.
    STORED Engine::Curve speedCurve = Engine::Curve::Linear(0, 0, 3, 40);
    STORED float floatSpeed = 20;
    /// The vertical factor at the start, and its change per second.
    STORED float yAcceleration = 0;
    STORED float yAccelerationScaleFactor = 0;
    /// Each text draws a horizontal and a vertical factor between 1 and these.
    STORED float offSetmovX = 1;
    STORED float offSetmovY = 1;
    /// A further sideways step in each frame.
    STORED Engine::Curve xOffsetCurve = Engine::Curve::Linear(0, 0, 1, 0);
    STORED Engine::Curve scaleCurve = Engine::Curve::Linear(0, 1, 1, 1);
    STORED Direction direction = Direction::Up;
    /// Turns sideways texts away from the middle of the screen.
    STORED bool autoDirection = true;
    /// Otherwise texts stay where their anchor was.
    STORED bool fllowTarget = true;
    /// Each text starts at a random offset between these.
    STORED Engine::Vector3 offsetS;
    STORED Engine::Vector3 offsetE;
    /// The age at which a text begins to fade, and the per cent that it then loses per second.
    STORED float fadeDelayTime = 0;
    STORED float fadeSpeed = 0;
    STORED int fontSize = 50;
    /// With a second colour other than black, the two are the top and bottom of a gradient over the inline sprites.
    STORED Engine::Color fontColor = Engine::Color::white();
    STORED Engine::Color fontColor2 = Engine::Color::black();
    STORED Ref<Engine::TextSprites> SpriteAsset;
    /// The nearest one above, unless the template names it.
    STORED Ref<BigWorld::HUDFloatRoot> hudFloatRoot;
    /// Templates carry these two, and the client does not read them.
    STORED int destroyTime = 30;
    STORED std::optional<std::string> className;

    /// Both do nothing unless the group is active and enabled. A text starts in the group's direction, whatever is
    /// passed.
    void Create(const std::string& text, const Ref<Engine::Transform>& trans, float fontRatio = 1, int direction = 1,
                int cameraIdx = 0);
    void XUpdate(float deltaTime, float time);

    Ref<BigWorld::HUDTextObject> GetTextObject();
    void RecycleTextObject(const Ref<BigWorld::HUDTextObject>& item);

private:
    void OnCreate() override;
    void Launch(BigWorld::HUDTextObject& item, const Ref<Engine::Transform>& anchor) const;
    void Dress(BigWorld::HUDTextObject& item, const std::string& text, float fontRatio) const;
    void Move(BigWorld::HUDTextObject& item, float age, float deltaTime) const;

    /// Oldest first.
    std::vector<Ref<BigWorld::HUDTextObject>> m_ActivedList;
};
