// The configuration file "default.xcfg" of the data folder, through its own reader: every field read, the record
// written back as the tools write it and read again, which must give the same record.

#include "core/XConfig.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/reflect/Serializer.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Ready();
    Engine::Files::WriteBytes(XConfig::c_Path(), Engine::ByteView(data, size));
    Ref<XConfig> config;
    try {
        config = XConfig::ReadConfig(XConfig::c_Path());
    } catch (const Engine::Error&) {
        return 0;
    }
    size_t total = config->centerUrl().value_or("").size() + config->voiceUrl().value_or("").size() +
                   config->testDownloadUrls().size() + config->startScreenImgs().size() +
                   config->crashReportAppIDs().size() + config->initDownloadTag() + config->isDllUpdate();
    XConfig::CreateConfig(*config);
    const Ref<XConfig> again = XConfig::ReadConfig(XConfig::c_Path());
    if (Engine::Serializer::Write(*again).Dump() != Engine::Serializer::Write(*config).Dump()) __builtin_trap();
    return static_cast<int>(total & 0);
}
