/*
 * Tells scripts by a number whether they run on Android, and ignores the table passed for the
 * address.
 */
#include "network/IPAddessUtility.h"

#include "engine/host/Device.h"

int IPAddessUtility::GetPlatform() {
    return Engine::Device::platform() == Engine::DevicePlatform::Android ? 2 : 1;
}

std::string IPAddessUtility::GetIpAssress(const Ref<Engine::LuaTable>&) {
    return "";
}
