/*
 * Turns the text of a file list into an XAssetsFiles object while frames keep running. ReadArchive
 * gets the text from an archive and passes it to ReadText, which runs Decode and stores a failure
 * as text for error(). Decode parses on a worker, then builds the entries on the calling thread in
 * short slices, and Layout checks each before it joins the list. The list is published only when
 * complete.
 */
#include "launcher/update/FileListReader.h"

#include "assets/AssetDownloader.h"
#include "engine/base/Files.h"
#include "engine/base/Workers.h"
#include "engine/content/Archive.h"
#include "engine/reflect/Serializer.h"
#include "launcher/update/UpdateReport.h"
#include "launcher/update/UpdateUtility.h"

#include <chrono>

using namespace Engine;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kEntriesKey = "p_AllFiles";
// Checked after each entry, so a slice handles at least one and may overrun by the time that one
// takes.
constexpr auto kTimePerFrame = std::chrono::milliseconds(4);

/// Leaves the document without them.
Json::Array TakeEntries(Json& document) {
    // A missing or null array counts as an empty list. Emptying it in place lets the serializer
    // read the remaining fields without building the entries in one go.
    Json* entries = document.Find(kEntriesKey);
    return entries && !entries->IsNull() ? std::exchange(entries->AsArray(), {}) : Json::Array();
}

void AddEntry(XAssetsFiles& list, FileListReader::Layout& layout, const Json& entry) {
    if (entry.IsNull()) return;
    const auto file = New<XAssetsFiles::FileStruct>();
    Serializer::Read(entry, *file);
    // Comes before the list is changed, so a refused entry throws without being added. A harmless
    // repeat passes and is added to p_AllFiles again.
    layout.Add(*file);
    list.p_AllFiles->Add(file);
    list.allFilesMap()->Set(file->path, file);
}

} // namespace

void FileListReader::RequireConfined(const XAssetsFiles::FileStruct& file) {
    if (!AssetManagement::AssetDownloader::IsSafeName(file.path))
        Fail("the path \"{}\" names no file in the content folder", file.path.c_str());
}

void FileListReader::Layout::Add(const XAssetsFiles::FileStruct& file) {
    RequireConfined(file);
    const std::string path = Files::Confine("", file.path);
    // Catches the folder that was seen first: after "a/b/c", the path "a/b" is known as a folder
    // and cannot be a file. The loop below catches the opposite order.
    if (m_Folders.contains(path)) Fail("the path \"{}\" is listed both as a file and as a folder", file.path);
    if (const auto earlier = m_Files.find(path); earlier != m_Files.end()) {
        if (earlier->second != std::pair(file.md5, file.size))
            Fail("the path \"{}\" is listed twice with different digests or sizes", file.path);
        return;
    }
    m_Files.emplace(path, std::pair(file.md5, file.size));
    // From the deepest folder up: one already known was checked with all the folders above it.
    for (size_t slash = path.rfind('/'); slash != path.npos && slash > 0; slash = path.rfind('/', slash - 1)) {
        // For "a/b/c.asset" the folders are "a/b" and then "a". The condition slash > 0 keeps
        // slash - 1 from wrapping around and ends the walk at a leading slash.
        std::string folder = path.substr(0, slash);
        if (m_Files.contains(folder)) Fail("the path \"{}\" is listed both as a file and as a folder", folder);
        if (!m_Folders.insert(std::move(folder)).second) break;
    }
}

Routine FileListReader::ReadArchive(std::string path) {
    const Ref<ArchiveRequest> opening = Archive::OpenFileAsync(path);
    co_await opening;
    // Shared with the callback, so the string lives as long as either side still uses it.
    const auto text = std::make_shared<std::string>();
    const Routine reading =
        UpdateUtility::ReadAssetListAsync(opening->archive(), [text](const std::string& read) { *text = read; });
    co_await reading;
    co_await ReadText(std::move(*text));
}

Routine FileListReader::ReadText(std::string text) {
    if (text.empty()) co_return;
    // Taken before the text is moved into Decode, so that it is available for a report whether or
    // not decoding succeeds.
    m_Excerpt = UpdateReport::Excerpt(text);
    try {
        co_await Decode(std::move(text));
    } catch (const std::exception& failure) {
        m_Error = UpdateReport::Excerpt(failure.what());
    }
}

// The entries are counted objects, which only this thread may make; a worker does the rest.
Routine FileListReader::Decode(std::string text) {
    std::future<Json> parsing = Workers::Run([text = std::move(text)] { return Json::Parse(text); });
    while (!Workers::IsReady(parsing)) co_await NextFrame();
    // Rethrows a parse error from the worker on this thread, where ReadText catches it.
    Json document = parsing.get();
    Json::Array entries = TakeEntries(document);

    const Ref<XAssetsFiles> list = New<XAssetsFiles>();
    Serializer::Read(document, *list);
    list->allFilesMap()->Reserve(entries.size());
    Layout layout;
    for (size_t next = 0; next < entries.size();) {
        // Waits between slices but not before the first, so a short list is finished without an
        // extra frame.
        if (next > 0) co_await NextFrame();
        const Clock::time_point deadline = Clock::now() + kTimePerFrame;
        do {
            // Each is freed as it is read, so that this cost too is spread.
            AddEntry(*list, layout, std::exchange(entries[next++], Json()));
        } while (next < entries.size() && Clock::now() < deadline);
    }
    // Set last: if any entry is refused, list() stays null and only error() tells of the attempt.
    m_List = list;
}
