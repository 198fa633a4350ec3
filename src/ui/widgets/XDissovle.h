#pragma once

#include "engine/base/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/graphics/MeshEffect.h"

namespace Engine {
class Material;
class Sprite;
} // namespace Engine

namespace XGUI {

/// Dissolves the image on its object through a noise sprite: while on, the interface shader "Dissovle" eats the image
/// away as its power goes from 0 to 1 over `duration` seconds of game time. The second texture coordinates of the
/// quad span the noise sprite's rectangle, which may lie in an atlas.
class XDissovle : public Engine::MeshEffect {
public:
    void set_pSprite(const Ref<Engine::Sprite>& noise);
    void set_pDissolvEdgeColor(Engine::Color color);
    void set_pEdgeColor(Engine::Color color);
    void set_pDissolveFactor1(float factor);
    void set_pDissolveFactor2(float factor);
    /// On starts the dissolve from 0, each time; off gives the graphic its default material back at once.
    bool isOn() const { return m_IsOn; }
    void set_isOn(bool on);
    float duration() const { return m_Duration; }
    void set_duration(float seconds) { m_Duration = seconds; }

    void ModifyMesh(Engine::MeshBuilder& mesh) override;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Prepare();
    void WriteProperties();
    void ApplyOn();

    STORED Ref<Engine::Sprite> sprite;
    STORED Engine::Color DissolvEdgeColor = Engine::Color::white();
    STORED Engine::Color EdgeColor = Engine::Color::white();
    STORED float DissolveFactor1 = 0;
    STORED float DissolveFactor2 = 0;
    Ref<Engine::Material> material;
    STORED float m_Duration = 1;
    Ref<Engine::Tween> tween;
    STORED bool m_IsOn = false;
};

} // namespace XGUI
