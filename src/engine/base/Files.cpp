#include "engine/base/Files.h"

#include "engine/base/Error.h"
#include "engine/base/Strings.h"
#include "engine/base/Utf8.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <set>

namespace Engine {

namespace {

namespace fs = std::filesystem;

bool HoldsZero(std::string_view text) {
    return text.find('\0') != text.npos;
}

/// The system would stop at a zero byte, and so act on another path than the one given.
const std::string& Checked(const std::string& path) {
    if (HoldsZero(path)) Fail("the path \"{}\" holds a zero byte", path.c_str());
    return path;
}

void Check(const std::error_code& error, const char* action, const std::string& path) {
    if (error) Fail("cannot {} \"{}\": {}", action, path, error.message());
}

fs::file_type TypeOf(const std::string& path) {
    std::error_code ignored;
    return HoldsZero(path) ? fs::file_type::not_found : fs::status(path, ignored).type();
}

void CreateFolderOf(const std::string& path) {
    if (const std::string folder = Paths::Folder(path); !folder.empty()) Files::CreateFolder(folder);
}

struct Watching {
    std::atomic<bool> isOn = false;
    std::mutex lock;
    std::function<void(Files::Step, const std::string&)> watcher;
};
Watching& TheWatching() {
    static Watching watching;
    return watching;
}

void Report(Files::Step step, const std::string& path) {
    Watching& watching = TheWatching();
    if (!watching.isOn.load(std::memory_order_acquire)) return;
    const std::scoped_lock lock(watching.lock);
    if (watching.watcher) watching.watcher(step, path);
}

std::string FolderOrHere(const std::string& path) {
    const std::string folder = Paths::Folder(path);
    return folder.empty() ? "." : folder;
}

/// Runs `act` on a descriptor of the file or folder, for the calls that only take one. False when there was no such
/// file and `mayBeMissing`.
template <class Act>
bool OnDescriptor(const std::string& path, const char* action, Act act, bool mayBeMissing = false) {
    const int descriptor = ::open(Checked(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0 && errno == ENOENT && mayBeMissing) return false;
    if (descriptor < 0) Check({errno, std::generic_category()}, action, path);
    const int result = act(descriptor);
    const int error = errno;
    ::close(descriptor);
    // Some file systems keep no order of names that a folder could be synced for.
    if (result != 0 && !(error == EINVAL && Files::FolderExists(path)))
        Check({error, std::generic_category()}, action, path);
    return true;
}

// A draft is named after its file, its writer's process and a count: "NAME.<pid>-<n>.partial". A writer that ended
// before it could put its draft in place leaves the draft behind, and the first write of a later process into that
// folder removes it.
constexpr std::string_view kDraftEnd = ".partial";

std::string DraftOf(const std::string& path) {
    static std::atomic<unsigned> serial = 0;
    return fmt::format("{}.{}-{}{}", path, getpid(), serial++, kDraftEnd);
}

bool IsNumber(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == text.npos;
}

/// The process that wrote `entry`, when that is a draft.
std::optional<pid_t> WriterOf(std::string_view entry) {
    if (!entry.ends_with(kDraftEnd)) return std::nullopt;
    entry.remove_suffix(kDraftEnd.size());
    const size_t dot = entry.rfind('.'), dash = entry.rfind('-');
    if (dot == entry.npos || dot == 0 || dash == entry.npos || dash < dot) return std::nullopt;
    const std::string_view process = entry.substr(dot + 1, dash - dot - 1);
    if (!IsNumber(process) || !IsNumber(entry.substr(dash + 1))) return std::nullopt;
    const std::optional<int> writer = Strings::TryParseInt(process);
    return writer > 0 ? std::optional<pid_t>(*writer) : std::nullopt;
}

/// Seconds since 1970 at which the system started: the clock of the processes' start times.
double BootTime() {
    static const double boot = [] {
        for (const std::string_view line : Strings::Split(Files::ReadText("/proc/stat"), '\n')) {
            if (line.starts_with("btime ")) return double(Strings::TryParseInt64(line.substr(6)).value_or(0));
        }
        return 0.0;
    }();
    return boot;
}

/// Seconds since 1970 at which the process began; none once it has ended, and a zombie has.
std::optional<double> StartOf(pid_t process) {
    std::string stat;
    try {
        stat = Files::ReadText(fmt::format("/proc/{}/stat", process));
    } catch (const Error&) {
        return std::nullopt;
    }
    // The name in brackets may hold spaces; the state and the start are the 1st and 20th fields after it.
    const size_t nameEnd = stat.rfind(')');
    if (nameEnd == stat.npos) return std::nullopt;
    const auto fields = Strings::Split(std::string_view(stat).substr(nameEnd + 1), ' ', Strings::EmptyParts::Drop);
    if (fields.size() < 20 || fields[0] == "Z" || fields[0] == "X") return std::nullopt;
    const std::optional<int64_t> ticks = Strings::TryParseInt64(fields[19]);
    if (!ticks) return std::nullopt;
    return BootTime() + double(*ticks) / double(sysconf(_SC_CLK_TCK));
}

/// Whether the draft's writer may still be at work. A process that began after the draft was last written is another
/// one that was given the same id. The boot time is known only to the second, so a writer that seems to have begun
/// a little after its draft is given the benefit of the doubt.
bool MayBeWriting(pid_t writer, const std::string& draft) {
    constexpr double kStartUncertainty = 2;
    struct stat status {};
    if (::stat(draft.c_str(), &status) != 0) return false;
    const double written = double(status.st_mtim.tv_sec) + double(status.st_mtim.tv_nsec) * 1e-9;
    const std::optional<double> start = StartOf(writer);
    return start && *start <= written + kStartUncertainty;
}

/// Drafts are left only by processes that have ended, so a folder is looked through once per process: the first write
/// into a folder of a thousand files takes a third of a millisecond longer.
bool IsFirstWriteInto(const std::string& folder) {
    static std::mutex lock;
    static std::set<std::string> folders;
    const std::scoped_lock locked(lock);
    return folders.insert(folder).second;
}

/// Never fails the write that it precedes: a draft that cannot be removed now can be by a later process.
void RemoveAbandonedDrafts(const std::string& path) {
    const std::string folder = FolderOrHere(path);
    if (!IsFirstWriteInto(folder)) return;
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.c_str()), closedir);
    if (!listing) return;
    while (const dirent* entry = readdir(listing.get())) {
        const auto writer = WriterOf(entry->d_name);
        if (!writer) continue;
        const std::string draft = Paths::Join(folder, entry->d_name);
        if (!MayBeWriting(*writer, draft)) std::remove(draft.c_str());
    }
}

/// Has `fill` write a file beside `path`, then puts that in its place; durably, the new name is synced too.
template <class Fill> void ReplaceFile(const std::string& path, Fill fill, bool durably = false) {
    CreateFolderOf(Checked(path));
    RemoveAbandonedDrafts(path);
    const std::string draft = DraftOf(path);
    try {
        fill(draft);
        Files::Move(draft, path);
    } catch (...) {
        std::remove(draft.c_str());
        throw;
    }
    if (durably) Files::SyncFolder(FolderOrHere(path));
}

void WriteWhole(const std::string& path, ByteView bytes, bool durably) {
    ReplaceFile(
        path,
        [&](const std::string& draft) {
            File file(draft, File::Mode::Write);
            file.Write(bytes);
            if (durably) file.Sync();
            file.Close();
        },
        durably);
}

std::optional<std::string> Resolve(std::string_view name) {
    if (name.starts_with('/') || HoldsZero(name)) return std::nullopt;
    std::vector<std::string> steps;
    for (std::string& step : Strings::Split(name, '/', Strings::EmptyParts::Drop)) {
        if (step == "..") {
            if (steps.empty()) return std::nullopt;
            steps.pop_back();
        } else if (step != ".") {
            steps.push_back(std::move(step));
        }
    }
    if (steps.empty()) return std::nullopt;
    return Strings::Join(steps, "/");
}

} // namespace

File::File(const std::string& path, Mode mode) : m_Path(Checked(path)), m_Stream(nullptr, std::fclose) {
    m_Stream.reset(std::fopen(path.c_str(), mode == Mode::Read ? "rbe" : mode == Mode::Write ? "wbe" : "abe"));
    if (!m_Stream) FailTo("open");
}

size_t File::Read(std::span<uint8_t> buffer) {
    const size_t count = buffer.empty() ? 0 : std::fread(buffer.data(), 1, buffer.size(), Stream());
    if (std::ferror(Stream())) FailTo("read");
    return count;
}

void File::Write(ByteView bytes) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), Stream()) != bytes.size()) FailTo("write");
    m_Unbegun += bytes.size();
}

void File::Sync() {
    if (std::fflush(Stream()) != 0 || fsync(fileno(Stream())) != 0) FailTo("write");
    Report(Files::Step::Sync, m_Path);
}

void File::BeginWriting() {
    constexpr size_t kBytesBetweenBeginnings = 8 << 20;
    if (m_Unbegun < kBytesBetweenBeginnings) return;
    if (std::fflush(Stream()) != 0) FailTo("write");
    const off_t end = ftello(Stream());
    // Only a head start: the sync that follows reports whatever fails.
    sync_file_range(fileno(Stream()), m_UnbegunFrom, end - m_UnbegunFrom, SYNC_FILE_RANGE_WRITE);
    m_Unbegun = 0;
    m_UnbegunFrom = end;
}

void File::Close() {
    if (m_Stream && std::fclose(m_Stream.release()) != 0) FailTo("write");
}

std::FILE* File::Stream() const {
    if (!m_Stream) Fail("\"{}\" is closed", m_Path);
    return m_Stream.get();
}

void File::FailTo(const char* action) const {
    Fail("cannot {} \"{}\": {}", action, m_Path, std::generic_category().message(errno));
}

namespace Files {

bool Exists(const std::string& path) {
    return TypeOf(path) == fs::file_type::regular;
}
bool FolderExists(const std::string& path) {
    return TypeOf(path) == fs::file_type::directory;
}

int64_t Size(const std::string& path) {
    std::error_code error;
    const auto size = fs::file_size(Checked(path), error);
    Check(error, "read", path);
    return int64_t(size);
}

Bytes ReadBytes(const std::string& path) {
    File file(path, File::Mode::Read);
    // One byte more than expected shows the end at the first read; files such as those of /proc report no size.
    Bytes bytes((Exists(path) ? Size(path) : 0) + 1);
    size_t count = 0;
    while ((count += file.Read(std::span(bytes).subspan(count))) == bytes.size()) bytes.resize(count * 2);
    bytes.resize(count);
    return bytes;
}

std::string ReadText(const std::string& path) {
    return std::string(Utf8::WithoutByteOrderMark(AsText(ReadBytes(path))));
}

void WriteBytes(const std::string& path, ByteView bytes) {
    WriteWhole(path, bytes, false);
}
void WriteText(const std::string& path, std::string_view text) {
    WriteBytes(path, AsBytes(text));
}
void WriteDurably(const std::string& path, ByteView bytes) {
    WriteWhole(path, bytes, true);
}

void AppendText(const std::string& path, std::string_view text) {
    CreateFolderOf(path);
    File file(path, File::Mode::Append);
    file.Write(AsBytes(text));
    file.Close();
}

void Sync(const std::string& path) {
    OnDescriptor(path, "sync", ::fsync);
    Report(Step::Sync, path);
}

bool SyncIfPresent(const std::string& path) {
    if (!OnDescriptor(path, "sync", ::fsync, true)) return false;
    Report(Step::Sync, path);
    return true;
}

void SyncFolder(const std::string& folder) {
    OnDescriptor(folder, "sync the folder", ::fsync);
    Report(Step::SyncFolder, folder);
}

void Watch(std::function<void(Step step, const std::string& path)> watcher) {
    Watching& watching = TheWatching();
    const std::scoped_lock lock(watching.lock);
    watching.isOn.store(bool(watcher), std::memory_order_release);
    watching.watcher = std::move(watcher);
}

void CreateFolder(const std::string& path) {
    std::error_code error;
    fs::create_directories(Checked(path), error);
    Check(error, "create the folder", path);
}

void Move(const std::string& from, const std::string& to) {
    CreateFolderOf(to);
    std::error_code error;
    fs::rename(Checked(from), Checked(to), error);
    if (error == std::errc::cross_device_link) {
        Copy(from, to);
        Delete(from);
    } else if (error) {
        Fail("cannot move \"{}\" to \"{}\": {}", from, to, error.message());
    }
    Report(Step::Move, to);
}

void Copy(const std::string& from, const std::string& to) {
    ReplaceFile(to, [&](const std::string& draft) {
        std::error_code error;
        fs::copy_file(Checked(from), draft, fs::copy_options::overwrite_existing, error);
        if (error) Fail("cannot copy \"{}\" to \"{}\": {}", from, to, error.message());
    });
}

bool Delete(const std::string& path) {
    if (unlink(Checked(path).c_str()) == 0) return true;
    if (errno != ENOENT && errno != ENOTDIR) Check({errno, std::generic_category()}, "delete", path);
    return false;
}

bool DeleteFolder(const std::string& path) {
    if (!FolderExists(path)) return false;
    std::error_code error;
    fs::remove_all(path, error);
    Check(error, "delete the folder", path);
    return true;
}

std::vector<std::string> List(const std::string& folder) {
    std::vector<std::string> names;
    if (!FolderExists(folder)) return names;
    const std::string prefix = Paths::Join(folder, "");
    std::error_code error;
    for (fs::recursive_directory_iterator entry(prefix, error), end; !error && entry != end; entry.increment(error)) {
        if (Exists(entry->path())) names.push_back(entry->path().native().substr(prefix.size()));
    }
    Check(error, "list", folder);
    std::ranges::sort(names);
    return names;
}

bool IsConfined(std::string_view name) {
    return Resolve(name).has_value();
}

bool IsPlain(std::string_view name) {
    return Resolve(name) == name;
}

std::string Confine(std::string_view folder, std::string_view name) {
    const auto resolved = Resolve(name);
    if (!resolved) Fail("the name \"{}\" does not lie within \"{}\"", name.substr(0, name.find('\0')), folder);
    return Paths::Join(folder, *resolved);
}

} // namespace Files

namespace Paths {

std::string Join(std::string_view folder, std::string_view name) {
    const bool separated = folder.empty() || folder.ends_with('/') || name.starts_with('/');
    return fmt::format("{}{}{}", folder, separated ? "" : "/", name);
}

std::string Folder(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == path.npos ? "" : std::string(path.substr(0, std::max<size_t>(slash, 1)));
}

std::string Name(std::string_view path) {
    return std::string(path.substr(path.rfind('/') + 1));
}

std::string Stem(std::string_view path) {
    const std::string name = Name(path);
    return name.substr(0, name.rfind('.'));
}

std::string Extension(std::string_view path) {
    return Name(path).substr(Stem(path).size());
}

} // namespace Paths

} // namespace Engine
