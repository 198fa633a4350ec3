#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Markers.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

/// An open file, for reading or writing piece by piece. Each failure throws an error that names the file.
class HOST_ONLY File {
public:
    enum class Mode { Read, Write, Append };

    /// Write empties the file. Write and Append create it, but not its folder.
    File(const std::string& path, Mode mode);

    /// Gives the number of bytes read, which falls short only at the end of the file.
    size_t Read(std::span<uint8_t> buffer);
    void Write(ByteView bytes);
    /// Returns once what was written would survive a loss of power.
    void Sync();
    /// Starts putting what was written on the disk once it has grown by a few megabytes since it last began, and
    /// returns without waiting for it. Called after each piece of a file that is to be synced, it leaves that sync
    /// only the last part to wait for.
    void BeginWriting();
    /// A writer must call this to learn of a full disk; the destructor closes silently.
    void Close();

private:
    std::FILE* Stream() const;
    [[noreturn]] void FailTo(const char* action) const;

    std::string m_Path;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_Stream;
    /// Bytes written since the writing to the disk last began, and where the part not yet begun starts.
    size_t m_Unbegun = 0;
    off_t m_UnbegunFrom = 0;
};

/// Whole files and folders, from any thread. Each failure throws an error that names the path.
namespace Files {

/// True for a file, not for a folder.
bool Exists(const std::string& path);
bool FolderExists(const std::string& path);
int64_t Size(const std::string& path);

Bytes ReadBytes(const std::string& path);
/// Without the byte-order mark, if there is one.
std::string ReadText(const std::string& path);

/// Creates missing folders and replaces the file in one step: a reader, a crash or a failed write never leaves or
/// sees half of it.
void WriteBytes(const std::string& path, ByteView bytes);
void WriteText(const std::string& path, std::string_view text);
/// As WriteBytes, but waits for the disk, so that the file and its name also survive a loss of power.
void WriteDurably(const std::string& path, ByteView bytes);
/// Creates the file and missing folders.
void AppendText(const std::string& path, std::string_view text);

/// Each returns once what it covers would survive a loss of power: the bytes of a file, or the names in a folder (files
/// moved in or deleted).
void Sync(const std::string& path);
/// As Sync, for a file that another thread may delete first: false when there was no such file.
bool SyncIfPresent(const std::string& path);
void SyncFolder(const std::string& folder);

/// With its missing parents.
void CreateFolder(const std::string& path);
/// Both replace a file at `to`, and create its missing folders.
void Move(const std::string& from, const std::string& to);
void Copy(const std::string& from, const std::string& to);
/// False when there was no such file.
bool Delete(const std::string& path);
/// With its content. False when there was no such folder.
bool DeleteFolder(const std::string& path);
/// The files at any depth below `folder`, relative to it and sorted; none when the folder is missing.
std::vector<std::string> List(const std::string& folder);

/// What a writer did to the disk, in order, for a test of that order. Moves give their target.
enum class Step { Sync, SyncFolder, Move };
/// Has `watcher` called after each step, on the thread that took it, until another watcher or none replaces it.
void Watch(std::function<void(Step step, const std::string& path)> watcher);

/// Whether a name from outside (a server, an archive) stays below the folder that it is joined to. It must not be
/// empty or absolute, hold a zero byte, step out of the folder on its way, or be the folder itself.
bool IsConfined(std::string_view name);
/// Whether a name is confined and already in its plain form, with no empty, "." or ".." step: how a store that looks
/// names up as keys takes them, where "a//b" is no file.
bool IsPlain(std::string_view name);
/// `name` joined to `folder`, with "." and ".." resolved. Throws unless IsConfined.
std::string Confine(std::string_view folder, std::string_view name);

} // namespace Files

/// Paths as plain text, with "/" between names.
namespace Paths {

/// Adds a "/" unless one is there already.
std::string Join(std::string_view folder, std::string_view name);
/// "a/b" of "a/b/c.txt"; empty for a bare name.
std::string Folder(std::string_view path);
/// "c.txt", "c" and ".txt" of "a/b/c.txt".
std::string Name(std::string_view path);
std::string Stem(std::string_view path);
std::string Extension(std::string_view path);

} // namespace Paths

} // namespace Engine
