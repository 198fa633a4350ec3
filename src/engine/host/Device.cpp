/*
 * Describes the machine from two sources. Platform, model, memory size and reachability sit in one
 * record, which starts from defaults and system readings and which the setters overwrite. The
 * system's name, the architecture and the processor count are asked anew at each call.
 */
#include "engine/host/Device.h"

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "engine/host/desktop/DeviceProfile.h"
#include "engine/scene/Frame.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <thread>

namespace Engine {

namespace {

utsname SystemNames() {
    // Zeroed, so that the names are empty strings if uname fails.
    utsname names{};
    uname(&names);
    return names;
}

std::string ReadModel() {
    try {
        const auto read = [](const char* name) {
            return Strings::Trim(Files::ReadText(Paths::Join("/sys/class/dmi/id", name)));
        };
        // If either file cannot be read, both parts give way to the generic name, such as "Generic
        // x86_64".
        return read("sys_vendor") + " " + read("product_name");
    } catch (const Error&) {
        // Many virtual machines and small boards have no such firmware table.
        return fmt::format("Generic {}", Device::processorArchitecture());
    }
}

struct Facts {
    DevicePlatform platform = DevicePlatform::Android;
    // A model in the device profile wins over the machine's own.
    std::string model = DeviceProfile::Load().model.value_or(ReadModel());
    // Multiplied in 64 bits before the shift to megabytes: 4194304 pages of 4096 bytes give 16384.
    int memorySize = int(int64_t(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE) >> 20);
    NetworkReachability reachability = NetworkReachability::LocalNetwork;
};

EngineStatic<Facts, ShutdownStage::Host> s_Facts;

} // namespace

DevicePlatform Device::platform() {
    return s_Facts->platform;
}
void Device::set_platform(DevicePlatform platform) {
    s_Facts->platform = platform;
}
std::string Device::model() {
    return s_Facts->model;
}
void Device::set_model(const std::string& model) {
    s_Facts->model = model;
}
int Device::systemMemorySize() {
    return s_Facts->memorySize;
}
void Device::set_systemMemorySize(int megabytes) {
    s_Facts->memorySize = megabytes;
}
NetworkReachability Device::reachability() {
    return s_Facts->reachability;
}
void Device::set_reachability(NetworkReachability reachability) {
    s_Facts->reachability = reachability;
}

std::string Device::operatingSystem() {
    const utsname names = SystemNames();
    return std::string(names.sysname) + " " + names.release;
}

std::string Device::processorArchitecture() {
    return SystemNames().machine;
}
int Device::processorCount() {
    // The library returns 0 when it cannot tell the count.
    return int(std::max(std::thread::hardware_concurrency(), 1u));
}

} // namespace Engine
