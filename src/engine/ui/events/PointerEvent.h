#pragma once

#include "engine/base/Vector3.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class Camera;
class Graphic;

/// A graphic under a pointer; without a scene object, no hit.
struct PointerHit {
    Ref<SceneObject> sceneObject;
    Ref<Graphic> graphic;
    /// None on an overlay.
    Ref<Camera> camera;
    Vector3 worldPosition;
    Vector2 screenPosition;
    /// From the camera.
    float distance = 0;
    int sortingOrder = 0;
    /// Its place, before sorting, among the graphics of its root canvas.
    int depth = 0;

    std::string ToString() const;
};

enum class PointerButton { Left, Right, Middle };

/// The state of one finger or mouse button, as handlers get it. The same object serves a whole gesture.
/// Positions are screen pixels from the bottom left.
class PointerEvent : public Counted {
public:
    /// A finger's id, or -1, -2 and -3 for the left, right and middle mouse button.
    int pointerId = -1;
    /// A finger counts as the left button.
    PointerButton button = PointerButton::Left;
    Vector2 position;
    /// Since the previous frame.
    Vector2 delta;
    Vector2 pressPosition;
    /// In notches of the wheel.
    Vector2 scrollDelta;

    /// What is under the pointer now, and what was when it went down.
    PointerHit currentHit;
    PointerHit pressHit;
    /// The objects that handle this gesture's press and its drag.
    Ref<SceneObject> pressedObject;
    Ref<SceneObject> draggedObject;

    /// Successive quick presses on one object, this one included, and the unscaled time of the last.
    int clickCount = 0;
    float clickTime = 0;
    /// A handler may clear this to cancel the click.
    bool eligibleForClick = false;
    /// True from after the begin-drag event until after the end-drag event.
    bool dragging = false;
    /// A handler of the potential drag may clear this to have the drag begin with the first movement.
    bool useDragThreshold = true;

    Ref<Camera> enterEventCamera() const { return currentHit.camera; }
    Ref<Camera> pressEventCamera() const { return pressHit.camera; }
};

} // namespace Engine
