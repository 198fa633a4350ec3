#pragma once

#include "engine/ui/UiBehaviour.h"
#include "engine/ui/graphics/MeshBuilder.h"

namespace Engine {

class Camera;
class Canvas;
class Material;
class RectMask;
class Texture;

/// An interface for components that narrow down where the graphics on their object, and below it, can be hit.
class HitFilter {
public:
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& camera) = 0;

protected:
    ~HitFilter() = default;
};

/// Something that a canvas draws and that pointers can hit; by itself a plain rectangle. Its mesh is rebuilt at most
/// once a frame, just before drawing, and only after it was marked dirty. A resize marks it; a move does not.
class Graphic : public UiBehaviour {
public:
    /// Triangles with one texture and material.
    struct HOST_ONLY Layer {
        Ref<MeshBuilder> mesh;
        Ref<Texture> texture;
        Ref<Material> material;
    };

    Graphic();

    /// Raised when a rect mask comes to hide the whole graphic, and when it ceases to.
    Event<void(bool culled)> onCullStateChanged;

    virtual Color color() const { return m_Color; }
    virtual void set_color(Color color);
    virtual bool raycastTarget() const { return m_RaycastTarget; }
    virtual void set_raycastTarget(bool isTarget) { m_RaycastTarget = isTarget; }
    /// Shared, never copied. None stands for the default material.
    virtual Ref<Material> material() const;
    virtual void set_material(const Ref<Material>& material);
    virtual Ref<Material> defaultMaterial() const;
    /// What the material gets as "_MainTex"; none leaves it the material's own. Read after SetMaterialDirty.
    virtual Ref<Texture> mainTexture() const { return nullptr; }

    /// The nearest enabled canvas on this object or above it.
    Ref<Canvas> canvas() const;
    /// The rectangle that the mesh should fill, in local space.
    Rect GetPixelAdjustedRect() const;
    /// Resizes the rectangle to what the graphic shows, if that has a size of its own.
    virtual void SetNativeSize() {}

    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    /// Asks for a new layout around the graphic, because its preferred size has changed.
    virtual void SetLayoutDirty();
    void SetAllDirty();
    /// Does now what would be done before drawing. Nothing happens while the graphic is clean or inactive.
    void Rebuild();
    /// The mesh as last built, effects included.
    Ref<MeshBuilder> mesh() const { return m_Layers.front().mesh; }

    /// Multiplies the vertex colours when drawing, without a rebuild. Writing it ends a cross-fade.
    Color tint() const { return m_Tint; }
    void set_tint(Color tint);
    /// Fade the tint, in place of any fade under way; at once on an inactive graphic.
    void CrossFadeColor(Color target, float seconds, bool ignoreTimeScale = true);
    void CrossFadeAlpha(float alpha, float seconds, bool ignoreTimeScale = true);

    /// Whether rect masks and stencil masks above it apply.
    bool maskable() const { return m_Maskable; }
    void set_maskable(bool maskable);
    /// Whether its rect mask hid all of it when the canvas last looked. A write holds until it looks again.
    bool isCulled() const { return m_Culled; }
    void set_isCulled(bool culled);
    /// Runs when a rect mask above is enabled or disabled. The canvas finds the usual mask by itself; a subclass that
    /// wants another one registers here, with RectMask::AddClippable.
    virtual void RecalculateClipping();

    /// How many meshes all graphics together have built.
    static int64_t rebuildCount();
    HOST_ONLY static void AdvanceFades();
    HOST_ONLY static void RebuildDirty();

    /// The main mesh, then what AddLayer added.
    HOST_ONLY std::span<const Layer> layers() const { return {m_Layers.data(), m_LayerCount}; }
    /// Changes whenever the layers or the tint do.
    HOST_ONLY uint32_t revision() const { return m_Revision; }
    /// Grows whenever any graphic's revision changes, so that one who knows the revisions of many graphics can tell
    /// that they are still the same without reading each graphic.
    HOST_ONLY static uint64_t revisions() { return s_Revisions; }
    HOST_ONLY const WeakRef<RectMask>& assignedMask() const { return m_AssignedMask; }

protected:
    /// Fills the mesh, which arrives empty. Marking the graphic dirty from in here has no effect.
    virtual void OnPopulateMesh(MeshBuilder& mesh);
    /// From OnPopulateMesh: a further empty mesh, drawn over the ones before it with a texture of its own. Effects
    /// leave it alone. Without a material it takes the graphic's.
    MeshBuilder& AddLayer(const Ref<Texture>& texture, const Ref<Material>& material = nullptr);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnParentChanged() override;
    void OnRectResized() override;

    STORED SCRIPT_NAME("color") Color m_Color = Color::white();
    STORED SCRIPT_NAME("material") Ref<Material> m_Material;

private:
    friend class RectMask;

    struct Fade {
        Color from, to;
        float elapsed = 0, seconds = 0;
        bool ignoresTimeScale = true;
    };

    void Enqueue();
    void RebuildMesh();
    void AdvanceFade();
    void StoreTint(Color tint);
    void Revise() {
        ++m_Revision;
        ++s_Revisions;
    }

    static inline uint64_t s_Revisions = 0;

    STORED SCRIPT_NAME("raycastTarget") bool m_RaycastTarget = true;
    STORED SCRIPT_NAME("maskable") bool m_Maskable = true;
    bool m_Culled = false;
    bool m_VerticesDirty = false;
    bool m_MaterialDirty = false;
    bool m_Queued = false;
    bool m_Rebuilding = false;
    uint32_t m_Revision = 1;
    Color m_Tint = Color::white();
    Fade m_Fade;
    /// Layers beyond the count are kept for their memory.
    std::vector<Layer> m_Layers;
    size_t m_LayerCount = 1;
    WeakRef<RectMask> m_AssignedMask;
};

} // namespace Engine
