#include "assets/KeptCopies.h"

#include "core/AssetDefine.h"
#include "core/XLogger.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/scene/Frame.h"

namespace AssetManagement {

using namespace Engine;

namespace {

/// What was saved last, for the background download to strike out what arrives.
GameStatic<KeptCopies::Digests> s_Saved;

std::string RecordPath() {
    return AssetDefine::ExternalSDCardsPath() + KeptCopies::kFileName;
}

std::string TextOf(const KeptCopies::Digests& kept) {
    Json record = Json::Object();
    for (const auto& [path, digest] : kept) record.Set(path, digest);
    return record.Dump(1);
}

/// None when there is no record, or it cannot be read.
std::optional<std::string> SavedText() {
    try {
        if (Files::Exists(RecordPath())) return Files::ReadText(RecordPath());
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

void Write(const KeptCopies::Digests& kept) {
    if (kept.empty())
        Files::Delete(RecordPath());
    else
        Files::WriteDurably(RecordPath(), AsBytes(TextOf(kept)));
}

} // namespace

KeptCopies::Digests KeptCopies::Read(const Ref<XAssetsFiles>& local) {
    const std::string path = RecordPath();
    if (!Files::Exists(path)) return {};
    try {
        // Named, since a range over a member of a temporary outlives the temporary.
        const Json record = Json::Parse(Files::ReadText(path), path);
        Digests kept;
        for (const auto& [file, digest] : record.AsObject()) kept[file] = digest.AsString();
        return kept;
    } catch (const std::exception& failure) {
        XLogger::ERROR_Format("{0}: every script is fetched again, since {1}", path, failure.what());
    }
    Digests unknown;
    if (local)
        for (const auto& file : *local->p_AllFiles)
            if (file->options & XAssetsFiles::LUA) unknown[file->path] = "";
    return unknown;
}

std::function<void()> KeptCopies::Save(const Digests& kept) {
    *s_Saved = kept;
    return [kept] {
        if (kept.empty() ? Files::Exists(RecordPath()) : SavedText() != TextOf(kept)) Write(kept);
    };
}

void KeptCopies::Arrived(const std::string& path) {
    if (!s_Saved.IfMade() || s_Saved->erase(path) == 0) return;
    try {
        // The new copy's name must be on the disk before the record forgets that the older one had it.
        Files::SyncFolder(Paths::Folder(AssetDefine::ExternalSDCardsPath() + path));
        Write(*s_Saved);
    } catch (const std::exception& failure) {
        XLogger::WARNING_Format("{0} is fetched once more, since {1}", path, failure.what());
    }
}

} // namespace AssetManagement
