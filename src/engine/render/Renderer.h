#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/DrawSource.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

/// The base of components that draw with materials. It culls by layer and bounds; a subclass says what the bounds are
/// and adds the draws. Subclasses that override OnEnable or OnDisable call these too.
class Renderer : public Behaviour, private DrawSource {
public:
    /// Comes first among draws above queue 2500, and after the queue below that.
    STORED int sortingOrder = 0;
    /// Whether the light's shadows fall on it, and projectors draw on it.
    STORED bool receiveShadows = true;

private:
    // In the bytes that would pad `receiveShadows`: see the note on the fields below.
    /// Whether the block holds values, kept by SetPropertyBlock, so that culling need not read the table.
    bool m_HasBlockValues = false;
    /// The scene object's layer as of `m_Changes`, so that culling need not read the scene object.
    int8_t m_Layer = 0;
    /// Whether the first material was alive as of `m_Changes`, and `m_FirstQueue` its queue.
    bool m_IsFirstKnown = false;

public:
    /// Into Lightmaps; -1 for none.
    STORED int lightmapIndex = -1;
    STORED Vector4 lightmapScaleOffset{1, 1, 0, 0};
    STORED SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    /// The materials as they are, shared with whoever else has them. The single forms are about the first.
    const std::vector<Ref<Material>>& sharedMaterials() const { return m_SharedMaterials; }
    void set_sharedMaterials(const std::vector<Ref<Material>>& materials);
    Ref<Material> sharedMaterial() const;
    void set_sharedMaterial(const Ref<Material>& material);

    /// Reading these first replaces each material that is not this renderer's own by a copy, which is destroyed with
    /// the renderer. Writing is the same as writing the shared ones.
    PROPERTY const std::vector<Ref<Material>>& materials();
    void set_materials(const std::vector<Ref<Material>>& materials) { set_sharedMaterials(materials); }
    PROPERTY Ref<Material> material();
    void set_material(const Ref<Material>& material) { set_sharedMaterial(material); }

    /// Takes a snapshot of the block; none removes it.
    void SetPropertyBlock(const Ref<MaterialPropertyBlock>& block);
    /// Replaces the contents of `block` by the snapshot.
    void GetPropertyBlock(const Ref<MaterialPropertyBlock>& block) const;
    bool HasPropertyBlock() const { return m_HasBlockValues; }

    /// In world space.
    virtual Bounds bounds() const = 0;
    /// Whether some camera has seen it, or may have seen its shadow, in this frame or the one before.
    bool isVisible() const;

    /// Once the stored fields have been read or copied in.
    HOST_ONLY void OnAfterRead() { NoteMaterials(); }

protected:
    void CopyStateFrom(const Object& source) override;
    void OnEnable() override;
    void OnDisable() override;
    void ReleaseResources() override;

    /// Called for each camera that sees the renderer. `draw` comes filled with all that this class knows, the first
    /// material included, and no matrix, which stands for the identity; set the geometry and add it to the list, as
    /// often as need be.
    virtual void AddDraws(const RenderView& view, DrawItem& draw, DrawList& list) = 0;

    /// Adds each sub-mesh with its material. Spare materials draw the last sub-mesh again.
    void AddMeshDraws(Geometry& geometry, std::span<const Mesh::SubMesh> runs, DrawItem& draw, DrawList& list) const;

    /// Culls by layer and bounds and adds the draws. A subclass of which a crowd has many may override it to do the
    /// same with SeenLayer and Fill, calling its own bounds and AddDraws by name, and give its own submitter: a virtual
    /// call reads the cache line of the vtable, which culling does not otherwise read.
    void Submit(const RenderView& view, DrawList& list) override;
    /// The renderer of a source, for a subclass's submitter.
    static Renderer& Of(Engine::DrawSource& source) { return static_cast<Renderer&>(source); }
    /// The layer of the renderer if the view sees it, or -1. First reads the layer and the first material again if
    /// either may have changed.
    int SeenLayer(const RenderView& view);
    /// Whether the view sees `box`, the renderer's bounds; then marks the renderer seen and fills `draw` with all
    /// that this class knows. Only after SeenLayer.
    bool Fill(const RenderView& view, int layer, const Bounds& box, DrawItem& draw);

private:
    /// A renderer draws only for cameras.
    void SubmitOverlay(DrawList& /*list*/) final {}
    bool DrawsOverlay() const final { return false; }
    void Own(Ref<Material>& material);
    /// After every change of the materials: takes the first again, and its queue at the next culling.
    void NoteMaterials();
    void ReadAgain(uint64_t changes);

    static constexpr uint64_t kUnread = UINT64_MAX;

    // What every camera's culling reads of a renderer lies together, from the public fields above to the subclass's
    // fields below, so that a crowd's renderers each take as few cache lines as they can: a skinned mesh's take the
    // three lines after its draw source's part. The materials' storage and the materials themselves are read only
    // when something has changed, or for a second material; the copies that the renderer made are kept apart.
    int m_LastSeenFrame = -2;
    int m_FirstQueue = -1;
    /// SceneObject::layerChanges plus Material::changes when the layer and the first material were last read: both
    /// only rise, so their sum stands still only while both do. kUnread after a change of the materials.
    uint64_t m_Changes = kUnread;
    /// The first of the materials, or null, kept with them by every change.
    Material* m_FirstMaterial = nullptr;
    /// Made by the first block that holds values, and kept: null means none, which is what most renderers have.
    std::unique_ptr<PropertyTable> m_Block;
    /// Read by culling for its size only.
    STORED std::vector<Ref<Material>> m_SharedMaterials;
};

} // namespace Engine
