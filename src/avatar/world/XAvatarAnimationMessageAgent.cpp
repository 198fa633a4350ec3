/*
 * Looks up the text stored for a clip's name, splits it at underscores and passes the pieces to
 * the world's hook; exceptions on the way become warnings.
 */
#include "avatar/world/XAvatarAnimationMessageAgent.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"

using namespace Engine;

void XAvatarAnimationMessageAgent::OnAnimationClipMessage(const std::string& arg) {
    const auto entry = m_EventMap.find(arg);
    if (arg.empty() || entry == m_EventMap.end() || entry->second.empty()) return;
    const std::vector<std::string> fields = Strings::Split(entry->second, '_');
    try {
        const int entityId = Strings::ParseInt(fields[0]);
        // With "12_3_step" this asks for entity 12; if that is gone, the event is dropped without
        // a warning.
        if (!WorldHooks::hasEntity || !WorldHooks::hasEntity(entityId)) return;
        if (fields.size() < 3) Fail("the clip event \"{}\" has fewer than three fields", entry->second);
        WorldHooks::callClipEvent(entityId, Strings::ParseInt(fields[1]), fields[2]);
    } catch (const std::exception& failure) {
        Log::Warning(failure.what());
    }
}
