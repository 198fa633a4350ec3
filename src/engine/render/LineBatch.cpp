/*
 * Collects coloured vertices from after-camera hooks and draws them as lines into the picture of
 * the camera being rendered. Each camera in progress has a level on a stack, and the public calls
 * work on the topmost one. The order is EnterCamera, RunHook for a behaviour, then LeaveCamera;
 * within a hook it is SetPass, Begin, vertices, End. Vertices go through the drawing matrix as
 * they are added, and the batch reaches the painter only when it ends.
 */
#include "engine/render/LineBatch.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Geometry.h"
#include "engine/render/Painter.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Frame.h"

#include <deque>
#include <numeric>

namespace Engine {
namespace {

/// What one camera's rendering has of lines. Kept from frame to frame, so that a steady batch allocates nothing.
struct Level {
    const RenderView* view = nullptr;
    RenderTexture* canvas = nullptr;
    bool isInHook = false;
    Ref<Material> material;
    int pass = 0;
    Matrix4x4 matrix;
    std::vector<Matrix4x4> saved;
    bool isOpen = false;
    Color32 color;
    Geometry geometry;
};

// Levels are reused and not removed, and `depth` says how many are in use. A deque keeps its
// elements in place when it grows at the end, so a Level reference held by RunHook, and
// `lastDrawn`, stay valid when a hook renders another camera.
struct Levels {
    std::deque<Level> levels;
    size_t depth = 0;
    const Level* lastDrawn = nullptr;
    int64_t linesDrawn = 0;
};

EngineStatic<Levels> s_Levels;

// Looks at the topmost level only. When a hook renders another camera, calls made before that
// camera's own hook runs fail, rather than landing in the outer camera's batch.
Level& InHook(const char* call) {
    Levels& levels = *s_Levels;
    if (levels.depth == 0 || !levels.levels[levels.depth - 1].isInHook)
        Fail("LineBatch.{} can only be called from an after-camera hook", call);
    return levels.levels[levels.depth - 1];
}

Level& InBatch(const char* call) {
    Level& level = InHook(call);
    if (!level.isOpen) Fail("LineBatch.{} needs LineBatch.Begin first", call);
    return level;
}

void Draw(Level& level) {
    level.isOpen = false;
    Geometry& geometry = level.geometry;
    // Rounds down to whole pairs: five vertices give four indices and two lines.
    const size_t count = geometry.vertices.size() / 2 * 2;
    geometry.indices.resize(count);
    std::iota(geometry.indices.begin(), geometry.indices.end(), 0u);
    geometry.MarkChanged();
    // Noted before the early return, so an empty batch also becomes the last one and lastBatch
    // then gives nothing.
    s_Levels->lastDrawn = &level;
    if (count == 0 || !level.material) return;

    DrawItem item;
    item.geometry = &geometry;
    item.indexCount = uint32_t(count);
    item.topology = Topology::Lines;
    item.material = level.material.get();
    Painter& painter = Painter::Shared();
    painter.Begin(*level.view, *level.canvas, {});
    painter.Draw(item, level.pass);
    painter.End();
    s_Levels->linesDrawn += int64_t(count / 2);
}

} // namespace

// Draw reads the material and pass when the batch ends, so a call between Begin and End changes
// the whole open batch, not just the vertices that follow.
void LineBatch::SetPass(const Ref<Material>& material, int pass) {
    Level& level = InHook("SetPass");
    if (!material) Fail("LineBatch.SetPass needs a material");
    if (pass < 0 || pass >= material->passCount())
        Fail("LineBatch.SetPass: the material \"{}\" has no pass {}", material->name(), pass);
    level.material = material;
    level.pass = pass;
}

void LineBatch::PushMatrix() {
    Level& level = InHook("PushMatrix");
    level.saved.push_back(level.matrix);
}

void LineBatch::PopMatrix() {
    Level& level = InHook("PopMatrix");
    if (level.saved.empty()) Fail("LineBatch.PopMatrix has no matrix to pop");
    level.matrix = level.saved.back();
    level.saved.pop_back();
}

void LineBatch::MultMatrix(const Matrix4x4& matrix) {
    Level& level = InHook("MultMatrix");
    level.matrix = level.matrix * matrix;
}

Matrix4x4 LineBatch::matrix() {
    return InHook("matrix").matrix;
}

void LineBatch::Begin() {
    Level& level = InHook("Begin");
    if (level.isOpen) Fail("LineBatch.Begin: a batch is already open");
    if (!level.material) Fail("LineBatch.Begin needs a pass: call LineBatch.SetPass first");
    level.isOpen = true;
    level.color = Color32::white();
    // Clearing keeps the capacity, so a batch of the same size needs no new memory.
    level.geometry.vertices.clear();
}

void LineBatch::SetColor(const Color& color) {
    InBatch("SetColor").color = color;
}

void LineBatch::AddVertex(const Vector3& vertex) {
    Level& level = InBatch("AddVertex");
    // Enough for a grid of 16,000 lines each way; a script that asks for more must not stall the frame.
    if (level.geometry.vertices.size() == size_t(kMostVertices))
        Fail("LineBatch.AddVertex: a batch holds at most {} vertices", kMostVertices);
    Engine::Vertex& added = level.geometry.vertices.emplace_back();
    // The matrix is applied now, so a later PushMatrix, PopMatrix or MultMatrix leaves the
    // vertices already added where they are.
    added.position = level.matrix.MultiplyPoint3x4(vertex);
    added.color = level.color;
}

void LineBatch::End() {
    Draw(InBatch("End"));
}

int64_t LineBatch::linesDrawn() {
    return s_Levels->linesDrawn;
}

std::vector<LineVertex> LineBatch::lastBatch() {
    std::vector<LineVertex> vertices;
    if (const Level* level = s_Levels->lastDrawn) {
        const Geometry& geometry = level->geometry;
        // Counts by indices, not vertices, which leaves out a last vertex without a partner.
        for (size_t i = 0; i < geometry.indices.size(); ++i)
            vertices.push_back({geometry.vertices[i].position, geometry.vertices[i].color});
    }
    return vertices;
}

// Keeps pointers to both arguments, so they must outlive the matching LeaveCamera. A new level is
// made only when cameras nest deeper than ever before.
void LineBatch::EnterCamera(const RenderView& view, RenderTexture& canvas) {
    Levels& levels = *s_Levels;
    if (levels.levels.size() == levels.depth) levels.levels.emplace_back();
    Level& level = levels.levels[levels.depth++];
    level.view = &view;
    level.canvas = &canvas;
}

void LineBatch::LeaveCamera() {
    Level& level = s_Levels->levels[--s_Levels->depth];
    level.view = nullptr;
    level.canvas = nullptr;
    // The level stays for later frames and would otherwise hold on to the material.
    level.material.Reset();
}

// Needs a level from EnterCamera. Each hook starts with the identity matrix and no material, so a
// hook cannot draw with the pass that an earlier one has set.
void LineBatch::RunHook(Behaviour& behaviour, bool (*run)(Behaviour&)) {
    Level& level = s_Levels->levels[s_Levels->depth - 1];
    level.isInHook = true;
    level.matrix = Matrix4x4::identity();
    level.material.Reset();
    run(behaviour);
    if (level.isOpen) {
        Log::Error("OnAfterCamera on {0} left a line batch open", behaviour.name());
        Draw(level);
    }
    if (!level.saved.empty()) {
        Log::Error("OnAfterCamera on {0} left a matrix pushed", behaviour.name());
        // The matrix itself need not be restored, because the next hook starts from the identity.
        level.saved.clear();
    }
    level.isInHook = false;
}

} // namespace Engine
