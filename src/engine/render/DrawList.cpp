#include "engine/render/DrawList.h"

#include "engine/render/DrawErrors.h"
#include "engine/render/DrawSource.h"
#include "engine/render/Geometry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Projector.h"
#include "engine/scene/Layers.h"
#include "engine/scene/TransformArrays.h"

#include <bit>

namespace Engine {
namespace {

/// What the painter uploads of a skinned mesh's bones at most.
constexpr size_t kMostBones = Mesh::kMaxBones;

static_assert(sizeof(DrawCall) == 64, "a draw that grows past one cache line costs a miss more, twice a frame");
static_assert(sizeof(SkinnedBone) <= 24, "a crowd's meshes read their bones' records in every frame");
static_assert(kMostBones <= UINT16_MAX && Layers::kCount <= UINT8_MAX + 1,
              "a DrawCall's narrow fields must hold these");

/// A source as the cameras ask it. Its serial and submitter lie beside it, so that asking it reads no cache line of
/// the source that its Submit does not.
struct CameraSource {
    DrawSource* source;
    DrawSource::Submitter submit;
    uint64_t serial;
};

/// Never freed, since a source may stop from its destructor at any time. Their order does not show: draws that tie
/// are ordered by their source's serial.
std::vector<CameraSource>& Sources() {
    static auto* const sources = new std::vector<CameraSource>();
    return *sources;
}

/// Those of the sources that draw over all cameras.
std::vector<DrawSource*>& OverlaySources() {
    static auto* const sources = new std::vector<DrawSource*>();
    return *sources;
}

void Join(std::vector<DrawSource*>& sources, DrawSource& source, uint32_t DrawSource::*slot) {
    source.*slot = uint32_t(sources.size());
    sources.push_back(&source);
}

/// Moves the last of the sources into the slot that `source` leaves.
void Leave(std::vector<DrawSource*>& sources, DrawSource& source, uint32_t DrawSource::*slot) {
    DrawSource* last = sources.back();
    sources[source.*slot] = last;
    last->*slot = source.*slot;
    sources.pop_back();
}

/// The same order as a signed number's, as an unsigned one.
uint32_t Ordered(int number) {
    return uint32_t(number) ^ 0x80000000u;
}

/// The same order as a distance's, as an unsigned number; the two zeros are one.
uint32_t Ordered(float distance) {
    const auto bits = std::bit_cast<uint32_t>(distance == 0 ? 0.0f : distance);
    return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
}

float DistanceFrom(const RenderView& view, const Vector3& point) {
    const Vector3 offset = point - view.position;
    const float distance = view.orthographic ? Vector3::Dot(offset, view.forward) : offset.sqrMagnitude();
    // Sorting needs an order, which NaN does not have.
    return std::isnan(distance) ? 0 : distance;
}

} // namespace

void DrawSource::StartDrawing() {
    if (m_Slot != kNotDrawing) return;
    m_Slot = uint32_t(Sources().size());
    Sources().push_back({this, submitter(), m_Serial});
    if (DrawsOverlay()) Join(OverlaySources(), *this, &DrawSource::m_OverlaySlot);
}

void DrawSource::StopDrawing() {
    if (m_Slot == kNotDrawing) return;
    // The last source moves into the slot that this one leaves.
    std::vector<CameraSource>& sources = Sources();
    const CameraSource last = sources.back();
    sources[m_Slot] = last;
    last.source->m_Slot = m_Slot;
    sources.pop_back();
    m_Slot = kNotDrawing;
    if (m_OverlaySlot == kNotDrawing) return;
    Leave(OverlaySources(), *this, &DrawSource::m_OverlaySlot);
    m_OverlaySlot = kNotDrawing;
}

DrawSource::Submitter DrawSource::submitter() const {
    return [](DrawSource& source, const RenderView& view, DrawList& list) { source.Submit(view, list); };
}

uint64_t DrawSource::NextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

bool SkinnedBone::isPosed() const {
    return slot >= 0 && bindPose && !TransformArrays::All().flags(slot).destroyed;
}

Matrix4x4 SkinnedBone::Matrix() const {
    return TransformArrays::All().WorldMatrix(slot) * *bindPose;
}

DrawDetails DrawDetails::Of(const DrawItem& item) {
    return {item.color,           item.clipRect,     item.stencil,       item.writesColor,
            item.maskInteraction, item.sortingOrder, item.lightmapIndex, item.lightmapScaleOffset};
}

bool DrawDetails::IsExactly(const DrawDetails& other) const {
    return color.ToVector4().ExactlyEquals(other.color.ToVector4()) && clipRect == other.clipRect &&
           stencil == other.stencil && writesColor == other.writesColor && maskInteraction == other.maskInteraction &&
           sortingOrder == other.sortingOrder && lightmapIndex == other.lightmapIndex &&
           lightmapScaleOffset.ExactlyEquals(other.lightmapScaleOffset);
}

DrawCall::DrawCall(const DrawItem& item, uint32_t details)
    : geometry(item.geometry), material(item.material), mainTexture(item.mainTexture), properties(item.properties),
      localToWorld(item.localToWorld), bones(item.bones.data()), firstIndex(item.firstIndex),
      indexCount(item.indexCount), details(details), boneCount(uint16_t(std::min(item.bones.size(), kMostBones))),
      layer(uint8_t(item.layer)), drawsLines(item.topology == Topology::Lines), receivesShadows(item.receivesShadows),
      isBatched(item.isBatched) {}

DrawList::SortKey::SortKey(bool isLate, int major, int minor, float distance, uint64_t source, uint32_t item)
    : lateAndMajor(uint64_t(isLate) << 32 | Ordered(major)),
      minorAndDistance(uint64_t(Ordered(minor)) << 32 | Ordered(distance)), source(source), item(item) {}

void DrawList::Add(const DrawItem& item) {
    if (!item.geometry || !item.material) return;
    // A crowd's materials are out of the cache by now: one that the source vouches for is not read.
    const bool isKnown = item.material == item.knownMaterial;
    if (!isKnown && item.material->IsDestroyed()) return;
    const size_t available = item.geometry->indices.size();
    if (item.firstIndex >= available || item.indexCount == 0) return;

    const uint32_t details = DrawDetails::AreDefault(item) ? DrawCall::kNoDetails : AddDetails(item);
    DrawCall& call = m_Calls.emplace_back(item, details);
    call.indexCount = uint32_t(std::min<size_t>(item.indexCount, available - item.firstIndex));
    const int queue = item.queue >= 0 ? item.queue : isKnown ? item.knownQueue : item.material->renderQueue();
    m_Order.push_back(KeyOf(call, queue, item.sortingOrder, item.sortPoint));
    if (m_KeepsReceivers && item.receivesShadows)
        m_Receivers.push_back(
            {uint32_t(m_Calls.size() - 1), queue, item.sortingOrder, item.sortPoint, item.worldBounds});
}

const Matrix4x4* DrawList::Keep(const Matrix4x4& matrix) {
    const size_t block = m_Kept.count / KeptMatrices::kBlock;
    if (block == m_Kept.blocks.size())
        m_Kept.blocks.push_back(std::make_unique<std::array<Matrix4x4, KeptMatrices::kBlock>>());
    Matrix4x4& kept = (*m_Kept.blocks[block])[m_Kept.count++ % KeptMatrices::kBlock];
    kept = matrix;
    return &kept;
}

void DrawList::Gather(const RenderView& view, bool withProjectors) {
    Clear(view);
    m_KeepsReceivers = withProjectors && !Projector::enabledProjectors().empty();
    const auto ask = [&](uint64_t serial, const auto& submit) {
        m_Source = serial;
        try {
            submit();
        } catch (const std::exception& failure) {
            DrawErrors::Note(fmt::format("Gathering draws: {}", failure.what()));
        }
    };
    if (view.camera) {
        const std::vector<CameraSource>& sources = Sources();
        for (size_t i = 0; i < sources.size(); ++i) {
            const CameraSource& source = sources[i];
            if (view.wantsCasters && !source.source->CastsShadows()) continue;
            ask(source.serial, [&] { source.submit(*source.source, view, *this); });
        }
    } else {
        const std::vector<DrawSource*>& sources = OverlaySources();
        for (size_t i = 0; i < sources.size(); ++i)
            ask(sources[i]->m_Serial, [&] { sources[i]->SubmitOverlay(*this); });
    }
    if (m_KeepsReceivers) AddProjections();

    std::ranges::sort(m_Order, std::less());
    m_OpaqueCount = size_t(std::ranges::count(m_Order, false, &SortKey::isLate));
}

void DrawList::Restart(const RenderView& view) {
    Clear(view);
    m_Source = 0;
}

void DrawList::Clear(const RenderView& view) {
    m_Calls.clear();
    m_Order.clear();
    m_Details.clear();
    m_Receivers.clear();
    m_Kept.count = 0;
    m_View = &view;
    m_KeepsReceivers = false;
    m_OpaqueCount = 0;
}

uint32_t DrawList::AddDetails(const DrawItem& item) {
    const DrawDetails details = DrawDetails::Of(item);
    if (m_Details.empty() || !m_Details.back().IsExactly(details)) m_Details.push_back(details);
    return uint32_t(m_Details.size() - 1);
}

DrawList::SortKey DrawList::KeyOf(const DrawCall& call, int queue, int sortingOrder, const Vector3& sortPoint) const {
    const auto index = uint32_t(m_Calls.size() - 1);
    if (!m_View->camera) return {true, sortingOrder, 0, 0, m_Source, index};
    if (queue > RenderQueue::kLastOpaque)
        return {true, sortingOrder, queue, -DistanceFrom(*m_View, sortPoint), m_Source, index};
    if (!call.isBatched) return {false, queue, sortingOrder, DistanceFrom(*m_View, sortPoint), m_Source, index};

    // The runs of a batch line up as they lie in its geometry, so that neighbours can be joined.
    const uint64_t place = uint64_t(uint32_t(call.material->instanceId())) << 32 | call.firstIndex;
    return {false, queue, sortingOrder, -Math::kInfinity, place, index};
}

void DrawList::AddProjections() {
    const size_t receivers = m_Receivers.size();
    for (Projector* projector : Projector::enabledProjectors()) {
        Material* material = projector->material.get();
        if (!material || material->IsDestroyed()) continue;
        const Frustum volume(projector->WorldToClip());
        const PropertyTable& properties = projector->UpdateProperties();
        for (size_t i = 0; i < receivers; ++i) {
            const Receiver receiver = m_Receivers[i];
            DrawCall projection = m_Calls[receiver.item];
            if (Math::ShiftRight(projector->ignoreLayers, projection.layer) & 1) continue;
            if (!volume.Intersects(receiver.bounds)) continue;

            projection.material = material;
            projection.properties = &properties;
            projection.mainTexture = nullptr;
            // A blended receiver is followed at once; an opaque one when all of its queue has been drawn.
            const int queue = receiver.queue <= RenderQueue::kLastOpaque
                                  ? std::max(material->renderQueue(), receiver.queue + 1)
                                  : receiver.queue;
            m_Source = m_Order[receiver.item].source;
            m_Calls.push_back(projection);
            m_Order.push_back(KeyOf(projection, queue, receiver.sortingOrder, receiver.sortPoint));
        }
    }
}

} // namespace Engine
