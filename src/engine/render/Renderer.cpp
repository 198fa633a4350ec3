#include "engine/render/Renderer.h"

#include "engine/scene/Time.h"

#include <unordered_map>

namespace Engine {
namespace {

/// By the instance id of the renderer that made them, every copy made and still in use, there or by someone who means
/// to put it back. Few renderers make any, and this keeps them out of the cache lines that culling reads. Never freed,
/// since renderers are released until the very end.
std::unordered_map<int, std::vector<WeakRef<Material>>>& Copies() {
    static auto* const copies = new std::unordered_map<int, std::vector<WeakRef<Material>>>();
    return *copies;
}

} // namespace

void Renderer::set_sharedMaterials(const std::vector<Ref<Material>>& materials) {
    m_SharedMaterials = materials;
    NoteMaterials();
}

Ref<Material> Renderer::sharedMaterial() const {
    return m_SharedMaterials.empty() ? nullptr : m_SharedMaterials.front();
}

void Renderer::set_sharedMaterial(const Ref<Material>& material) {
    if (m_SharedMaterials.empty())
        m_SharedMaterials.push_back(material);
    else
        m_SharedMaterials.front() = material;
    NoteMaterials();
}

const std::vector<Ref<Material>>& Renderer::materials() {
    RequireAlive();
    for (Ref<Material>& material : m_SharedMaterials) Own(material);
    NoteMaterials();
    return m_SharedMaterials;
}

Ref<Material> Renderer::material() {
    RequireAlive();
    if (!m_SharedMaterials.empty()) Own(m_SharedMaterials.front());
    NoteMaterials();
    return sharedMaterial();
}

void Renderer::SetPropertyBlock(const Ref<MaterialPropertyBlock>& block) {
    RequireAlive();
    if (!block) {
        if (m_Block) m_Block->Clear();
        m_HasBlockValues = false;
        return;
    }
    // An empty block on a renderer that never had values needs no table.
    if (!m_Block && block->values().isEmpty()) return;
    if (!m_Block) m_Block = std::make_unique<PropertyTable>();
    *m_Block = block->values();
    m_HasBlockValues = !m_Block->isEmpty();
}

void Renderer::GetPropertyBlock(const Ref<MaterialPropertyBlock>& block) const {
    RequireAlive();
    if (m_Block)
        block->values() = *m_Block;
    else
        block->values().Clear();
}

bool Renderer::isVisible() const {
    return isActiveAndEnabled() && Time::frameCount() - m_LastSeenFrame <= 1;
}

void Renderer::CopyStateFrom(const Object& source) {
    // The source's own copies die with it, so this renderer needs its own.
    for (Ref<Material>& material : m_SharedMaterials) {
        if (material && material->m_OwnerId == source.instanceId()) Own(material);
    }
    NoteMaterials();
}

void Renderer::OnEnable() {
    StartDrawing();
}

void Renderer::OnDisable() {
    StopDrawing();
}

void Renderer::ReleaseResources() {
    if (auto copies = Copies().extract(instanceId())) {
        for (const WeakRef<Material>& copy : copies.mapped()) {
            if (copy) copy->DestroyImmediate();
        }
    }
    m_SharedMaterials.clear();
    NoteMaterials();
    m_Block.reset();
    m_HasBlockValues = false;
}

void Renderer::AddMeshDraws(Geometry& geometry, std::span<const Mesh::SubMesh> runs, DrawItem& draw,
                            DrawList& list) const {
    draw.geometry = &geometry;
    for (size_t i = 0; i < m_SharedMaterials.size(); ++i) {
        const Mesh::SubMesh& run = runs[std::min(i, runs.size() - 1)];
        draw.firstIndex = run.firstIndex;
        draw.indexCount = run.indexCount;
        // The first is the one kept beside what culling reads, whose storage it need not read.
        draw.material = i == 0 ? m_FirstMaterial : m_SharedMaterials[i].get();
        list.Add(draw);
    }
}

void Renderer::Submit(const RenderView& view, DrawList& list) {
    const int layer = SeenLayer(view);
    if (layer < 0) return;
    DrawItem draw;
    if (Fill(view, layer, bounds(), draw)) AddDraws(view, draw, list);
}

int Renderer::SeenLayer(const RenderView& view) {
    const uint64_t changes = SceneObject::layerChanges() + Material::changes();
    if (m_Changes != changes) [[unlikely]]
        ReadAgain(changes);
    return view.SeesLayer(m_Layer) ? m_Layer : -1;
}

void Renderer::ReadAgain(uint64_t changes) {
    // Only when a layer or a material has changed: the owner's pointer lies in the cache line of the vtable, and the
    // material in lines of its own, which a crowd's culling does not otherwise read.
    m_Layer = int8_t(owner().layer());
    m_IsFirstKnown = m_FirstMaterial && !m_FirstMaterial->IsDestroyed();
    m_FirstQueue = m_IsFirstKnown ? m_FirstMaterial->renderQueue() : -1;
    m_Changes = changes;
}

bool Renderer::Fill(const RenderView& view, int layer, const Bounds& box, DrawItem& draw) {
    if (!view.frustum.Intersects(box)) return false;
    m_LastSeenFrame = Time::frameCount();

    draw.material = m_FirstMaterial;
    draw.knownMaterial = m_IsFirstKnown ? m_FirstMaterial : nullptr;
    draw.knownQueue = m_FirstQueue;
    draw.properties = HasPropertyBlock() ? m_Block.get() : nullptr;
    draw.sortingOrder = sortingOrder;
    draw.sortPoint = box.center;
    draw.maskInteraction = maskInteraction;
    draw.lightmapIndex = lightmapIndex;
    draw.lightmapScaleOffset = lightmapScaleOffset;
    draw.layer = layer;
    draw.receivesShadows = receiveShadows;
    draw.worldBounds = box;
    return true;
}

void Renderer::Own(Ref<Material>& material) {
    if (!material || material->m_OwnerId == instanceId()) return;
    material = New<Material>(material);
    material->set_name(material->name() + " (Instance)");
    material->m_OwnerId = instanceId();
    std::vector<WeakRef<Material>>& copies = Copies()[instanceId()];
    std::erase_if(copies, [](const WeakRef<Material>& copy) { return !copy; });
    copies.emplace_back(material);
}

void Renderer::NoteMaterials() {
    m_FirstMaterial = m_SharedMaterials.empty() ? nullptr : m_SharedMaterials.front().get();
    m_IsFirstKnown = false;
    m_Changes = kUnread;
}

} // namespace Engine
