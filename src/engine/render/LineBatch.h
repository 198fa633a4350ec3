#pragma once

#include "engine/base/Color.h"
#include "engine/base/Matrix4x4.h"
#include "engine/render/Material.h"

#include <vector>

namespace Engine {

class Behaviour;
class RenderTexture;
struct RenderView;

/// A vertex of a line, in world space.
struct LineVertex {
    Vector3 position;
    Color color;
};

/// Lines drawn straight into the picture of the camera that is rendering, from an after-camera hook
/// (Behaviour::OnAfterCamera): take a material's pass, then begin lines, give a colour and vertices, and end. Pairs
/// of consecutive vertices make lines one pixel wide, each vertex with the colour given before it, times the
/// material's "_Color", drawn with the camera's view and projection and the pass's blending, culling and depth.
/// Vertices are in the space of the drawing matrix, which is the identity (world space) at the start of each hook.
/// Any of these called outside a hook fails with an error that names it; a batch left open or a matrix left pushed is
/// drawn and popped after the hook.
class LineBatch {
public:
    /// The most vertices that one batch holds.
    static constexpr int kMostVertices = 1 << 16;

    /// Draws the following batches with that pass of the material's shader.
    static void SetPass(const Ref<Material>& material, int pass = 0);

    /// Saves the drawing matrix, to be given back by PopMatrix.
    static void PushMatrix();
    static void PopMatrix();
    /// The drawing matrix becomes itself times `matrix`, so that vertices go through `matrix` first.
    static void MultMatrix(const Matrix4x4& matrix);
    static Matrix4x4 matrix();

    static void Begin();
    /// The colour of the vertices that follow; white at the beginning of each batch.
    static void SetColor(const Color& color);
    static void AddVertex(const Vector3& vertex);
    /// Draws the batch. A last vertex without a partner is left out.
    static void End();

    /// How many lines the batches have drawn since the engine started, and the vertices of the last batch drawn, for
    /// tests and statistics.
    static int64_t linesDrawn();
    static std::vector<LineVertex> lastBatch();

private:
    friend class CameraPass;

    /// One camera's rendering; the levels nest with cameras rendered from inside hooks.
    static void EnterCamera(const RenderView& view, RenderTexture& canvas);
    static void LeaveCamera();
    static void RunHook(Behaviour& behaviour, bool (*run)(Behaviour&));
};

} // namespace Engine
