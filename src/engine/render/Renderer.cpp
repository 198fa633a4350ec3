#include "engine/render/Renderer.h"

#include "engine/scene/Time.h"

namespace Engine {

Ref<Material> Renderer::sharedMaterial() const {
    return m_SharedMaterials.empty() ? nullptr : m_SharedMaterials.front();
}

void Renderer::set_sharedMaterial(const Ref<Material>& material) {
    if (m_SharedMaterials.empty())
        m_SharedMaterials.push_back(material);
    else
        m_SharedMaterials.front() = material;
}

const std::vector<Ref<Material>>& Renderer::materials() {
    RequireAlive();
    for (Ref<Material>& material : m_SharedMaterials) Own(material);
    return m_SharedMaterials;
}

Ref<Material> Renderer::material() {
    RequireAlive();
    if (!m_SharedMaterials.empty()) Own(m_SharedMaterials.front());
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
}

void Renderer::OnEnable() {
    StartDrawing();
}

void Renderer::OnDisable() {
    StopDrawing();
}

void Renderer::ReleaseResources() {
    if (const std::unique_ptr<std::vector<WeakRef<Material>>> copies = std::move(m_Copies)) {
        for (const WeakRef<Material>& copy : *copies) {
            if (copy) copy->DestroyImmediate();
        }
    }
    m_SharedMaterials.clear();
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
        draw.material = m_SharedMaterials[i].get();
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
    // The owner only when a layer has changed: its pointer lies in the cache line of the vtable, which a crowd's
    // culling does not otherwise read.
    if (m_LayerChanges != SceneObject::layerChanges()) {
        m_Layer = int8_t(owner().layer());
        m_LayerChanges = SceneObject::layerChanges();
    }
    return view.SeesLayer(m_Layer) ? m_Layer : -1;
}

bool Renderer::Fill(const RenderView& view, int layer, const Bounds& box, DrawItem& draw) {
    if (!view.frustum.Intersects(box)) return false;
    m_LastSeenFrame = Time::frameCount();

    draw.material = m_SharedMaterials.empty() ? nullptr : m_SharedMaterials.front().get();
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
    if (!m_Copies) m_Copies = std::make_unique<std::vector<WeakRef<Material>>>();
    std::erase_if(*m_Copies, [](const WeakRef<Material>& copy) { return !copy; });
    m_Copies->emplace_back(material);
}

} // namespace Engine
