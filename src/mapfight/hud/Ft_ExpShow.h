#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

class GradientEffect;
namespace Engine {
class CanvasGroup;
class ClipPlayer;
} // namespace Engine
namespace XGUI {
class XMeshText;
}

/// One experience label, a copy of the panel's label template.
class Ft_ExpText : public Engine::Behaviour {
public:
    using Vector2 = Engine::Vector2;

    STORED Ref<XGUI::XMeshText> m_Text;
    STORED Ref<Engine::Transform> m_rect;
    STORED Ref<GradientEffect> m_gradientEffect;
    /// The anchored positions of a hidden and of a newly shown label.
    Vector2 hidPos = {0, 2000};
    Vector2 OriPos;

    std::string text() const;
    void set_text(const std::string& value);
    /// HTML-style colours of the text's gradient.
    void set_TopColor(const std::string& value);
    void set_bottomColor(const std::string& value);
    float alpha() const;
    void DoReset();
    void set_Visible(bool value);
    void SetAlpha(float dic);

private:
    friend class Ft_ExpShow;

    void OnCreate() override;

    float poolTime = 0;
    Ref<Engine::ClipPlayer> anim;
    Ref<Engine::CanvasGroup> canvagrop;
    Engine::Color tempColor;
    float m_alpha = 1;
};

/// A column of experience labels that rise from one point of a panel, one after another, pushing older ones up so
/// that they never overlap, and fade after a second.
class Ft_ExpShow : public Engine::Behaviour {
public:
    /// One requested text.
    struct WaitExp {
        std::string text;
        float m_birthTime = 0;
        float m_startTime = 0;
        Ref<Ft_ExpText> m_expText;
        std::string topColor;
        std::string bottomColor;
    };

    STORED Ref<Engine::Transform> m_textParent;
    STORED Ref<Engine::SceneObject> m_template;
    /// Hundredths of opacity a second.
    STORED float alphaSpeed = 100;
    /// Rising speeds with 6 or more, 3 to 5 and fewer than 3 labels shown.
    STORED float spdFactorFast = 160;
    STORED float spdFactorNormal = 145;
    STORED float spdFactorLow = 130;
    /// The least distance between neighbouring labels.
    STORED float gap = 30;
    /// Scales the speeds; 0 counts as 1.
    STORED float _resolution = 0;

    /// Canvas units a second.
    float speed() const { return m_speed; }
    void set_speed(float value) { m_speed = value; }
    bool isHide() const { return m_isHide; }
    int shownCount() const { return int(texts.size()); }
    int waitingCount() const { return int(Waittexts.size()); }
    int idleCount() const { return int(poolList.size()); }

    /// Requests made together show Timegap seconds apart.
    void Create(const std::string& str, float Timegap, const std::string& topColor, const std::string& bottomColor);
    void UpdateSpeed();
    /// Retires the shown labels and ignores requests until Show; waiting ones still come.
    void Hide();
    void Show();
    void CleanAll();
    void DeathOne(const Ref<Ft_ExpText>& label);
    Ref<Ft_ExpText> GetMTextObj();

private:
    void OnStart() override;
    void OnUpdate() override;

    std::vector<WaitExp> texts;
    std::vector<WaitExp> Waittexts;
    float m_speed = 1;
    std::vector<Ref<Ft_ExpText>> poolList;
    bool m_isHide = false;
};
