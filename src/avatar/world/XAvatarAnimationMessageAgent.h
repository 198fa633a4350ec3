#pragma once

#include "engine/scene/Behaviour.h"

#include <unordered_map>

/// Relays the events of a model's clips to the world entity that wears it. Each clip's name stands for a text
/// "ENTITY_PART_ARGUMENT"; a text that is not of this form costs a warning.
class XAvatarAnimationMessageAgent : public Engine::Behaviour {
public:
    /// The way to the entities, which the world sets while the library loads.
    struct HOST_ONLY WorldHooks {
        static inline bool (*hasEntity)(int entityId) = nullptr;
        static inline void (*callClipEvent)(int entityId, int partType, const std::string& argument) = nullptr;
    };

    void AddEvent(const std::string& key, const std::string& value) { m_EventMap[key] = value; }
    void RemoveEvent(const std::string& overrideClipName) { m_EventMap.erase(overrideClipName); }
    void ClearEvent() { m_EventMap.clear(); }

    /// The method for a clip's event to name, with the clip's name as its text.
    void OnAnimationClipMessage(const std::string& arg);

private:
    std::unordered_map<std::string, std::string> m_EventMap;
};
