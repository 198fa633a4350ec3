#pragma once

#include "engine/base/Markers.h"

#include <string>

namespace BigWorld {

class GMEntity;

/// Seats an entity on another entity's mount, which then carries it.
class DoubleMount {
public:
    HOST_ONLY explicit DoubleMount(GMEntity& rider) : m_Rider(rider) {}
    DoubleMount(const DoubleMount&) = delete;

    /// The bone of the mount to sit at. With no name the rider is not carried, and its local pose is reset.
    std::string doubleMountBoneName = "zuoqidian1";

    /// False, and nothing changes, when there is no such entity or it has no mount with that bone.
    bool try_on_doubleMountEnter(int eid);
    /// Leaves the rider where it is.
    SCRIPT_METHOD void set_doubleMountExit();

private:
    GMEntity& m_Rider;
};

} // namespace BigWorld
