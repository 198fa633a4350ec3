#include "engine/render/DrawList.h"

#include "engine/render/DrawErrors.h"
#include "engine/render/DrawSource.h"
#include "engine/render/Geometry.h"
#include "engine/render/Projector.h"

namespace Engine {
namespace {

/// Never freed, since a source may stop from its destructor at any time.
std::vector<DrawSource*>& Sources() {
    static auto* const sources = new std::vector<DrawSource*>();
    return *sources;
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
    m_Slot = Sources().size();
    Sources().push_back(this);
}

void DrawSource::StopDrawing() {
    if (m_Slot == kNotDrawing) return;
    DrawSource* last = Sources().back();
    Sources()[m_Slot] = last;
    last->m_Slot = m_Slot;
    Sources().pop_back();
    m_Slot = kNotDrawing;
}

uint64_t DrawSource::NextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

void DrawList::Add(const DrawItem& item) {
    if (!item.geometry || !item.material || item.material->IsDestroyed()) return;
    const size_t available = item.geometry->indices.size();
    if (item.firstIndex >= available || item.indexCount == 0) return;

    DrawItem& added = m_Items.emplace_back(item);
    added.indexCount = uint32_t(std::min<size_t>(item.indexCount, available - item.firstIndex));
    if (added.queue < 0) added.queue = item.material->renderQueue();
    m_Order.push_back(KeyOf(added));
}

void DrawList::Gather(const RenderView& view, bool withProjectors) {
    m_Items.clear();
    m_Order.clear();
    m_View = &view;
    for (size_t i = 0; i < Sources().size(); ++i) {
        DrawSource& source = *Sources()[i];
        if (view.wantsCasters && !source.CastsShadows()) continue;
        m_Source = source.m_Serial;
        try {
            view.camera ? source.Submit(view, *this) : source.SubmitOverlay(*this);
        } catch (const std::exception& failure) {
            DrawErrors::Note(fmt::format("Gathering draws: {}", failure.what()));
        }
    }
    if (withProjectors) AddProjections();

    std::ranges::sort(m_Order, std::less());
    m_OpaqueCount = size_t(std::ranges::count(m_Order, false, &SortKey::isLate));
}

void DrawList::Restart(const RenderView& view) {
    m_Items.clear();
    m_Order.clear();
    m_View = &view;
    m_Source = 0;
    m_OpaqueCount = 0;
}

DrawList::SortKey DrawList::KeyOf(const DrawItem& item) const {
    const auto index = uint32_t(m_Items.size() - 1);
    if (!m_View->camera) return {true, item.sortingOrder, 0, 0, m_Source, index};
    if (item.queue > RenderQueue::kLastOpaque)
        return {true, item.sortingOrder, item.queue, -DistanceFrom(*m_View, item.sortPoint), m_Source, index};
    if (!item.isBatched)
        return {false, item.queue, item.sortingOrder, DistanceFrom(*m_View, item.sortPoint), m_Source, index};

    // The runs of a batch line up as they lie in its geometry, so that neighbours can be joined.
    const uint64_t place = uint64_t(uint32_t(item.material->instanceId())) << 32 | item.firstIndex;
    return {false, item.queue, item.sortingOrder, -Math::kInfinity, place, index};
}

void DrawList::AddProjections() {
    const size_t receivers = m_Items.size();
    for (Projector* projector : Projector::enabledProjectors()) {
        if (!projector->material) continue;
        const Frustum volume(projector->WorldToClip());
        const PropertyTable& properties = projector->UpdateProperties();
        for (size_t i = 0; i < receivers; ++i) {
            const DrawItem& receiver = m_Items[i];
            if (!receiver.receivesShadows || Math::ShiftRight(projector->ignoreLayers, receiver.layer) & 1) continue;
            if (!volume.Intersects(receiver.worldBounds)) continue;

            DrawItem projection = receiver;
            projection.material = projector->material.get();
            projection.properties = &properties;
            projection.mainTexture = nullptr;
            // A blended receiver is followed at once; an opaque one when all of its queue has been drawn.
            if (receiver.queue <= RenderQueue::kLastOpaque)
                projection.queue = std::max(projection.material->renderQueue(), receiver.queue + 1);
            m_Source = m_Order[i].source;
            Add(projection);
        }
    }
}

} // namespace Engine
