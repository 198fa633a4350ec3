#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderState.h"

#include <optional>
#include <span>
#include <vector>

namespace Engine {

class Camera;
class Geometry;
class Material;
class Texture;
struct PropertyTable;

/// The point of view for which draws are being gathered.
struct HOST_ONLY RenderView {
    /// Null for the overlay.
    Camera* camera = nullptr;
    Matrix4x4 worldToView;
    Matrix4x4 projection;
    Frustum frustum;
    Vector3 position;
    Vector3 right = Vector3::right();
    Vector3 up = Vector3::up();
    Vector3 forward = Vector3::forward();
    bool orthographic = true;
    float nearPlane = 0;
    float farPlane = 1;
    int cullingMask = -1;
    /// Only what casts shadows is wanted. The frustum is then the light's; the rest stays the camera's, so that a
    /// source picks the same level of detail for its shadow as for itself.
    bool wantsCasters = false;

    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (uint32_t(cullingMask) >> layer & 1); }
};

/// How the indices of a draw join its vertices.
enum class Topology { Triangles, Lines };

/// One run of triangles, or of lines, with one material. Its pointers are only borrowed: the list is drawn straight
/// after it has been gathered, and no other code runs in between.
struct HOST_ONLY DrawItem {
    static constexpr uint32_t kAllIndices = UINT32_MAX;

    Geometry* geometry = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = kAllIndices;
    /// Three indices for each triangle, or two for each line.
    Topology topology = Topology::Triangles;
    Matrix4x4 localToWorld;

    Material* material = nullptr;
    /// Overrides the material's values, as a property block does.
    const PropertyTable* properties = nullptr;
    /// Overrides "_MainTex".
    Texture* mainTexture = nullptr;
    /// "_DrawColor" in the shader.
    Color color = Color::white();

    /// Draws that tie in sorting order, queue and distance keep the order in which they were added, so the batches of
    /// a canvas share one `sortPoint`.
    int sortingOrder = 0;
    /// Negative for the material's own.
    int queue = -1;
    /// The world point whose distance from the camera counts.
    Vector3 sortPoint;

    /// In the space of the vertices; turns the keyword CLIP_RECT on.
    std::optional<Rect> clipRect;
    /// Replaces the stencil state of the material.
    std::optional<StencilState> stencil;
    /// False for a draw that only marks the stencil buffer.
    bool writesColor = true;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    /// Three rows for each bone's matrix from the mesh to the world; turns the keyword SKINNED on.
    std::span<const Vector4> boneRows;
    int lightmapIndex = -1;
    Vector4 lightmapScaleOffset{1, 1, 0, 0};
    /// Picks the light, and the projectors.
    int layer = 0;
    /// The light's shadows fall on the item, and projectors draw on it where `worldBounds` meets them.
    bool receivesShadows = false;
    Bounds worldBounds;
    /// Part of a static batch: neighbouring runs of the same geometry are drawn as one.
    bool isBatched = false;
};

/// The draws of one camera, or of the overlay.
class HOST_ONLY DrawList {
public:
    /// Ignores an item without triangles or without a living material.
    void Add(const DrawItem& item);

    /// The rest is for the renderer. Gathers from every source, adds the projectors' draws if asked to, and sorts.
    void Gather(const RenderView& view, bool withProjectors);
    /// Empties the list for a view with no camera, to be filled by Add and drawn in the order of adding.
    void Restart(const RenderView& view);
    size_t size() const { return m_Order.size(); }
    /// How many of the sorted items draw before the sky.
    size_t opaqueCount() const { return m_OpaqueCount; }
    /// In drawing order.
    const DrawItem& operator[](size_t position) const { return m_Items[m_Order[position].item]; }

private:
    struct SortKey {
        bool isLate;
        int major;
        int minor;
        float distance;
        uint64_t source;
        uint32_t item;

        auto operator<=>(const SortKey&) const = default;
    };

    /// For the item that was added last.
    SortKey KeyOf(const DrawItem& item) const;
    void AddProjections();

    std::vector<DrawItem> m_Items;
    std::vector<SortKey> m_Order;
    const RenderView* m_View = nullptr;
    uint64_t m_Source = 0;
    size_t m_OpaqueCount = 0;
};

} // namespace Engine
