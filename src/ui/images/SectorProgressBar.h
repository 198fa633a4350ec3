#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class Mesh;
class MeshFilter;
} // namespace Engine

/// Draws a flat circular sector, in the local x-z plane, on the mesh filter of its object, so that the sweep shows
/// progress round a circle. The mesh is rebuilt only when a value has changed by more than its precision. Before each
/// frame's mesh the fields are brought into range, with one warning for each bad value: `segments` into
/// 0..kMaxSegments, and a radius or angle that is not finite back to its initial value.
class SectorProgressBar : public Engine::Behaviour {
public:
    /// Builds sector meshes and keeps the last one.
    class SectorMeshCreator : public Counted {
    public:
        /// Of the cached mesh.
        float radius = 0;
        float startAngleDegree = 0;
        float angleDegree = 0;
        int segments = 0;
        Ref<Engine::Mesh> cacheMesh;

        /// The cached mesh unless the values changed enough; a mesh that a new one replaces is destroyed.
        Ref<Engine::Mesh> CreateMesh(float radius, float startAngleDegree, float angleDegree, int segments,
                                     int angleDegreePrecision, int radiusPrecision);
        /// A new mesh: a centre and segments + 1 points on the arc, from the far edge back to the start. A count below
        /// 1 builds one triangle; too many for one mesh is an error.
        Ref<Engine::Mesh> Create(float radius, float startAngleDegree, float angleDegree, int segments);
        /// Whether the values differ from the cached ones by more than the precisions allow. The start angle counts in
        /// whole degrees.
        bool checkDiff(float radius, float startAngleDegree, float angleDegree, int segments, int angleDegreePrecision,
                       int radiusPrecision) const;
    };

    /// The most segments that one mesh holds.
    static constexpr int kMaxSegments = 65533;

    STORED float radius = 5;
    STORED float startAngleDegree = 45;
    STORED float angleDegree = 100;
    STORED int segments = 10;
    /// A sweep change counts when (change x precision) reaches 1.
    STORED int angleDegreePrecision = 1000;
    STORED int radiusPrecision = 1000;
    Ref<Engine::MeshFilter> meshFilter;
    const Ref<SectorMeshCreator> creator = New<SectorMeshCreator>();

    /// From the component's local space to world space.
    Engine::Vector3 convert2World(Engine::Vector3 point) const;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void KeepInRange();
};
