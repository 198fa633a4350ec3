/*
 * Plays a sheet of frames by handing its layout and speed to a shader. OnStart fetches the
 * material from a table keyed by group name and puts it on the image; after that, enabling the
 * image or calling SetSeqData writes the settings into it again.
 */
#include "ui/images/XImageSequence.h"

#include "engine/base/Log.h"
#include "engine/base/Map.h"
#include "engine/render/Material.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "render/XShader.h"

using namespace Engine;

namespace XGUI {
namespace {

GameStatic<Map<std::string, Ref<Material>>> s_Materials;

} // namespace

void XImageSequence::SetSeqData(int xcount, int ycount, int speed, float luminance) {
    m_XCount = xcount;
    m_YCount = ycount;
    m_Speed = speed;
    m_Luminance = luminance;
    UpdateSeqMaterial();
}

void XImageSequence::InitMaterial() {
    CheckMaterial();
    UpdateSeqMaterial();
}

void XImageSequence::OnEnable() {
    XImage::OnEnable();
    UpdateSeqMaterial();
}

void XImageSequence::OnStart() {
    XImage::OnStart();
    InitMaterial();
}

void XImageSequence::CheckMaterial() {
    if (groupName.empty()) return Log::Error("XImageSequence::CheckMaterial m_GroupName IsNullOrEmpty");
    if (m_SeqMaterial) return;
    m_SeqMaterial = GenNewMaterial();
    set_material(m_SeqMaterial);
}

Ref<Material> XImageSequence::GenNewMaterial() const {
    // A reference into the table, so the assignment below also stores the material for the next
    // image of the group. Without the shader the entry stays empty and a later call tries again.
    Ref<Material>& material = (*s_Materials)[groupName];
    if (material) return material;
    const Ref<Shader> shader = XShader::GetShader("X_Shader/G_GUI/FrameAnimation");
    if (!shader) return nullptr;
    material = New<Material>(shader);
    material->set_name(groupName);
    return material;
}

void XImageSequence::UpdateSeqMaterial() {
    // Before the material is there, a call leaves the settings in the fields, and InitMaterial
    // writes them later.
    if (!m_SeqMaterial) return;
    m_SeqMaterial->SetInt("_XCount", m_XCount);
    m_SeqMaterial->SetInt("_YCount", m_YCount);
    m_SeqMaterial->SetInt("_Speed", m_Speed);
    m_SeqMaterial->SetFloat("_Luminance", m_Luminance);
    // Written with every update, so a change of luminance alone also restarts the frames.
    m_SeqMaterial->SetFloat("_STime", Time::realtimeSinceStartup());
}

} // namespace XGUI
