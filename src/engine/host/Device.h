#pragma once

#include "engine/base/Markers.h"

#include <string>

namespace Engine {

enum class DevicePlatform { Desktop, Android, IOS };

enum class NetworkReachability { NotReachable = 0, CarrierData = 1, LocalNetwork = 2 };

/// Facts about the machine. The setters let a test or a driving script stand in for another device, until shut-down.
class Device {
public:
    /// A desktop presents itself as Android, which the content and the servers are made for.
    static DevicePlatform platform();
    static void set_platform(DevicePlatform platform);

    /// Maker and model, with a blank between them.
    static std::string model();
    static void set_model(const std::string& model);

    /// In megabytes.
    static int systemMemorySize();
    static void set_systemMemorySize(int megabytes);

    /// A desktop can always reach its own servers, so it reports the local network unless this is set.
    static NetworkReachability reachability();
    static void set_reachability(NetworkReachability reachability);

    /// Name and release.
    static std::string operatingSystem();
    /// Such as "x86_64".
    static std::string processorArchitecture();
    static int processorCount();
};

} // namespace Engine
