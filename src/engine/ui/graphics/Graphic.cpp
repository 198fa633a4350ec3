/*
 * Keeps a graphic's layers and tint up to date. Setters and scene hooks mark vertices or material
 * dirty, which puts an active graphic once into a shared queue; RebuildDirty works the queue off,
 * and Rebuild refills the mesh through OnPopulateMesh and the object's mesh effects. Changes of
 * tint and culling need no rebuild and only raise the revision. Cross-fades wait in a shared
 * registry, whose members AdvanceFades moves on by one step per call.
 */
#include "engine/ui/graphics/Graphic.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/MeshEffect.h"
#include "engine/ui/layout/Layout.h"

namespace Engine {
namespace {

/// One rebuild can dirty other graphics, as when a glyph atlas is repacked. Those that never settle wait a frame.
constexpr int kMaxRebuildRounds = 4;

struct GraphicStatics {
    // RebuildDirty swaps these two lists: graphics marked during a round gather in the first while
    // the second is walked undisturbed.
    std::vector<Ref<Graphic>> dirty;
    std::vector<Ref<Graphic>> rebuilding;
    Registry<Graphic> fading;
    Ref<Material> defaultMaterial;
    int64_t rebuildCount = 0;
};

EngineStatic<GraphicStatics> s_Graphics;

} // namespace

Graphic::Graphic() : m_Layers{{New<MeshBuilder>(), nullptr, nullptr}} {}

void Graphic::set_color(Color color) {
    if (m_Color == color) return;
    m_Color = color;
    SetVerticesDirty();
}

Ref<Material> Graphic::material() const {
    return m_Material ? m_Material : defaultMaterial();
}

void Graphic::set_material(const Ref<Material>& material) {
    if (m_Material == material) return;
    m_Material = material;
    SetMaterialDirty();
}

Ref<Material> Graphic::defaultMaterial() const {
    Ref<Material>& material = s_Graphics->defaultMaterial;
    if (!material) {
        // Made on first use and then shared. It is a separate material that takes only the shader
        // from the default sprite material.
        material = New<Material>(Material::defaultSprite()->shader());
        material->set_name("Interface");
    }
    return material;
}

Ref<Canvas> Graphic::canvas() const {
    for (Ref<Transform> node = transform(); node; node = node->parent())
        if (Ref<Canvas> canvas = Canvas::On(*node); canvas && canvas->enabled()) return canvas;
    return nullptr;
}

Rect Graphic::GetPixelAdjustedRect() const {
    return transform()->rect();
}

void Graphic::SetVerticesDirty() {
    // Without this, a graphic that changes itself while filling its mesh would queue itself again
    // in every round.
    if (m_Rebuilding) return;
    m_VerticesDirty = true;
    Enqueue();
}

void Graphic::SetMaterialDirty() {
    m_MaterialDirty = true;
    Enqueue();
}

void Graphic::SetLayoutDirty() {
    if (IsActive() && !m_Rebuilding) Layout::MarkForRebuild(transform());
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::Enqueue() {
    // An inactive graphic keeps its dirty flags but is not queued; OnEnable marks everything again
    // and queues it then.
    if (IsActive() && !std::exchange(m_Queued, true)) s_Graphics->dirty.emplace_back(this);
}

void Graphic::Rebuild() {
    if (!IsActive() || m_Rebuilding || !(m_VerticesDirty || m_MaterialDirty)) return;
    // Code that runs while the mesh is built may destroy the graphic; this reference keeps the
    // memory valid for the check that follows.
    const Ref<Graphic> held(this);
    if (std::exchange(m_VerticesDirty, false)) RebuildMesh();
    if (IsDestroyed()) return;
    // Cleared only after the mesh is built, so a SetMaterialDirty from OnPopulateMesh is covered
    // by the lines below, and the queue entry it made finds nothing to do.
    m_MaterialDirty = false;
    m_Layers.front().texture = mainTexture();
    m_Layers.front().material = material();
    Revise();
}

void Graphic::RebuildMesh() {
    ++s_Graphics->rebuildCount;
    for (Layer& layer : m_Layers) {
        layer.mesh->Clear();
        layer.texture = nullptr;
        layer.material = nullptr;
    }
    // AddLayer starts again at index 1 and reuses the builders there. If three layers shrink to
    // two, the third stays empty and outside layers().
    m_LayerCount = 1;

    m_Rebuilding = true;
    Guarded(this, "OnPopulateMesh", [&] {
        // OnDestroy replaces the layers, so the builder needs a reference of its own while it is
        // being filled.
        const Ref<MeshBuilder> builder = mesh();
        const Rect rect = GetPixelAdjustedRect();
        // A negative size leaves the mesh empty, though the effects still run; a size of zero is
        // filled as usual.
        if (rect.width >= 0 && rect.height >= 0) OnPopulateMesh(*builder);
        // The components are read anew at each step, because an effect may change the list or
        // destroy the graphic.
        for (size_t i = 0; !IsDestroyed() && i < owner().components().size(); ++i)
            if (const Ref<MeshEffect> effect = owner().components()[i].As<MeshEffect>()) effect->ModifyMesh(*builder);
    });
    m_Rebuilding = false;
}

void Graphic::OnPopulateMesh(MeshBuilder& mesh) {
    const Rect rect = GetPixelAdjustedRect();
    mesh.AddQuad(rect.min(), rect.max(), color(), Vector2::zero(), Vector2::one());
}

// The mesh is a separate object, so the returned reference stays valid when a later call makes the
// vector grow.
MeshBuilder& Graphic::AddLayer(const Ref<Texture>& texture, const Ref<Material>& material) {
    if (m_LayerCount == m_Layers.size()) m_Layers.push_back({New<MeshBuilder>(), nullptr, nullptr});
    Layer& layer = m_Layers[m_LayerCount++];
    layer.texture = texture;
    layer.material = material;
    return *layer.mesh;
}

int64_t Graphic::rebuildCount() {
    return s_Graphics->rebuildCount;
}

void Graphic::RebuildDirty() {
    GraphicStatics& statics = *s_Graphics;
    // A batch under way means that a rebuild has called this; what is newly dirty is left to the
    // outer loop.
    if (!statics.rebuilding.empty()) return;
    for (int round = 0; round < kMaxRebuildRounds && !statics.dirty.empty(); ++round) {
        std::swap(statics.dirty, statics.rebuilding);
        for (const Ref<Graphic>& graphic : statics.rebuilding) {
            // Reset before the rebuild, so that the graphic can be queued for the next round if
            // something marks it again.
            graphic->m_Queued = false;
            Guarded(graphic.get(), "Rebuild", [&] { graphic->Rebuild(); });
        }
        statics.rebuilding.clear();
    }
}

void Graphic::set_tint(Color tint) {
    s_Graphics->fading.Remove(this);
    StoreTint(tint);
}

// The steps of a fade are written through here, since set_tint would end the fade.
void Graphic::StoreTint(Color tint) {
    if (m_Tint == tint) return;
    m_Tint = tint;
    Revise();
}

void Graphic::CrossFadeColor(Color target, float seconds, bool ignoreTimeScale) {
    // Written so that a NaN duration also applies at once. A target equal to the present tint
    // still has to stop a fade under way.
    if (!(seconds > 0) || !IsActive() || target == m_Tint) return set_tint(target);
    m_Fade = {m_Tint, target, 0, seconds, ignoreTimeScale};
    s_Graphics->fading.Add(this);
}

void Graphic::CrossFadeAlpha(float alpha, float seconds, bool ignoreTimeScale) {
    // The colour is taken from the present tint, so a colour fade under way stops where it is.
    CrossFadeColor({m_Tint.r, m_Tint.g, m_Tint.b, alpha}, seconds, ignoreTimeScale);
}

void Graphic::AdvanceFades() {
    s_Graphics->fading.ForEach([](Graphic& graphic) { graphic.AdvanceFade(); });
}

void Graphic::AdvanceFade() {
    m_Fade.elapsed += m_Fade.ignoresTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    // The last step stores the exact target and ends the fade. From alpha 1 to 0 in 0.5 seconds,
    // frames of 0.2 give 0.6, 0.2 and 0.
    if (m_Fade.elapsed >= m_Fade.seconds) return set_tint(m_Fade.to);
    StoreTint(Color::Lerp(m_Fade.from, m_Fade.to, m_Fade.elapsed / m_Fade.seconds));
}

void Graphic::set_maskable(bool maskable) {
    if (std::exchange(m_Maskable, maskable) == maskable) return;
    transform()->MarkTreeChanged();
    RecalculateClipping();
}

void Graphic::set_isCulled(bool culled) {
    if (std::exchange(m_Culled, culled) != culled) Revise();
}

void Graphic::RecalculateClipping() {
    Revise();
}

void Graphic::OnEnable() {
    transform()->AddRect();
    transform()->MarkTreeChanged();
    SetAllDirty();
}

void Graphic::OnDisable() {
    // The fade jumps to its end, so that the graphic has its final tint when it is enabled again.
    if (s_Graphics->fading.Contains(this)) set_tint(m_Fade.to);
    transform()->MarkTreeChanged();
    Layout::MarkForRebuild(transform());
}

void Graphic::OnDestroy() {
    // Lets go of meshes, textures and materials, but leaves an empty builder in each layer,
    // because mesh() reads the first one unchecked.
    for (Layer& layer : m_Layers) layer = {New<MeshBuilder>(), nullptr, nullptr};
}

void Graphic::OnParentChanged() {
    // Another root canvas may have another scale.
    SetAllDirty();
}

void Graphic::OnRectResized() {
    SetVerticesDirty();
    SetLayoutDirty();
}

} // namespace Engine
