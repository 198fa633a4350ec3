/*
 * Opens archives, keeps the list of the open ones, and loads assets and scenes from them at once
 * or through requests. Each Archive enters itself in that list and shares its ArchiveAssets with
 * the requests it starts. A request polls a future: a worker reads the bytes, and the polling
 * thread then makes the objects. Unloading marks the ArchiveAssets as closed and takes the archive
 * off the list, so a request that finishes later sees the mark and ends empty. Failures to open or
 * load are logged here and become a null result.
 */
#include "engine/content/Archive.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/base/Workers.h"
#include "engine/content/ArchiveAssets.h"
#include "engine/content/ArchiveLayout.h"
#include "engine/content/BuiltinResources.h"
#include "engine/content/Templates.h"
#include "engine/scene/Frame.h"

namespace Engine {
namespace {

constexpr std::string_view kMemory = "from memory";
/// Reading less than this costs no more than handing it to a worker.
constexpr size_t kSmallestForWorker = 64 << 10;

using SharedFile = std::shared_ptr<const ArchiveFile>;
using SharedAssets = std::shared_ptr<ArchiveAssets>;

// Each entry has its own share of the assets, so a lookup need not go through the Archive, whose
// m_Assets is null once it is unloaded.
struct OpenArchives {
    struct Entry {
        Ref<Archive> archive;
        SharedAssets assets;
    };

    ~OpenArchives() {
        // Unloading an archive erases its entry from `entries`, so the loop walks a list that was
        // moved out first.
        for (const Entry& entry : std::exchange(entries, {})) entry.archive->Unload(true);
    }

    std::vector<Entry> entries;
};

EngineStatic<OpenArchives> s_Open;

void LogCannotOpen(std::string_view origin, const std::exception& failure) {
    Log::Error("Cannot open the archive {0}: {1}", origin, failure.what());
}

template <class Source> Ref<Archive> OpenNow(std::string_view origin, Source source, uint32_t crc) {
    try {
        // ArchiveFile needs a progress to write to, though nobody can watch this one.
        std::atomic<float> progress;
        return New<Archive>(std::make_shared<ArchiveFile>(std::move(source), crc, progress));
    } catch (const std::exception& failure) {
        LogCannotOpen(origin, failure);
        return nullptr;
    }
}

/// What `load` gives, or none and a logged reason.
template <class Load> Ref<Object> LoadOrLog(const ArchiveAssets& assets, Load load) {
    try {
        return load();
    } catch (const std::exception& failure) {
        Log::Error("Cannot load from the archive {0}: {1}", assets.file()->name(), failure.what());
        return nullptr;
    }
}

class Opening final : public ArchiveRequest {
public:
    template <class Source> Opening(std::string origin, Source source, uint32_t crc) : m_Origin(std::move(origin)) {
        // The lambda is mutable so that it can move `source` on. It holds its own share of the
        // progress, which the worker can thus still write after the request is gone.
        m_File = Workers::Run([source = std::move(source), crc, progress = m_Progress]() mutable -> SharedFile {
            return std::make_shared<ArchiveFile>(std::move(source), crc, *progress);
        });
    }

private:
    // False means not yet. True ends the request, with m_Archive left unset if opening failed. It
    // must not run again after that, because get() leaves m_File without a state to ask about.
    bool Advance() override {
        if (!Workers::IsReady(m_File)) return false;
        try {
            // get() rethrows here what the ArchiveFile constructor threw on the worker.
            m_Archive = New<Archive>(m_File.get());
        } catch (const std::exception& failure) {
            LogCannotOpen(m_Origin, failure);
        }
        return true;
    }

    float PartialProgress() const override { return *m_Progress; }

    std::string m_Origin;
    std::shared_ptr<std::atomic<float>> m_Progress = std::make_shared<std::atomic<float>>(0);
    std::future<SharedFile> m_File;
};

/// Reads and decompresses an asset on a worker, so that the main thread only has to make its objects.
class ReadAhead {
public:
    // Starts a read only for the first match, and only if that is not loaded yet and is large
    // enough: with 65,535 unpacked bytes it is left to Finish, with 65,536 it goes to a worker.
    // Otherwise m_Bytes stays without a future.
    ReadAhead(SharedAssets assets, std::string name) : m_Assets(std::move(assets)), m_Name(std::move(name)) {
        const std::vector<int> found = m_Assets->Find(m_Name);
        if (found.empty() || m_Assets->IsLoaded(found[0]) || m_Assets->file()->SizeOf(found[0]) < kSmallestForWorker)
            return;
        m_Asset = found[0];
        // The worker gets the unchanging ArchiveFile and not the ArchiveAssets, which the main
        // thread may alter meanwhile.
        m_Bytes = Workers::Run([file = m_Assets->file(), asset = m_Asset]() -> std::optional<Bytes> {
            try {
                return file->Read(asset);
            } catch (const Error&) {
                return std::nullopt; // The main thread then reads it again, and reports what is wrong.
            }
        });
    }

    // Without a future there is nothing to wait for, and Finish does the whole load.
    bool isReady() const { return !m_Bytes.valid() || Workers::IsReady(m_Bytes); }

    /// Once only. None when the archive has been unloaded meanwhile.
    Ref<Object> Finish(const Type& type) {
        // This share keeps the assets in being for the whole load, even if a log listener unloads
        // the archive during it.
        const SharedAssets assets = std::move(m_Assets);
        if (assets->isClosed) return nullptr;
        return LoadOrLog(*assets, [&] {
            // Loading by name is the fallback, both when nothing was read ahead and when the asset
            // that was gives no object.
            const Ref<Object> object = m_Bytes.valid() ? assets->Load(m_Asset, type, m_Bytes.get()) : nullptr;
            return object ? object : assets->Load(m_Name, type);
        });
    }

private:
    SharedAssets m_Assets;
    std::string m_Name;
    // Set together with m_Bytes; -1 while nothing was read ahead.
    int m_Asset = -1;
    std::future<std::optional<Bytes>> m_Bytes;
};

class AssetLoading final : public AssetRequest {
public:
    AssetLoading(SharedAssets assets, std::string name, const Type& type)
        : m_Reading(std::move(assets), std::move(name)), m_Type(type) {}

private:
    bool Advance() override {
        if (!m_Reading.isReady()) return false;
        m_Asset = m_Reading.Finish(m_Type);
        return true;
    }

    // Half is for the bytes; the objects are then made in a single Advance, so there is no step in
    // between to show.
    float PartialProgress() const override { return m_Reading.isReady() ? 0.5f : 0; }

    ReadAhead m_Reading;
    // A reference, so the Type must outlive the request.
    const Type& m_Type;
};

class SceneLoading final : public SceneRequest {
public:
    SceneLoading(SharedAssets assets, std::string name, SceneLoadMode mode)
        : m_Reading(std::move(assets), std::move(name)), m_Mode(mode) {}

private:
    bool Advance() override {
        if (!m_Reading.isReady()) return false;
        // If no template comes back, m_Scene stays unset and the request still ends.
        if (const auto scene = m_Reading.Finish(Reflect::ClassOf<SceneTemplate>()).As<SceneTemplate>())
            m_Scene = Scenes::Open(scene->name(), scene->TakeRoots(), m_Mode);
        return true;
    }

    float PartialProgress() const override { return m_Reading.isReady() ? 0.5f : 0; }

    ReadAhead m_Reading;
    SceneLoadMode m_Mode;
};

} // namespace

Ref<Object> ArchiveAssets::LookupEverywhere(std::string_view name, const Type& type) {
    // By index and with a check, because a load can log, and a log listener can unload archives.
    for (size_t index = s_Open->entries.size(); index-- > 0;) {
        // With three archives open, a load at index 2 that unloads two of them leaves one entry:
        // index 1 is then skipped and the walk goes on at 0.
        if (index >= s_Open->entries.size()) continue;
        // A copy, because the load may erase the entry it came from.
        const SharedAssets assets = s_Open->entries[index].assets;
        if (Ref<Object> object = assets->Load(name, type)) return object;
    }
    return BuiltinResources::Load(std::string(name), type);
}

// The archive that holds the reference comes first, however old it is. Only when it has no such
// object do the others get their turn.
Ref<Object> ArchiveAssets::Lookup(int, std::string_view name, const Type& type) {
    const Ref<Object> own = Load(name, type);
    return own ? own : LookupEverywhere(name, type);
}

// The base is initialised before m_Assets, so the name is read before `file` is moved away.
Archive::Archive(SharedFile file)
    : Object(std::string(file->name())), m_Assets(std::make_shared<ArchiveAssets>(std::move(file))) {
    s_Open->entries.push_back({this, m_Assets});
}

std::string Archive::signature() {
    return std::string(ArchiveLayout::kSignature);
}

Ref<Archive> Archive::OpenFile(const std::string& path, uint32_t crc) {
    // The first `path` is for the log. The second is the source, whose type picks the ArchiveFile
    // constructor.
    return OpenNow(path, path, crc);
}

Ref<Archive> Archive::OpenMemory(Bytes bytes, uint32_t crc) {
    return OpenNow(kMemory, std::move(bytes), crc);
}

Ref<ArchiveRequest> Archive::OpenFileAsync(const std::string& path, uint32_t crc) {
    return New<Opening>(path, path, crc);
}

Ref<ArchiveRequest> Archive::OpenMemoryAsync(Bytes bytes, uint32_t crc) {
    return New<Opening>(std::string(kMemory), std::move(bytes), crc);
}

// Gives a copy of the list, so the caller may unload archives while walking it.
std::vector<Ref<Archive>> Archive::GetOpen() {
    std::vector<Ref<Archive>> archives;
    for (const OpenArchives::Entry& entry : s_Open->entries) archives.push_back(entry.archive);
    return archives;
}

// m_Assets is null after unloading, so RequireAlive has to come before any use of it.
const SharedAssets& Archive::assets() const {
    RequireAlive();
    return m_Assets;
}

std::vector<std::string> Archive::GetAssetNames() const {
    const ArchiveFile& file = *assets()->file();
    std::vector<std::string> names;
    for (int asset = 0; asset < file.assetCount(); ++asset) names.push_back(Strings::ToLower(file.NameOf(asset)));
    return names;
}

std::vector<std::string> Archive::GetSceneNames() const {
    const ArchiveFile& file = *assets()->file();
    std::vector<std::string> names;
    for (int asset = 0; asset < file.assetCount(); ++asset)
        if (file.KindOf(asset) == SceneTemplate::kKind) names.push_back(Strings::ToLower(file.NameOf(asset)));
    return names;
}

bool Archive::Contains(const std::string& name) const {
    return !assets()->Find(name).empty();
}

Ref<Object> Archive::Load(const std::string& name) {
    return Load(name, Reflect::ClassOf<Object>());
}

Ref<Object> Archive::Load(const std::string& name, const Type& type) {
    // A share of its own, since assets() returns a reference to the member, which an unload during
    // logging or loading would reset.
    const SharedAssets held = assets();
    // Tells an unknown name, which is logged here, from a known asset that merely has no object of
    // the type.
    if (held->Find(name).empty()) {
        Log::Error("The archive {0} holds no asset \"{1}\"", held->file()->name(), name);
        return nullptr;
    }
    return LoadOrLog(*held, [&] { return held->Load(name, type); });
}

std::vector<Ref<Object>> Archive::LoadAll(const Type& type) {
    const SharedAssets held = assets();
    std::vector<Ref<Object>> objects;
    // Each asset has its own LoadOrLog, so one that fails is logged and the rest still load.
    for (int asset = 0; asset < held->file()->assetCount(); ++asset)
        if (Ref<Object> object = LoadOrLog(*held, [&] { return held->Load(asset, type); })) objects.push_back(object);
    return objects;
}

Ref<AssetRequest> Archive::LoadAsync(const std::string& name) {
    return LoadAsync(name, Reflect::ClassOf<Object>());
}

Ref<AssetRequest> Archive::LoadAsync(const std::string& name, const Type& type) {
    return New<AssetLoading>(assets(), name, type);
}

Ref<SceneRequest> Archive::LoadSceneAsync(const std::string& name, SceneLoadMode mode) {
    const SharedAssets held = assets();
    const auto isScene = [&](int asset) { return held->file()->KindOf(asset) == SceneTemplate::kKind; };
    // Also true when nothing has that name. The error does not stop the request, so the caller
    // still gets one to wait for.
    if (std::ranges::none_of(held->Find(name), isScene))
        Log::Error("The archive {0} has no scene \"{1}\"", this->name(), name);
    return New<SceneLoading>(held, name, mode);
}

// DestroyImmediate leads to ReleaseResources, which drops m_Assets and the list's entry. The two
// locals keep the archive and its assets in being until Clear is done. On a second call m_Assets
// is already null, so Clear is left out.
void Archive::Unload(bool destroyLoaded) {
    const Ref<Archive> self = this;
    const SharedAssets held = m_Assets;
    DestroyImmediate();
    if (held) held->Clear(destroyLoaded);
}

void Archive::ReleaseResources() {
    // Requests in flight still share the assets and look at this mark in Finish. m_Assets must be
    // set here, so this can run only once for an archive.
    std::exchange(m_Assets, nullptr)->isClosed = true;
    // The list is asked for and not made, since it may not exist at this point.
    if (OpenArchives* open = s_Open.IfMade())
        std::erase_if(open->entries, [this](const OpenArchives::Entry& entry) { return entry.archive == this; });
}

} // namespace Engine
