#pragma once

#include "core/EngineExtension.h"
#include "engine/base/List.h"
#include "engine/scene/Guarded.h"
#include "world/GMEntityManager.h"
#include "world/hud/HUDRegistry.h"

#include <map>

namespace BigWorld {

/// The HUDs of one kind: those in use, by type and id, and those that wait in the cache, by guid.
///
/// The tables are changed before any object is, because the hooks of a template's components can call scripts.
template <class HUD> class HUDTable {
public:
    /// In the order of updates and loads.
    const Ref<Engine::List<Ref<HUD>>> all = New<Engine::List<Ref<HUD>>>();

    Ref<HUD> Find(int type, int id) const {
        const auto found = m_InUse.find({type, id});
        return found == m_InUse.end() ? nullptr : found->second;
    }

    /// Of every type.
    std::vector<Ref<HUD>> FindAll(int id) const {
        std::vector<Ref<HUD>> found;
        for (const auto& [key, hud] : m_InUse)
            if (key.second == id) found.push_back(hud);
        return found;
    }

    void Add(int type, int id, const Ref<HUD>& hud, const Ref<Engine::Transform>& container) {
        m_InUse[{type, id}] = hud;
        all->Add(hud);
        HUDRegistry::NoteAddRemove();
        hud->MoveUnder(container);
        EngineExtension::SetActive(hud->transform(), true);
    }

    void Remove(int type, int id) {
        if (const Ref<HUD> hud = Take(type, id)) hud->Dispose();
    }

    /// Gives the HUD, or none.
    Ref<HUD> Cache(int type, int id) {
        const Ref<HUD> hud = Take(type, id);
        if (!hud) return nullptr;
        hud->ReleasePool();
        EngineExtension::SetActive(hud->transform(), false);
        hud->MoveUnder(GMEntityManager::s_Pool_HUD());
        m_Cached[hud->guid()] = hud;
        return hud;
    }

    /// None when it is not there, or has lost its holder along with a scene.
    Ref<HUD> TakeCached(int guid) {
        const auto entry = m_Cached.extract(guid);
        return entry && entry.mapped()->transform() ? entry.mapped() : nullptr;
    }

    /// Updates every HUD, and lets the first one that is ready for it `load`. One a frame spreads the cost of a crowd.
    template <class Load> void Update(Load load) {
        bool mayLoad = !GMEntityManager::pauseCreate();
        const int count = all->Count();
        for (int index = 0; index < std::min(count, all->Count()); ++index) {
            const Ref<HUD> hud = all->items[index];
            Engine::Guarded(nullptr, "HUD update", [&] {
                if (mayLoad && hud->isNeedLoad()) {
                    load(*hud);
                    mayLoad = hud->isNeedLoad();
                }
                hud->Update();
            });
        }
        HUDRegistry::currFrameHUDAddRemove = false;
    }

private:
    Ref<HUD> Take(int type, int id) {
        const auto entry = m_InUse.extract({type, id});
        if (!entry) return nullptr;
        all->Remove(entry.mapped());
        HUDRegistry::NoteAddRemove();
        return entry.mapped();
    }

    std::map<std::pair<int, int>, Ref<HUD>> m_InUse;
    std::map<int, Ref<HUD>> m_Cached;
};

} // namespace BigWorld
