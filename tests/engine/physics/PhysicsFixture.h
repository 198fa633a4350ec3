/*
 * Helpers for the physics tests: matchers that compare points by distance, and makers that put a
 * collider into the scene in one call. MakeBox and MakeSheet build on Make, which creates the
 * object, places it and adds the component. Tests may drop the returned reference, since the
 * object stays in the scene.
 */
#pragma once

#include "engine/base/Error.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

namespace Engine {

inline testing::Matcher<Vector3> IsNear(Vector3 expected, float tolerance) {
    const auto distance = [=](const Vector3& point) { return Vector3::Distance(point, expected); };
    // The limit itself still matches, while a distance that is not a number fails.
    return testing::ResultOf("distance from " + expected.ToString(), distance, testing::Le(tolerance));
}

inline auto IsAt(float x, float y, float z, float tolerance = 2e-3f) {
    return IsNear(Vector3(x, y, z), tolerance);
}

template <class T> Ref<T> Make(Vector3 position, Vector3 eulerAngles = {}) {
    const Ref<SceneObject> object = SceneObject::Create();
    object->transform()->SetPositionAndRotation(position, Quaternion::Euler(eulerAngles));
    return object->AddComponent<T>();
}

inline Ref<BoxCollider> MakeBox(Vector3 position, Vector3 size, Vector3 eulerAngles = {}) {
    const Ref<BoxCollider> box = Make<BoxCollider>(position, eulerAngles);
    box->set_size(size);
    return box;
}

/// A sheet of many triangles, 10 by 10 before scaling, that faces up.
inline Ref<MeshCollider> MakeSheet(Vector3 position, Vector3 eulerAngles = {}) {
    constexpr int kSide = 11;
    std::vector<Vector3> points;
    std::vector<int> indices;
    for (int i = 0; i < kSide * kSide; ++i) {
        points.emplace_back(float(i % kSide - 5), 0, float(i / kSide - 5));
        // The last column and row start no cell. Cell 0 gives the triangles 0, 11, 12 and 0, 12,
        // 1, wound so that they face up.
        if (i % kSide + 1 < kSide && i / kSide + 1 < kSide)
            indices.insert(indices.end(), {i, i + kSide, i + kSide + 1, i, i + kSide + 1, i + 1});
    }
    const Ref<Mesh> mesh = New<Mesh>();
    mesh->set_vertices(points);
    mesh->set_triangles(indices);
    const Ref<MeshCollider> sheet = Make<MeshCollider>(position, eulerAngles);
    // The mesh is complete before it is set, because a collider takes later changes only when it
    // is set again.
    sheet->set_sharedMesh(mesh);
    return sheet;
}

} // namespace Engine
