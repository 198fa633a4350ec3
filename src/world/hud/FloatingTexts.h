#pragma once

#include "engine/base/List.h"

class HUDTextGroup;

namespace Engine {
class Transform;
}

namespace BigWorld {

/// The registry's floating texts: damage numbers and notices that drift away from an entity and fade.
class STATICS_OF(BigWorld::GMEntityManager) FloatingTexts {
public:
    /// The body's bone that a text starts from, and the one to try next. Without either it is the entity's root.
    static std::string defaultHUDFloatBoneName, fallbackHUDFloatBoneName;

    /// Loads the template into a canvas. Nothing once it is there; a failure is logged.
    static void HUDFloat_Initialize(const Ref<Engine::Transform>& parent, const std::string& assetName);
    static bool isInitializeHUDFloat();
    /// The template's active groups in the order of its hierarchy; none until it is there.
    static Ref<Engine::List<Ref<HUDTextGroup>>> hudFloatgroups();
    /// Moves the template to another canvas, and from now on takes only texts for that HUD camera slot.
    static void HUDFloat_ChangeLayer(const Ref<Engine::Transform>& parent, int layer = 0);
    /// Starts a text of group `idx`. Nothing without that group or entity, or for another slot than the present one.
    static void HUDFloat_Create(int idx, const std::string& text, int entityId, float fontRatio = 1, int dirction = 1,
                                int cameraIdx = 0);

    HOST_ONLY static void Update();
};

} // namespace BigWorld
