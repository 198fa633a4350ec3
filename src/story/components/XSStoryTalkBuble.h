#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/CanvasGroup.h"

/// A speech bubble over a character that faces the camera, grows with distance and fades out far away.
class XSStoryTalkBuble : public Engine::Behaviour {
public:
    STORED Ref<Engine::Transform> camera;
    STORED Ref<Engine::Transform> target;
    /// The highest opacity.
    STORED float alpha = 1;
    /// Per second; 0 or less sets the opacity at once.
    STORED float fadeSpeed = 7;
    STORED Ref<Engine::CanvasGroup> canvasGroup;
    STORED float FADE_DISTANCE = 30.6f;
    STORED float FADE_THRESHOLD = 0.1f;
    /// Named so for scripts and content; in C++ the standard library's macro has the name.
    STORED SCRIPT_NAME("SIZE_MAX") float sizeMax = 1.8f;
    STORED float SIZE_THRESHOLD = 0.12f;
    STORED Ref<Engine::SceneObject> textGo;
    /// In the target's own space.
    STORED Engine::Vector3 m_TargetNullOffeset{0, 2, 0};
    STORED std::string content;

private:
    void OnUpdate() override;
};
