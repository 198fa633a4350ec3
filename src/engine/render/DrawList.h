#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderState.h"

#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

class Camera;
class Geometry;
class Material;
class Texture;
class Transform;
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

/// One bone of a skinned mesh as drawing reads it: where its pose lies and its bind pose, from which the painter makes
/// the bone's matrix from the mesh to the world as it uploads it. Only a device reads those matrices, so gathering
/// writes none, and computes no world pose that culling does not need.
struct HOST_ONLY SkinnedBone {
    /// Null, and a slot of -1, for a bone that is missing.
    const Transform* bone = nullptr;
    /// Into the mesh's bind poses, as of the last gathering; null where the mesh has none.
    const Matrix4x4* bindPose = nullptr;
    /// In the transforms' arrays, as of the generation in which the mesh found it.
    int32_t slot = -1;

    /// Whether the bone moves its vertices; those of one that does not stay at rest on the draw's own matrix.
    bool isPosed() const;
    /// The bone's world matrix times its bind pose, its pose computed first if stale. Only for a posed bone.
    Matrix4x4 Matrix() const;
};

/// How the indices of a draw join its vertices.
enum class Topology { Triangles, Lines };

/// One run of triangles, or of lines, with one material, as a source describes it. Its pointers are only borrowed: the
/// list is drawn straight after it has been gathered, and no other code runs in between.
struct HOST_ONLY DrawItem {
    static constexpr uint32_t kAllIndices = UINT32_MAX;

    Geometry* geometry = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = kAllIndices;
    /// Three indices for each triangle, or two for each line.
    Topology topology = Topology::Triangles;
    /// Borrowed too, most often from a transform, which keeps it while the list is drawn; a matrix that only the
    /// source computes goes through DrawList::Keep. Null for the identity.
    const Matrix4x4* localToWorld = nullptr;

    Material* material = nullptr;
    /// The material while its source vouches that it is alive and that `knownQueue` is its own queue, having found
    /// them so since Material::changes last rose: the list then reads nothing of it. Only `material` counts, so a
    /// source that puts another material in its place need not clear this.
    const Material* knownMaterial = nullptr;
    int knownQueue = -1;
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

    /// Each bone's matrix from the mesh to the world; turns the keyword SKINNED on.
    std::span<const SkinnedBone> bones;
    int lightmapIndex = -1;
    Vector4 lightmapScaleOffset{1, 1, 0, 0};
    /// Picks the light, and the projectors. From 0 to 31, as a view sees no other.
    int layer = 0;
    /// The light's shadows fall on the item, and projectors draw on it where `worldBounds` meets them.
    bool receivesShadows = false;
    Bounds worldBounds;
    /// Part of a static batch: neighbouring runs of the same geometry are drawn as one.
    bool isBatched = false;
};

/// What few draws have, kept apart from the draws: a list of thousands of draws is larger than the processor's cache,
/// so every byte of a draw is a byte that misses it twice, when it is added and when it is drawn.
struct HOST_ONLY DrawDetails {
    Color color = Color::white();
    std::optional<Rect> clipRect;
    std::optional<StencilState> stencil;
    bool writesColor = true;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    /// The draw's, for the sprite masks that it interacts with.
    int sortingOrder = 0;
    int lightmapIndex = -1;
    Vector4 lightmapScaleOffset{1, 1, 0, 0};

    /// Those of an item, and whether all are what a draw has by default, to the bit.
    static DrawDetails Of(const DrawItem& item);
    static bool AreDefault(const DrawItem& item);

    /// Equal to the bit where it counts, without the tolerance of the values' `==`.
    bool IsExactly(const DrawDetails& other) const;
};

inline constexpr DrawDetails kDefaultDrawDetails{};

inline bool DrawDetails::AreDefault(const DrawItem& item) {
    // Compared as bits, which also keeps the test cheap: every draw takes it.
    const DrawDetails& none = kDefaultDrawDetails;
    return item.lightmapIndex == none.lightmapIndex && item.maskInteraction == none.maskInteraction &&
           item.writesColor == none.writesColor && !item.clipRect && !item.stencil &&
           std::memcmp(&item.color, &none.color, sizeof none.color) == 0 &&
           std::memcmp(&item.lightmapScaleOffset, &none.lightmapScaleOffset, sizeof none.lightmapScaleOffset) == 0;
}

/// One draw as the list keeps it and the painter makes it: what every draw needs, in one cache line, with the rest in
/// DrawDetails. The order of the list is in its sort keys, so nothing here serves only sorting.
struct alignas(64) HOST_ONLY DrawCall {
    static constexpr uint32_t kNoDetails = UINT32_MAX;

    Geometry* geometry = nullptr;
    Material* material = nullptr;
    Texture* mainTexture = nullptr;
    const PropertyTable* properties = nullptr;
    /// Null for the identity.
    const Matrix4x4* localToWorld = nullptr;
    const SkinnedBone* bones = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    /// Into the details of the list that holds the draw; kNoDetails for the defaults, and for a draw made by itself,
    /// which brings its own.
    uint32_t details = kNoDetails;
    /// At most the bones that the painter uploads.
    uint16_t boneCount = 0;
    uint8_t layer = 0;
    bool drawsLines : 1 = false;
    bool receivesShadows : 1 = false;
    bool isBatched : 1 = false;

    DrawCall() = default;
    /// The item without its details; the indices are not checked.
    DrawCall(const DrawItem& item, uint32_t details);

    std::span<const SkinnedBone> skin() const { return {bones, boneCount}; }
};

/// The draws of one camera, or of the overlay.
class HOST_ONLY DrawList {
public:
    /// Ignores an item without triangles or without a living material.
    void Add(const DrawItem& item);
    /// Keeps a copy of a matrix that no one else keeps until the list has been drawn, for DrawItem::localToWorld.
    const Matrix4x4* Keep(const Matrix4x4& matrix);

    /// The rest is for the renderer. Gathers from every source, adds the projectors' draws if asked to, and sorts.
    void Gather(const RenderView& view, bool withProjectors);
    /// Empties the list for a view with no camera, to be filled by Add and drawn in the order of adding.
    void Restart(const RenderView& view);
    size_t size() const { return m_Order.size(); }
    /// How many of the sorted items draw before the sky.
    size_t opaqueCount() const { return m_OpaqueCount; }
    /// In drawing order.
    const DrawCall& operator[](size_t position) const { return m_Calls[m_Order[position].item]; }
    const DrawDetails& DetailsOf(const DrawCall& call) const {
        return call.details == DrawCall::kNoDetails ? kDefaultDrawDetails : m_Details[call.details];
    }

private:
    /// Orders by whether the draw comes after the sky, a major and a minor number, a distance, the source and the
    /// order of adding, as whole unsigned words, which a sort of thousands compares far faster than the fields.
    struct SortKey {
        SortKey(bool isLate, int major, int minor, float distance, uint64_t source, uint32_t item);

        bool isLate() const { return lateAndMajor >> 32 != 0; }

        uint64_t lateAndMajor;
        uint64_t minorAndDistance;
        uint64_t source;
        uint32_t item;

        auto operator<=>(const SortKey&) const = default;
    };

    /// What projections need of a draw that receives them; only kept when there are projectors.
    struct Receiver {
        uint32_t item;
        int queue;
        int sortingOrder;
        Vector3 sortPoint;
        Bounds bounds;
    };

    /// Matrices kept for the sources, in blocks that never move, so that the draws can point at them.
    struct KeptMatrices {
        static constexpr size_t kBlock = 64;

        std::vector<std::unique_ptr<std::array<Matrix4x4, kBlock>>> blocks;
        size_t count = 0;
    };

    void Clear(const RenderView& view);
    uint32_t AddDetails(const DrawItem& item);
    /// For the call that was appended last.
    inline SortKey KeyOf(const DrawCall& call, int queue, int sortingOrder, const Vector3& sortPoint) const;
    void AddProjections();

    std::vector<DrawCall> m_Calls;
    std::vector<SortKey> m_Order;
    /// Runs of draws that share their details, such as the batches of a masked canvas, share one entry.
    std::vector<DrawDetails> m_Details;
    std::vector<Receiver> m_Receivers;
    KeptMatrices m_Kept;
    const RenderView* m_View = nullptr;
    uint64_t m_Source = 0;
    bool m_KeepsReceivers = false;
    size_t m_OpaqueCount = 0;
};

} // namespace Engine
