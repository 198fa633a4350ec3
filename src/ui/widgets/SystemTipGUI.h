#pragma once

#include "engine/scene/Behaviour.h"

#include <deque>

namespace Engine {
class CanvasGroup;
class Text;
} // namespace Engine

/// Stacks short tips above the middle of the screen, for developers. It needs no asset and no interface root.
class SystemTipGUI : public Engine::Behaviour {
public:
    /// The most tips shown at once; the others wait.
    static int s_MaxTipNum;

    /// Made, with its canvas, on first use.
    PROPERTY static Ref<SystemTipGUI> Instance();
    /// Does nothing unless this is a debug build.
    static void ShowTip(const std::string& content);
    /// In any build. A text that is already shown or waiting is ignored.
    void Add(const std::string& tip);

private:
    struct TextGUI {
        Ref<Engine::Transform> p_Transform;
        Ref<Engine::Text> p_Text;
        Ref<Engine::CanvasGroup> p_CanvasGroup;

        bool operator==(const TextGUI&) const = default;
    };

    void PlayTipOne();
    void OnFadeComplete(const TextGUI& textGUI);
    TextGUI TakeTextGUI();
    TextGUI CreateTextGUI();

    std::deque<TextGUI> m_Pool;
    /// The oldest first.
    std::vector<TextGUI> m_Curr;
    std::deque<std::string> m_Queue;
};
