#pragma once

#include "engine/base/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Engine {
class LineRenderer;
class Material;
class MaterialPropertyBlock;
class Mesh;
struct Quaternion;
} // namespace Engine

namespace BigWorld {

/// A debugging aid that shows a selection of BigWorldAreaUtility through everything else: the area's outline, and a
/// disc under each entity that was found.
class EntityTargetDraw : public Engine::Behaviour {
public:
    /// The same numbers as the selection's.
    enum class AreaType { Rect, Circle, Fan };

    /// Selects and draws anew in every frame, with the values below. Otherwise a replay overwrites them.
    STORED bool simulate = false;
    STORED AreaType areaType = AreaType::Rect;
    /// Where a simulated outline is drawn, if not at this object.
    STORED Ref<Engine::Transform> target;
    STORED float circleRadius = 1;
    STORED float circleOffsetDis = 0;
    STORED float circleOffsetAngle = 0;
    STORED float rectWidth = 1;
    STORED float rectHeight = 4;
    STORED float rectOffsetAngle = 0;
    STORED float fanRadius = 1;
    STORED float fanAngle = 5;
    STORED float fanOffsetAngle = 0;
    /// Of the replayed discs.
    float alpha = kAlpha;

    EntityTargetDraw();

    /// Replays the last selection, which fades out over 2.5 s.
    void Draw();
    /// Selects once with this component's values, and replays that.
    void TestDraw();
    void DrawRectangle();
    void DrawCircle();
    void Drawfan();

    /// All are made on first use; the material and the disc are shared.
    PROPERTY Ref<Engine::LineRenderer> lineRenderer();
    static Ref<Engine::Material> GetMaterial();
    static Ref<Engine::Mesh> GetCircleMesh();

private:
    static constexpr float kAlpha = 0.5f;

    void OnUpdate() override;
    void OnDestroy() override;
    void Simulate();
    void FadeOut();
    void SelectAround();
    void ShowInFull();
    void DrawOutline(AreaType type);
    void DrawDisc(Engine::Vector3 position, const Engine::Quaternion& rotation);
    Engine::Vector3 Origin() const;
    float Heading() const;

    Ref<Engine::LineRenderer> m_LineRenderer;
    Ref<Engine::MaterialPropertyBlock> m_MaterialPropertyBlock;
    std::vector<Engine::Vector3> m_DrawEntityPos;
};

} // namespace BigWorld
