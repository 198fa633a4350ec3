#pragma once

#include "core/DictionaryExt.h"
#include "engine/scene/Behaviour.h"

namespace Engine {
class Camera;
}

namespace BigWorld {

class GMEntity;

/// Keeps each entity type within its budget by hiding the surplus for the reason MaxCount. The counts follow the
/// culling group's reports, first come first served, and may drift; a recount now and then puts them right and gives
/// the places to the most important entities, then the nearest to the camera.
class GMEntityVisibleComponet : public Engine::Behaviour {
public:
    /// Real seconds between two recounts.
    float tickTime = 3;

    /// By entity id, nearest first: how far the last recount's entities that have an avatar were from the local player.
    static Ref<DictionaryExt<int, float>> s_EntityDisMap();

    /// Counts the entity in and shows it, or hides it when its type's budget is used up.
    void AddMaxCountEntity(GMEntity& entity);
    void RemoveMaxCountEntity(GMEntity& entity);

    /// Recounts when it is time.
    void UpdateVisible(bool force = false);
    /// Recounts the entities in view, except those that wait for their avatar.
    void UpdateEntityVisible();
    void CullGroupOnPreRender(const Ref<Engine::Camera>& camera);

private:
    void OnStart() override;
    void OnDestroy() override;

    double m_LastTime = 0;
    std::unordered_map<int, int> n_CurrVisibleTypeCount;
};

} // namespace BigWorld
