#pragma once

#include "engine/base/Bytes.h"
#include "engine/scene/Routine.h"

#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace Engine {
class Archive;
class Behaviour;
struct LuaModule;
} // namespace Engine

/// Where `require` finds the game's scripts: in the script archive, in the archive nested inside it, or, for
/// development, in loose files. A downloaded archive is used only when the publisher has signed it.
class LuaLoader : public Engine::Counted {
public:
    /// The script archive, below the download folder or the built-in content folder.
    static std::string s_LuaAssetBundleName;
    /// Skips the archives in favour of loose files.
    static bool assetBundleModeLocalCode;
    /// Appends every name that is looked up to the file s_LogFilePath.
    static bool recordRequire;

    static std::string s_LogFilePath();
    /// The folder of the loose scripts, ending in "/".
    static std::string LuaPath();
    static void set_LuaPath(const std::string& folder);
    /// The loose file of a module.
    static std::string LoosePathOf(const std::string& name);

    /// Begins to open the archives. Its routines run on `host`.
    HOST_ONLY explicit LuaLoader(Engine::Behaviour& host);

    /// From 0 to 1, which it reaches when the archives are ready.
    float initPrgoress() const { return m_Progress; }
    /// Why the progress will never reach 1; empty unless so.
    const std::string& error() const { return m_Error; }

    /// The script from the archives, or else from a loose file, whose path then replaces `name`.
    std::optional<Engine::Bytes> LoadData(INOUT std::string& name);
    /// The same in the form that the runtime asks for.
    HOST_ONLY std::optional<Engine::LuaModule> LoadModule(const std::string& name);
    /// From the archives alone; the main one has precedence.
    std::optional<Engine::Bytes> GetLuaScript(const std::string& codeName);

    /// Queues a script to be read ahead of its `require`, one a frame. The nested archive is not searched for it.
    void AddPreLoadScript(const std::string& name);
    /// Hands the archive's data assets to ScriptHooks.
    void InitSerializedObject();

private:
    Engine::Routine LoadLuaAssetBundle();
    Engine::Routine OpenDeveloperArchive(std::string path);
    void OpenMainArchive();
    Engine::Routine OpenNestedArchive();

    Engine::Routine PreLoadScript();
    Engine::Routine PreLoadFromArchive(std::string name);
    void KeepPreloaded(const std::string& name, Engine::Bytes code);
    std::optional<Engine::Bytes> TakePreloaded(const std::string& name);

    bool UsesArchives() const { return !assetBundleModeLocalCode && m_ScriptsAssetBundle; }

    WeakRef<Engine::Behaviour> m_Host;
    Ref<Engine::Archive> m_ScriptsAssetBundle;
    Ref<Engine::Archive> m_TempcodeAssetBundle;
    /// The modules of the main archive.
    std::unordered_set<std::string> m_ParentCode;
    /// Preloaded scripts, each of which is handed out once.
    std::unordered_map<std::string, Engine::Bytes> m_Scripts;
    std::deque<std::string> m_WaitLoadCodeNames;
    Engine::RoutineHandle m_WaitLoadRoutine;
    float m_Progress = 0;
    std::string m_Error;
};
