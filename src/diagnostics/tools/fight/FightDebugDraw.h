#pragma once

#include "diagnostics/tools/fight/DrawLineData.h"
#include "engine/scene/Behaviour.h"

/// Shows the target areas of a map fight's skills as outlines on the ground for 5 seconds: rectangles, sectors and
/// circles around the attacker or the defender, each on a line renderer of its own under the fight program's object.
///
/// The target parameter is a run of groups "[shape,anchor,p2,p3,p4]" of whole numbers. Shape 1 is a rectangle
/// (length, width), 2 a sector (radius, opening, offset angle), 3 a circle (radius, offset distance, offset angle);
/// anchor 1 is the attacker, 2 the defender. Angles are degrees, counted from +x towards +z.
class FightDebugDraw : public Engine::Behaviour {
public:
    static constexpr int kDrawnTargetBit = 8;
    static constexpr float kLifetime = 5;

    /// Added to the fight program's object on first use; none while there is no fight program.
    PROPERTY static Ref<FightDebugDraw> Instance();

    /// Replaces the shapes by those of `targetParam`, when `targetType` has bit 3 set. A group with too few fields, or
    /// a field that is no whole number, throws; the shapes of the groups before it stay.
    void DrawArea(int targetType, const std::string& targetParam, const Engine::Vector3& fightPoint,
                  const Ref<Engine::Transform>& attacker, const Ref<Engine::Transform>& defencer);
    void Clean();

    /// One group, anchored at `nDot` and turned towards `End`.
    void DebugDraw(const Ref<Engine::Transform>& entity, const std::vector<std::string>& param,
                   const Engine::Vector3& nDot, const Engine::Vector3& End, const Engine::Vector3& dir);
    /// Makes the shape of one group at `center`, in the entity's present directions. Shapes other than 1, 2 and 3
    /// make nothing.
    void DebugShape(const Ref<Engine::Transform>& target, int tType, const std::vector<std::string>& param,
                    const Engine::Vector3& center, const Engine::Vector3& dir);

    /// The shapes, oldest first.
    const std::vector<DrawLineData>& lineDatas() const { return m_LineDatas; }

private:
    void OnCreate() override;
    void OnUpdate() override;

    Ref<Engine::Transform> mtransfomrm;
    std::vector<DrawLineData> m_LineDatas;
};
