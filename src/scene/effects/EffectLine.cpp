/*
 * Keeps a line effect stretched between two entities. SetLineRenderData records the ends and hides
 * the holder; Line_Update then looks up the template's children once an instance exists, and in
 * later updates moves the markers to the bones and redraws the renderers between them. The holder
 * is shown only after that, so the line is not seen at its template position.
 */
#include "scene/effects/EffectLine.h"

#include "engine/render/LineRenderer.h"
#include "scene/effects/PEffect.h"
#include "world/GMEntityManager.h"
#include "world/skin/EntityParts.h"

using namespace Engine;

namespace BigWorld {
namespace {

constexpr int kBodyPart = 0;

} // namespace

void EffectLine::SetLineRenderData(int Enitiy1, int Enitiy2, const std::string& BoneName1, const std::string& BoneName2,
                                   float originalL, bool alpha) {
    m_Effect.ShowHolder(false);
    m_Effect.MakeLineEffect();
    m_Start.entityId = Enitiy1;
    m_Start.boneName = BoneName1;
    m_Target.entityId = Enitiy2;
    m_Target.boneName = BoneName2;
    m_OpaqueLength = originalL;
    m_Fades = alpha;
}

void EffectLine::Line_Release() {
    m_Effect.ShowHolder(false);
    // The markers belong to the instance, so they are dropped here and looked up again by the next
    // line that uses it.
    ForgetChildren();
    m_Start = m_Target = {};
    m_OpaqueLength = 0;
    m_Fades = false;
}

void EffectLine::Line_Update() {
    if (!m_Effect.instance()) return;
    // Both entities are looked up by id in each update, since either may vanish between two of
    // them. Nothing may touch the line after the release.
    if (!GMEntityManager::GetEntity(m_Start.entityId) || !GMEntityManager::GetEntity(m_Target.entityId))
        return m_Effect.Release();
    // The update that finds the children does no more than that. While one of the three is absent
    // the search repeats and the holder is not shown from here.
    if (!m_Start.marker || !m_Target.marker || !m_Lines) return FindChildren();

    MoveToBone(m_Start);
    MoveToBone(m_Target);
    for (const Ref<LineRenderer>& renderer : m_Renderers)
        if (renderer) Stretch(*renderer);
    // A recycled effect has an instance even when the entity budget has refused it.
    if (m_Effect.isCullingVisible) m_Effect.ShowHolder(true);
}

void EffectLine::FindChildren() {
    const Transform& instance = *m_Effect.instance();
    m_Start.marker = instance.Find("start_eff");
    m_Target.marker = instance.Find("target_eff");
    m_Lines = instance.Find("line_eff");
    if (m_Lines) m_Lines->GetComponentsInChildren(false, m_Renderers);
}

void EffectLine::ForgetChildren() {
    m_Start.marker = m_Target.marker = m_Lines = nullptr;
    m_Renderers.clear();
}

void EffectLine::MoveToBone(const End& end) {
    if (end.boneName.empty()) return;
    // Line_Update has just found both entities, so the result is used without another check.
    const Ref<GMEntity> entity = GMEntityManager::GetEntity(end.entityId);
    if (const Ref<Transform> bone = entity->parts().Utility_GetBoneByPart(kBodyPart, end.boneName))
        end.marker->set_position(bone->position());
}

void EffectLine::Stretch(LineRenderer& renderer) const {
    if (m_Fades) {
        const float length = Vector3::Distance(m_Start.marker->position(), m_Target.marker->position());
        // With an opaque length of 5, a line of 10 gets alpha 0.5, and one of 4 gives 1.25, which
        // is clamped to 1. A length of zero is kept out of the division.
        const float alpha = length > 0 ? Math::Clamp01(m_OpaqueLength / length) : 1;
        renderer.startColor = renderer.endColor = Color(1, 1, 1, alpha);
    }
    // The count comes first, so that points 0 and 1 exist when they are set.
    renderer.set_positionCount(2);
    renderer.SetPosition(0, m_Start.marker->localPosition());
    renderer.SetPosition(1, m_Target.marker->localPosition());
}

} // namespace BigWorld
