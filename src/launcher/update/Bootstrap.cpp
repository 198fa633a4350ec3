#include "launcher/update/Bootstrap.h"

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Folders.h"
#include "engine/host/Device.h"
#include "launcher/update/PatchRecord.h"

using namespace Engine;

std::string Bootstrap::get_arch_abi() {
    return Device::processorArchitecture();
}

std::string Bootstrap::use_data_dir(const std::string& dataPath, const std::string& apkPath) {
    try {
        if (!apkPath.empty()) Fail("the starter cannot use the package {}", apkPath);
        const std::string library = Paths::Join(dataPath, PatchRecord::kLibraryName);
        if (!Files::Exists(library)) Fail("there is no {}", library);
        const std::string builtIn = Paths::Join(Folders::executable(), PatchRecord::kLibraryName);
        const PatchRecord record{PatchRecord::BuildOf(builtIn), std::filesystem::absolute(library)};
        if (record.build.empty()) Fail("{} has no build id", builtIn);
        Files::WriteDurably(PatchRecord::PathIn(Folders::storage()), AsBytes(record.ToText(Folders::storage())));
        return "";
    } catch (const std::exception& failure) {
        return failure.what();
    }
}

bool Bootstrap::HasDataDir() {
    return PatchRecord::Read(Folders::storage()).has_value();
}

void Bootstrap::ForgetDataDir() {
    Files::Delete(PatchRecord::PathIn(Folders::storage()));
}
