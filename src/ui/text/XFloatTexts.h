#pragma once

#include "engine/base/Vector2.h"
#include "engine/scene/Behaviour.h"

#include <deque>
#include <vector>

namespace Engine {
class CanvasGroup;
class Transform;
} // namespace Engine

namespace XGUI {

class XMeshText;

/// Short messages such as "+300" that rise or sink from `startPos` and fade out. Queued messages start one per
/// `interval` of unscaled time; each fades `fadeDelay` seconds after its start. Texts are copies of `template`, reused
/// once faded.
class XFloatTexts : public Engine::Behaviour {
public:
    enum class FloatDir { UP = 0, DOWN = 1 };

    /// One text, on screen or waiting for reuse.
    class FloatData : public Engine::Counted {
    public:
        Ref<XMeshText> text;
        Ref<Engine::Transform> rect;
        Engine::Vector2 position;
        float alpha = 1;
        Ref<Engine::CanvasGroup> canvsgroup;
        /// Unscaled time at which the fade begins.
        float birthTime = 0;

        void Draw();
    };

    /// Where faded texts wait.
    static constexpr Engine::Vector2 kParkedPosition = {0, 10000};

    /// Queues "+300" every 20th frame, for a look at the settings.
    STORED bool showEditor = false;
    STORED SCRIPT_NAME("template") Ref<XMeshText> m_Template;
    STORED FloatDir direction = FloatDir::UP;
    /// Seconds of unscaled time between starts.
    STORED float interval = 0.2f;
    /// Units a second, and alpha a second.
    STORED float speed = 2;
    STORED float fadeSpeed = 1;
    STORED float fadeDelay = 0.1f;
    STORED Engine::Vector2 startPos;

    /// An empty message is ignored.
    void Show(const std::string& str);
    /// Forgets the waiting messages; those on screen play to the end.
    void Clear();

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Ref<FloatData> MakeText(const std::string& message);

    Ref<Engine::Transform> m_transform;
    float markInterval = 0;
    std::deque<Ref<FloatData>> loops;
    std::vector<Ref<FloatData>> floats;
    std::deque<std::string> waits;
};

} // namespace XGUI
