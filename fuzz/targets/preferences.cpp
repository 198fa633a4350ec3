// The saved preferences, read at the next start as the client reads them. A file that cannot be read is set aside and
// reported; one that can is read, changed and saved, and what was saved reads back to the same file.

#include "engine/host/Preferences.h"
#include "engine/base/Files.h"
#include "engine/base/Folders.h"
#include "engine/scene/Frame.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Engine::Preferences;

/// The next start: the store is made again from the file.
std::string ChangeAndSave(const std::string& path) {
    Engine::Frame::Shutdown();
    Preferences::GetInt("volume");
    Preferences::GetFloat("volume");
    Preferences::GetString("name");
    Preferences::HasKey("a b");
    Preferences::SetInt("runs", 1);
    Preferences::Save();
    return Engine::Files::ReadText(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Ready();
    const std::string path = Engine::Folders::storage() + "/preferences.json";
    Engine::Files::WriteBytes(path, Engine::ByteView(data, size));
    const std::string saved = ChangeAndSave(path);
    if (ChangeAndSave(path) != saved) __builtin_trap();
    return 0;
}
