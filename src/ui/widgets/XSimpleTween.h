#pragma once

#include "engine/base/Map.h"
#include "engine/scene/Behaviour.h"

namespace Engine {
class Graphic;
class Material;
} // namespace Engine

namespace XGUI {

/// Moves and fades a graphic, and by default the graphics below it, through the interface shader "SimpleTween". Every
/// component of one group shares one material, so a property written through one of them changes them all; the
/// shared materials live until the application ends.
class XSimpleTween : public Engine::Behaviour {
public:
    enum class TweenType { MoveX = 0, MoveY = 1, Fade = 2 };

    const std::string& GroupName() const { return m_GroupName; }
    void set_GroupName(const std::string& name) { m_GroupName = name; }
    /// The graphic on the object.
    PROPERTY Ref<Engine::Graphic> graphic();

    /// A move switches the fade off, and a fade the move; the type itself is not kept.
    void set_tweenType(TweenType type);
    void set_speedMove(float speed);
    void set_speedFade(float speed);
    void set_offsetX(float offset);
    void set_offsetY(float offset);
    void set_frequency(float frequency);

    /// Gives the graphics the group's material, making it first when needed. An empty group name is an error.
    void InitMaterial();

protected:
    void OnStart() override;

private:
    void WriteProperties();
    void SetProperty(const char* name, float value);

    Ref<Engine::Material> material;
    STORED std::string m_GroupName;
    /// Not read.
    STORED TweenType m_TweenType = TweenType::MoveX;
    STORED bool m_IncludeChild = true;
    STORED Ref<Engine::Graphic> m_Graphic;
    STORED float m_OffsetX = 0;
    STORED float m_OffsetY = 0;
    STORED float m_SpeedMove = 0;
    STORED float m_SpeedFade = 0;
    STORED float m_Frequency = 0;
};

} // namespace XGUI
