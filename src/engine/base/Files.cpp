#include "engine/base/Files.h"

#include "engine/base/Error.h"
#include "engine/base/Strings.h"
#include "engine/base/Utf8.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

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

/// Has `fill` write a file beside `path`, then puts that in its place.
template <class Fill> void ReplaceFile(const std::string& path, Fill fill) {
    static std::atomic<unsigned> serial = 0;
    CreateFolderOf(Checked(path));
    const std::string draft = fmt::format("{}.{}-{}.partial", path, getpid(), serial++);
    try {
        fill(draft);
        Files::Move(draft, path);
    } catch (...) {
        std::remove(draft.c_str());
        throw;
    }
}

void WriteWhole(const std::string& path, ByteView bytes, bool durably) {
    ReplaceFile(path, [&](const std::string& draft) {
        File file(draft, File::Mode::Write);
        file.Write(bytes);
        if (durably) file.Sync();
        file.Close();
    });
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
}

void File::Sync() {
    if (std::fflush(Stream()) != 0 || fsync(fileno(Stream())) != 0) FailTo("write");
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
