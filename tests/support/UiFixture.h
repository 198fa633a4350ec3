#pragma once

#include "engine/content/Templates.h"
#include "engine/input/InputQueue.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Raycaster.h"
#include "engine/ui/canvas/RectGeometry.h"
#include "engine/ui/events/InputModule.h"
#include "tests/support/EngineFixture.h"

namespace Testing {

/// Adds a canvas, an event system and fingers to EngineFixture or a fixture derived from it. Each touch steps a frame.
template <class Fixture> class WithUi : public Fixture {
public:
    /// An overlay canvas whose units are screen pixels. It is made on first use, together with an event system.
    Ref<Engine::Transform> canvas() {
        if (!m_Canvas) {
            AddEventSystem();
            m_Canvas = Engine::SceneObject::Create("Canvas")->AddComponent<Engine::Canvas>()->transform();
            m_Canvas->AddComponent<Engine::Raycaster>();
        }
        return m_Canvas;
    }

    void AddEventSystem() {
        if (Engine::EventSystem::current()) return;
        Engine::SceneObject::Create("Events")->AddComponent<Engine::EventSystem>()->AddComponent<Engine::InputModule>();
    }

    /// Instantiates a template, given as JSON, on the canvas.
    /// The template is destroyed once copied: a component of it that holds its own root would keep it for good.
    Ref<Engine::Transform> Build(const std::string& json) {
        const Ref<Engine::SceneObject> made = Engine::Templates::FromJson(json);
        const Ref<Engine::Transform> copy = made->Instantiate(canvas())->transform();
        made->DestroyImmediate();
        return copy;
    }

    /// The middle of a rectangle on the screen.
    static Engine::Vector2 CentreOf(const Ref<Engine::Transform>& rect) {
        return Engine::RectGeometry::WorldToScreenPoint(rect->GetComponentInParent<Engine::Canvas>()->eventCamera(),
                                                        rect->TransformPoint(Engine::Vector3(rect->rect().center())));
    }

    void TouchDown(Engine::Vector2 point, int finger = 0) {
        Engine::InputQueue::TouchDown(finger, point);
        this->Step();
    }
    void TouchMove(Engine::Vector2 point, int finger = 0) {
        Engine::InputQueue::TouchMove(finger, point);
        this->Step();
    }
    void TouchUp(int finger = 0) {
        Engine::InputQueue::TouchUp(finger);
        this->Step();
    }

    void Tap(Engine::Vector2 point) {
        TouchDown(point);
        TouchUp();
    }
    void Tap(const Ref<Engine::Transform>& rect) { Tap(CentreOf(rect)); }

    /// Presses, moves evenly and lets go while still moving.
    void Swipe(Engine::Vector2 from, Engine::Vector2 by, int frames = 5) {
        TouchDown(from);
        for (int i = 1; i <= frames; ++i) TouchMove(from + by * (float(i) / float(frames)));
        TouchUp();
    }

private:
    Ref<Engine::Transform> m_Canvas;
};

using UiFixture = WithUi<EngineFixture>;

} // namespace Testing
