/*
 * Gives the graphics of a group one shared material and writes the motion values to it as shader
 * properties. OnStart calls InitMaterial at once or when the shaders are ready; it finds or makes
 * the material, assigns it and writes the stored values. The setters store before they write, so a
 * value set before the material exists is applied then.
 */
#include "ui/widgets/XSimpleTween.h"

#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/Frame.h"
#include "engine/ui/graphics/Graphic.h"
#include "render/XShader.h"

#include <map>

using namespace Engine;

namespace XGUI {
namespace {

constexpr const char* kShader = "X_Shader/G_GUI/SimpleTween";

// Keyed by group name. The map holds its own reference, so a material does not depend on the
// component that made it.
EngineStatic<std::map<std::string, Ref<Material>>, ShutdownStage::Facilities> s_Materials;

} // namespace

Ref<Graphic> XSimpleTween::graphic() {
    m_Graphic = GetComponent<Graphic>();
    return m_Graphic;
}

void XSimpleTween::set_tweenType(TweenType type) {
    // MoveX and MoveY both take the other branch, so this choice does not set the axis.
    if (type == TweenType::Fade)
        set_speedMove(0);
    else
        set_speedFade(0);
}

void XSimpleTween::set_speedMove(float speed) {
    m_SpeedMove = speed;
    SetProperty("_SpeedMove", speed);
}

void XSimpleTween::set_speedFade(float speed) {
    m_SpeedFade = speed;
    SetProperty("_SpeedFade", speed);
}

void XSimpleTween::set_offsetX(float offset) {
    m_OffsetX = offset;
    SetProperty("_ArangeX", offset);
}

void XSimpleTween::set_offsetY(float offset) {
    m_OffsetY = offset;
    SetProperty("_ArangeY", offset);
}

void XSimpleTween::set_frequency(float frequency) {
    m_Frequency = frequency;
    SetProperty("_Frequency", frequency);
}

void XSimpleTween::SetProperty(const char* name, float value) {
    if (material) material->SetFloat(name, value);
}

void XSimpleTween::OnStart() {
    if (XShader::isInitSuccessful)
        InitMaterial();
    else
        XShader::onShaderInitFinish.Add(this, &XSimpleTween::InitMaterial);
}

void XSimpleTween::InitMaterial() {
    // The shader registry may finish after the component has gone.
    if (IsDestroyed()) return;
    if (m_GroupName.empty()) return Log::Error("XSimpleTween on {0}: the group name is empty", sceneObject()->name());
    // A repeated call only writes the values again; a group name changed since then does not
    // switch the material.
    if (material) return WriteProperties();

    auto& shared = *s_Materials;
    // An entry whose material is gone must be erased first, because emplace leaves an existing key
    // untouched and the new material would not be kept.
    if (const auto found = shared.find(m_GroupName); found != shared.end() && !found->second) shared.erase(found);
    if (const auto found = shared.find(m_GroupName); found != shared.end()) {
        material = found->second;
    } else if (const Ref<Shader> shader = XShader::GetShader(kShader)) {
        material = New<Material>(shader);
        material->set_name(m_GroupName);
        shared.emplace(m_GroupName, material);
    }

    if (const Ref<Graphic> own = graphic()) own->set_material(material);
    if (m_IncludeChild)
        for (const Ref<Graphic>& below : GetComponentsInChildren<Graphic>(true)) below->set_material(material);
    // The material is shared, so the component that initialises last sets the values for its whole
    // group.
    WriteProperties();
}

void XSimpleTween::WriteProperties() {
    SetProperty("_SpeedMove", m_SpeedMove);
    SetProperty("_SpeedFade", m_SpeedFade);
    SetProperty("_ArangeX", m_OffsetX);
    SetProperty("_ArangeY", m_OffsetY);
    SetProperty("_Frequency", m_Frequency);
}

} // namespace XGUI
