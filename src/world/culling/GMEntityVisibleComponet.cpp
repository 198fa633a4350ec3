/*
 * Hands out the limited places that each entity type has for being visible, and hides the entities
 * that get none. Between recounts, AddMaxCountEntity and RemoveMaxCountEntity move the counts in
 * n_CurrVisibleTypeCount up and down. Before the culling group's camera renders, UpdateVisible
 * checks the timer and lets UpdateEntityVisible zero the counts and give the places out again in
 * the order made by Rank. The same pass refills the shared map of distances to the local player.
 */
#include "world/culling/GMEntityVisibleComponet.h"

#include "engine/render/Camera.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "world/GMEntityDefine.h"
#include "world/GMEntityManager.h"
#include "world/skin/EntitySkin.h"

using namespace Engine;

namespace BigWorld {
namespace {

using enum GMEntity::EntityVisibleTag;

// An entity with this priority is shown whatever the budget, and AddMaxCountEntity does not count
// it.
constexpr int kExemptPriority = -1;

struct Distances {
    Ref<DictionaryExt<int, float>> byEntityId = New<DictionaryExt<int, float>>(64);
};

GameStatic<Distances> s_Distances;

struct Candidate {
    Ref<GMEntity> entity;
    int priority;
    float cameraDistance;
};

/// The entities of those slots, in the order in which they get their places.
std::vector<Candidate> Rank(const XCullingGroup& group, std::span<const int> slots) {
    // Without a reference transform, distances are measured from the world's origin.
    const Vector3 eye = group.referenceTransform() ? group.referenceTransform()->position() : Vector3();
    std::vector<Candidate> candidates;
    candidates.reserve(slots.size());
    for (const int slot : slots) {
        const Ref<GMEntity> entity = group.GetCullingObjectByIndex(slot).As<GMEntity>();
        if (entity && entity->transform())
            candidates.push_back(
                {entity, entity->visiblePriority, Vector3::Distance(entity->transform()->position(), eye)});
    }
    // The higher priority goes first, and distance only decides between equals. Priority 5 at 10
    // units comes before priority 5 at 40, and both come before priority 0 at 2.
    std::ranges::sort(candidates, [](const Candidate& a, const Candidate& b) {
        return a.priority != b.priority ? a.priority > b.priority : a.cameraDistance < b.cameraDistance;
    });
    return candidates;
}

void NoteDistanceToPlayer(const GMEntity& entity) {
    const Ref<GMEntity>& player = GMEntityManager::localEntity();
    // Whoever fails one of these checks gets no entry. The map is emptied before each pass, so no
    // old distance stays behind for it.
    if (!player || !player->transform() || !entity.skin().mainAvatar() || !entity.transform()) return;
    s_Distances->byEntityId->Set(entity.entityId(),
                                 Vector3::Distance(entity.transform()->position(), player->transform()->position()));
}

} // namespace

Ref<DictionaryExt<int, float>> GMEntityVisibleComponet::s_EntityDisMap() {
    return s_Distances->byEntityId;
}

void GMEntityVisibleComponet::OnStart() {
    Camera::onPreRender.Add(this, &GMEntityVisibleComponet::CullGroupOnPreRender);
}

void GMEntityVisibleComponet::OnDestroy() {
    Camera::onPreRender.Remove(this, &GMEntityVisibleComponet::CullGroupOnPreRender);
}

void GMEntityVisibleComponet::AddMaxCountEntity(GMEntity& entity) {
    const int budget = GMEntityDefine::GetEntityTypeVisibleNum(entity.entityType());
    if (budget != GMEntityDefine::kNoBudget && entity.visiblePriority != kExemptPriority) {
        int& count = n_CurrVisibleTypeCount[entity.entityType()];
        // With a budget of 2, the third entity finds a count of 2 and is hidden. It is not
        // counted, so the count never passes the budget here.
        if (count >= budget) return entity.SetVisible(MaxCount, false);
        ++count;
    }
    entity.SetVisible(MaxCount, true);
}

void GMEntityVisibleComponet::RemoveMaxCountEntity(GMEntity& entity) {
    // An entity that is hidden for MaxCount holds no place, so there is none to give back.
    if (!entity.IsVisible(MaxCount)) return;
    const auto count = n_CurrVisibleTypeCount.find(entity.entityType());
    // A recount may have set the count to zero since the entity took its place, and the count must
    // not fall below that.
    if (count != n_CurrVisibleTypeCount.end() && count->second > 0) --count->second;
}

void GMEntityVisibleComponet::CullGroupOnPreRender(const Ref<Camera>& camera) {
    if (camera == GMEntityManager::entityCullingGroup()->targetCamera()) UpdateVisible();
}

void GMEntityVisibleComponet::UpdateVisible(bool force) {
    const double now = Time::preciseRealtime();
    // A forced recount skips the wait but still restarts it, so the next timed one comes a full
    // tickTime later.
    if (!force && now - m_LastTime < tickTime) return;
    m_LastTime = now;
    UpdateEntityVisible();
}

void GMEntityVisibleComponet::UpdateEntityVisible() {
    if (GMEntityManager::entityMap()->Count() == 0) return;
    const Ref<XCullingGroup> group = GMEntityManager::entityCullingGroup();
    Ref<List<int>> slots;
    const int inView = group->QueryIndices(true, slots, 0);
    // With nothing in view the counts and the distance map stay as the last recount left them.
    if (inView == 0) return;

    const Ref<DictionaryExt<int, float>> distances = s_EntityDisMap();
    distances->Clear();
    // AddMaxCountEntity counts from zero again in the loop below. Without this, the entities that
    // already hold places would be counted twice.
    for (auto& [type, count] : n_CurrVisibleTypeCount) count = 0;

    for (const Candidate& candidate : Rank(*group, std::span(slots->items).first(inView))) {
        // One that a listener has released meanwhile is no longer visible to the group.
        GMEntity& entity = *candidate.entity;
        if (!entity.cullingVisible() || GMEntityManager::IsWaitCreate(entity.entityId())) continue;
        NoteDistanceToPlayer(entity);
        AddMaxCountEntity(entity);
    }
    distances->Sort([&](int a, int b) { return distances->Item(a) < distances->Item(b); });
}

} // namespace BigWorld
