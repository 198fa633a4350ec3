#pragma once

#include "engine/base/Curve.h"
#include "engine/scene/Behaviour.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {
class Camera;
class CanvasGroup;
class ClipPlayer;
} // namespace Engine
namespace XGUI {
class XMeshText;
}

/// Where a floating text moves from its anchor. Any other value keeps it over the anchor.
enum class FT_Guidance { Up = 1, Down, Left, Right, LeftUp, RightUp, LeftDown, RightDown };

/// One floating label, a copy of a text template with a text widget, a canvas group and a clip.
class Ft_Text : public Engine::Behaviour {
public:
    using Vector3 = Engine::Vector3;

    const std::string& ftname() const { return m_ftname; }
    const std::string& belongKey() const { return m_belongKey; }
    bool visible() const { return bVisible; }
    /// Shown, it plays its clip; hidden, it stops and waits far above the scene.
    void set_visible(bool value);
    float alpha() const { return m_alpha; }
    Ref<XGUI::XMeshText> text() const { return m_Text; }
    Ref<Engine::Transform> Rparent();
    /// Forgets its anchor and owner and shows whole again.
    void DoReset();

private:
    friend class Ft_HUDText;

    void OnCreate() override;

    std::string m_ftname;
    Ref<Engine::CanvasGroup> layoutRoot;
    Ref<XGUI::XMeshText> m_Text;
    Ref<Engine::Transform> Rect;
    Ref<Engine::Transform> mTransfrom;
    float poolTime = 0;
    Ref<Engine::ClipPlayer> anim;
    Ref<Engine::Transform> r_Parent;
    bool bVisible = true;
    Ref<Engine::Transform> tag_Transform;
    std::string m_belongKey;
    float Yquickness = 0;
    float YquicknessScaleFactor = 0;
    Vector3 OrigPos;
    float time = 0;
    float m_birthTime = 0;
    float m_startTime = 0;
    float m_alpha = 1;
    std::string m_path;
    int movement = 0;
    float Xcountervail = 0;
    float Ycountervail = 0;
    float movY = 0;
    float movX = 0;
    Vector3 offset;
};

/// One style of floating texts: its labels rise or slide from their anchors on the interface canvas along a speed
/// curve, then fade. Idle labels wait in a pool per template.
class Ft_HUDText : public Engine::Behaviour {
public:
    using Vector3 = Engine::Vector3;

    /// Seconds a pooled label may stay idle.
    STORED int destroyTime = 30;
    /// The speed factor over a label's age.
    STORED Engine::Curve speedCurve{{Engine::Keyframe(0, 0), Engine::Keyframe(3, 40)}};
    /// The manager finds the group by this name.
    STORED std::string nName;
    /// Labels follow their anchors; otherwise they stay over where it was.
    STORED bool fllowTarget = true;
    /// The corners of the box of each label's random offset from its anchor.
    STORED Vector3 Offset;
    STORED Vector3 OffsetB;
    STORED float FadeDelayTime = 0;
    /// Hundredths of opacity a second.
    STORED float FadeSpeed = 0;
    STORED float floatSpeed = 20;
    /// The speed of the label moved last.
    float moveSpeed = 0;
    STORED bool AutoDirection = true;
    STORED int fontSize = 50;
    STORED float yAcceleration = 0;
    STORED float yAccelerationScaleFactor = 0;
    /// Upper bounds of the random movement factors; 1 is no randomness.
    STORED float offSetmovX = 1;
    STORED float offSetmovY = 1;
    STORED std::string fontTemplateName;

    /// The main camera unless one was set.
    Ref<Engine::Camera> SceneCamera();
    void set_SceneCamera(const Ref<Engine::Camera>& camera) { MCamera = camera; }
    bool isHide() const { return m_isHide; }
    int count() const { return int(texts.size()); }
    int idleCount() const;

    void Create(const std::string& text, const Ref<Engine::Transform>& trans, float fontRatio, int movement,
                const std::string& belone);
    void UpdateEx(float deltaTime, float time);
    /// Destroys at most one long idle label of each template, and only while the group shows none.
    void UpdatePool(float deltaTime, float time);
    void Show();
    void Hide();
    /// Retires every label; the group stays hidden until Show.
    void CleanAll();

private:
    void OnCreate() override;
    void OnDisable() override;

    Ref<Ft_Text> TakeLabel();
    void DeathOne(const Ref<Ft_Text>& label);
    bool Move(Ft_Text& label, float deltaTime, float time, float fade);

    Ref<Engine::Transform> parentTransfrom;
    Ref<Engine::Camera> MCamera;
    std::vector<Ref<Ft_Text>> texts;
    std::map<std::string, std::vector<Ref<Ft_Text>>> loopPool;
    Vector3 Lposition;
    Ref<Engine::Camera> UiCamera;
    int countNum = 1;
    bool m_isHide = false;
};

/// The floating texts of a fight, in groups by name. The fight driver steps it each frame.
class Ft_HUDTextManager : public Engine::Behaviour {
public:
    /// The step runs only while set.
    bool isEnable = true;

    /// The one that started last.
    static Ref<Ft_HUDTextManager> instance();

    std::vector<Ref<Ft_HUDText>> totalHUDTexts() const { return m_totalHUDTexts; }

    void UpdateEx(float deltaTime, float time);
    /// Over the head anchor of the entity with that id; nothing without one or without the group.
    void Create(const std::string& nName, const std::string& text, const std::string& combineID, float fontRatio,
                int movement, const std::string& belone);
    bool autoDirection(const std::string& nName) const;
    void SetCamera(const Ref<Engine::Camera>& camera);
    void Show();
    void Hide();

private:
    void OnStart() override;
    void OnDestroy() override;

    std::vector<Ref<Ft_HUDText>> m_totalHUDTexts;
    std::unordered_map<std::string, Ref<Ft_HUDText>> totalHudDic;
};
