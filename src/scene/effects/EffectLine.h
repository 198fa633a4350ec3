#pragma once

#include "engine/scene/Transform.h"

namespace Engine {
class LineRenderer;
}

namespace BigWorld {

class PEffect;

/// Stretches a beam between two entities. The template's children "start_eff" and "target_eff" go to the ends, and the
/// line renderers at or below "line_eff" join their local positions. When either entity is gone the effect is released,
/// and stays inert until it is deleted.
class EffectLine {
public:
    HOST_ONLY explicit EffectLine(PEffect& effect) : m_Effect(effect) {}
    EffectLine(const EffectLine&) = delete;

    /// Hides the holder until both ends are in place. An end without a bone stays where the template has it. With
    /// `alpha` the line is white, and fades as it grows longer than `originalL`.
    void SetLineRenderData(int Enitiy1, int Enitiy2, const std::string& BoneName1, const std::string& BoneName2,
                           float originalL, bool alpha);
    /// Both hide the holder.
    void Line_ReleaseCache() { Line_Release(); }
    void Line_Release();

    HOST_ONLY void Line_Update();
    HOST_ONLY void ForgetChildren();

private:
    struct End {
        int entityId = -1;
        std::string boneName;
        Ref<Engine::Transform> marker;
    };

    void FindChildren();
    static void MoveToBone(const End& end);
    void Stretch(Engine::LineRenderer& renderer) const;

    PEffect& m_Effect;
    End m_Start;
    End m_Target;
    float m_OpaqueLength = 0;
    bool m_Fades = false;
    Ref<Engine::Transform> m_Lines;
    std::vector<Ref<Engine::LineRenderer>> m_Renderers;
};

} // namespace BigWorld
