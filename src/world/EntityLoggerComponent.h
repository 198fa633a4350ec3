#pragma once

#include "engine/scene/Behaviour.h"

namespace BigWorld {

/// Sits on the registry's object and hands a developer's log levels to the scripts' global table "GEntityLogger".
/// Both operations do nothing before the script host exists, and fail when the scripts have no such table.
class EntityLoggerComponent : public Engine::Behaviour {
public:
    enum class LoggerLevel { None, Normal, Deep };

    /// Becomes "debug_skill_area_draw" of the table "GFightDefine", if there is one.
    STORED bool fightGizom = false;
    STORED LoggerLevel fightBroascatLevel = LoggerLevel::None;
    STORED LoggerLevel buffBroascatLevel = LoggerLevel::None;
    STORED LoggerLevel entityFSMLevel = LoggerLevel::None;
    STORED LoggerLevel entityESKillLevel = LoggerLevel::None;
    STORED LoggerLevel entityNormalLevel = LoggerLevel::None;
    STORED LoggerLevel behaviourLevel = LoggerLevel::None;

    void RefreshLua() const;
    /// Sets "filterIds" to the set of these ids, or to nil for none.
    void RefreshFilterLua(const std::vector<int>& ids) const;
};

} // namespace BigWorld
