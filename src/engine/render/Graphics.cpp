/*
 * Draws meshes and full-target quads without a renderer, and runs the overlay pass over the
 * cameras' picture. DrawMesh only files an entry, which the cameras later collect through
 * ImmediateMeshes. DrawOverlay empties those entries and takes the painter's counts, so cameras
 * must have drawn before it runs. Blit and Clear work at once and file nothing. The entries, the
 * overlay's list, the counts and the image effects switch live together in s_Frame.
 */
#include "engine/render/Graphics.h"

#include "engine/base/Error.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawSource.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Mesh.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "engine/scene/Frame.h"

#include <array>

namespace Engine {
namespace {

constexpr uint8_t kAllStencilBits = 0xFF;
/// Overlay vertices may stand out of the screen's plane by this much.
constexpr float kFlatDepth = 10000;
constexpr int kFirstAstcFormat = 48;
/// The device's formats for the blocks of the ASTC numbers, which are the same with alpha or without.
constexpr std::array<uint32_t, 6> kAstcBlocks = {0x93B0, 0x93B2, 0x93B4, 0x93B7, 0x93BB, 0x93BD};

/// The meshes that DrawMesh was given in this frame. Its entries are reused, with the room in their tables.
class ImmediateMeshes : private DrawSource {
public:
    // The references keep the mesh, the material and the camera until Clear lets go of them.
    struct Entry {
        Ref<Mesh> mesh;
        Ref<Material> material;
        Ref<Camera> camera;
        Matrix4x4 matrix;
        int layer = 0;
        size_t subMesh = 0;
        PropertyTable properties;
    };

    // By the time this body runs the overrides below are in force, so StartDrawing sees that the
    // overlay need not ask this source.
    ImmediateMeshes() { StartDrawing(); }

    // Reuses an old entry while there is one: with 2 stored and a count of 1, the count becomes 2
    // and entry 1 is returned. The caller must overwrite every field but the properties, which
    // Clear has emptied. The reference holds until the next Add, which may move the entries.
    Entry& Add() { return m_Count++ < m_Entries.size() ? m_Entries[m_Count - 1] : m_Entries.emplace_back(); }

    void Clear() {
        // The count drops to zero at once, while the loop still covers the entries that were in
        // use.
        for (Entry& entry : std::span(m_Entries).first(std::exchange(m_Count, 0))) {
            entry.mesh = nullptr;
            entry.material = nullptr;
            entry.camera = nullptr;
            entry.properties.Clear();
        }
    }

private:
    bool DrawsOverlay() const override { return false; }

    void Submit(const RenderView& view, DrawList& list) override {
        for (const Entry& entry : std::span(m_Entries).first(m_Count)) {
            if (!view.SeesLayer(entry.layer) || (!entry.camera.IsEmpty() && entry.camera.get() != view.camera))
                continue;
            // DrawMesh checked the number, but the mesh may have lost sub-meshes since then.
            if (entry.subMesh >= entry.mesh->subMeshes().size()) continue;
            DrawItem draw;
            draw.worldBounds = entry.mesh->bounds().Transformed(entry.matrix);
            if (!view.frustum.Intersects(draw.worldBounds)) continue;
            draw.geometry = &entry.mesh->geometry();
            draw.firstIndex = entry.mesh->subMeshes()[entry.subMesh].firstIndex;
            draw.indexCount = entry.mesh->subMeshes()[entry.subMesh].indexCount;
            // This and the properties point into the entry, so entries may be neither added nor
            // cleared while the list is in use.
            draw.localToWorld = &entry.matrix;
            draw.material = entry.material.get();
            draw.properties = &entry.properties;
            draw.sortPoint = draw.worldBounds.center;
            draw.layer = entry.layer;
            list.Add(draw);
        }
    }

    // Does not shrink; only the first m_Count entries belong to this frame.
    std::vector<Entry> m_Entries;
    size_t m_Count = 0;
};

struct FrameState {
    ImmediateMeshes meshes;
    DrawList overlay;
    Painter::Counts counts;
    bool supportsImageEffects = true;
};

EngineStatic<FrameState> s_Frame;

Ref<RenderTexture> OrScreen(const Ref<RenderTexture>& target) {
    if (target.IsEmpty()) return Screen::backBuffer();
    target->RequireAlive();
    return target;
}

void DrawOverlay() {
    const RenderView view = Graphics::FlatView(float(Screen::width()), float(Screen::height()));
    DrawList& list = s_Frame->overlay;
    list.Gather(view, false);

    Painter& painter = Painter::Shared();
    painter.Begin(view, *Screen::backBuffer(), {.flat = true});
    // No color is given, so the cameras' picture stays and only their depth and stencil go.
    // Gathering, drawing and counting go on without a context.
    if (GraphicsDevice::isAttached() && list.size() > 0) GraphicsDevice::Clear(std::nullopt, true, kAllStencilBits);
    painter.Draw(list, 0, list.size());
    // Comes after the last use of the entries in a frame; any earlier, and cameras would miss
    // their meshes.
    s_Frame->meshes.Clear();
    s_Frame->counts = painter.TakeCounts();
    painter.End();
}

const FrameTask s_Overlay(Phase::OverlayCanvases, &DrawOverlay);

} // namespace

RenderView Graphics::FlatView(float width, float height) {
    RenderView view;
    // Only z changes sign, so x and y reach the projection as they are.
    view.worldToView = Matrix4x4::Scale(Vector3(1, 1, -1));
    view.projection = Matrix4x4::Ortho(0, width, 0, height, -kFlatDepth, kFlatDepth);
    view.frustum = Frustum(view.projection * view.worldToView);
    return view;
}

void Graphics::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination, const Ref<Material>& material,
                    int pass) {
    const Ref<RenderTexture> target = OrScreen(destination);
    // Two passes allow 0 and 1. The -1 that stands for all passes gets through, as only the upper
    // end is tested.
    if (material && pass >= material->passCount()) Fail("material \"{}\" has no pass {}", material->name(), pass);
    // GL leaves the result undefined when a texture is read while it is drawn to, so the picture
    // takes a detour through a copy. Neither inner call has the same texture on both sides, so the
    // recursion stops there.
    if (source == target) {
        const Ref<RenderTexture> copy =
            RenderTexture::GetTemporary(target->width(), target->height(), 0, target->format());
        Blit(source, copy);
        Blit(copy, target, material, pass);
        return RenderTexture::ReleaseTemporary(copy);
    }

    RenderView view = Graphics::FlatView(1, 1);
    if (const Ref<Camera> camera = Camera::current()) {
        // Image effects need these to make sense of the depth texture.
        view.orthographic = camera->orthographic;
        view.nearPlane = camera->nearClipPlane;
        view.farPlane = camera->farClipPlane;
    }
    Painter& painter = Painter::Shared();
    painter.Begin(view, *target, {.flat = true});
    // Without a material `pass` is ignored, and the copy material runs whole.
    painter.DrawQuad(material ? *material : painter.copyMaterial(), source.get(), material ? pass : -1);
    painter.End();
}

void Graphics::Clear(const Ref<RenderTexture>& target, const Color& color) {
    // Comes before the test for a context, so that a dead target is noticed without a device too.
    const Ref<RenderTexture> texture = OrScreen(target);
    if (!GraphicsDevice::isAttached()) return;
    texture->BindAsTarget();
    GraphicsDevice::Clear(color, true, kAllStencilBits);
}

void Graphics::DrawMesh(const Ref<Mesh>& mesh, const Matrix4x4& matrix, const Ref<Material>& material, int layer,
                        const Ref<Camera>& camera, int subMesh, const Ref<MaterialPropertyBlock>& block) {
    // Has to come before Add: a failure after it would leave a half-filled entry for the cameras
    // to draw.
    const size_t run = CheckedIndex(subMesh, mesh->subMeshes().size());
    ImmediateMeshes::Entry& entry = s_Frame->meshes.Add();
    entry.mesh = mesh;
    entry.material = material;
    entry.camera = camera;
    entry.matrix = matrix;
    entry.layer = layer;
    entry.subMesh = run;
    // Without a block there is nothing to reset, because a new entry's table is empty and Clear
    // empties a used one.
    if (block) entry.properties = block->values();
}

bool Graphics::isAvailable() {
    return GraphicsDevice::isAttached();
}

std::string Graphics::deviceName() {
    return isAvailable() ? GraphicsDevice::name() : "";
}

std::string Graphics::deviceVersion() {
    return isAvailable() ? GraphicsDevice::version() : "";
}

// Only the half-float format depends on the device, and either extension will do. The others count
// as supported even without a context.
bool Graphics::SupportsRenderTextureFormat(RenderTextureFormat format) {
    if (format != RenderTextureFormat::ARGBHalf) return true;
    return isAvailable() && (GraphicsDevice::HasExtension("GL_EXT_color_buffer_float") ||
                             GraphicsDevice::HasExtension("GL_EXT_color_buffer_half_float"));
}

// The number 56 gives block 8, and 8 % 6 = 2 picks the same device format as 50. The range is
// tested before the table is read, and the context before the device is asked.
bool Graphics::SupportsTextureFormat(int format) {
    const int block = format - kFirstAstcFormat;
    if (block < 0 || block >= int(2 * kAstcBlocks.size()) || !isAvailable()) return false;
    return GraphicsDevice::HasCompressedFormat(kAstcBlocks[size_t(block) % kAstcBlocks.size()]);
}

bool Graphics::supportsImageEffects() {
    return s_Frame->supportsImageEffects;
}

// Only stored for the effects to ask about; Blit does not look at it.
void Graphics::set_supportsImageEffects(bool isSupported) {
    s_Frame->supportsImageEffects = isSupported;
}

// Changes only when DrawOverlay takes the counts, so in the middle of a frame it still tells of
// the one before.
int Graphics::drawCallCount() {
    return s_Frame->counts.drawCalls;
}

int Graphics::triangleCount() {
    return s_Frame->counts.triangles;
}

} // namespace Engine
