#pragma once

#include "engine/base/Markers.h"

#include <string>

namespace Engine {

/// The system's service that opens an address.
class HOST_ONLY Browser {
public:
    /// Returns at once. An address without a scheme, or a system without the service, costs a warning.
    static void Open(const std::string& address);
};

} // namespace Engine
