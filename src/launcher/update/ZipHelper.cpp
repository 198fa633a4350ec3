/*
 * Unpacks and packs zip archives with libzip, through an object that opens an archive, does one
 * job and lets go of it. Files and memory blocks differ only in the source they open; from there
 * both go through the same extraction. Each entry's name is tested before anything is created,
 * then its content goes to a draft that is moved over the target. Library errors become exceptions
 * that name the archive.
 */
#include "launcher/update/ZipHelper.h"

#include "engine/base/Error.h"
#include "engine/base/Files.h"

#include <zip.h>

using namespace Engine;

namespace {

// Entries are copied in pieces of this size, so memory use does not grow with the entry.
constexpr size_t kPieceBytes = 2048;
constexpr int kDefaultLevel = 5;
constexpr int kHighestLevel = 9;

/// An open archive, whose failures name it.
class Zip {
public:
    Zip(const std::string& path, int flags) : m_Name(path) {
        // Start 0 and length -1 take the whole file.
        Open([&](zip_error_t& error) { return zip_source_file_create(path.c_str(), 0, -1, &error); }, flags);
    }
    explicit Zip(ByteView bytes) : m_Name("a zip in memory") {
        // The library would take no bytes for a new archive.
        if (bytes.empty()) FailWith("it is empty");
        // The 0 keeps the library from freeing the bytes: they stay the caller's and must outlive
        // this object.
        Open([&](zip_error_t& error) { return zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error); },
             ZIP_RDONLY);
    }

    void Extract(const std::string& directory, const std::string& password, bool overWrite) {
        if (!password.empty()) Check(zip_set_default_password(m_Zip.get(), password.c_str()) == 0);
        const zip_int64_t count = zip_get_num_entries(m_Zip.get(), 0);
        for (zip_int64_t index = 0; index < count; ++index)
            ExtractEntry(index, directory.empty() ? "." : directory, overWrite);
    }

    void AddAndClose(const std::string& file, const std::string& name, int level) {
        zip_source_t* source = zip_source_file(m_Zip.get(), file.c_str(), 0, -1);
        Check(source);
        const zip_int64_t index = zip_file_add(m_Zip.get(), name.c_str(), source, ZIP_FL_ENC_GUESS);
        // The archive takes over the source only when adding succeeds; otherwise it must be freed
        // here, before the check throws.
        if (index < 0) zip_source_free(source);
        Check(index >= 0);
        // To the library, level 0 of deflate is its default level.
        Check(zip_set_file_compression(m_Zip.get(), index, level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE, level) == 0);
        // The library reads the source file and writes the archive only now, so errors of either
        // may first show here.
        Check(zip_close(m_Zip.get()) == 0);
        // A successful close has already freed the handle, and letting the deleter run would free
        // it again. After a failed close the handle is still open, and the deleter discards it.
        m_Zip.release();
    }

private:
    template <class MakeSource> void Open(MakeSource makeSource, int flags) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = makeSource(error);
        if (source) m_Zip.reset(zip_open_from_source(source, flags, &error));
        // The text belongs to the error object, so it is copied before that is finished.
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        if (m_Zip) return;
        // Opening takes over the source only on success. If the source could not be made, this
        // gets null, which the library ignores.
        zip_source_free(source);
        FailWith(reason);
    }

    // A folder entry "/a/b/" becomes "a/b/", is tested as "a/b/file" and creates "a/b"; no file of
    // that name is made.
    void ExtractEntry(zip_int64_t index, const std::string& directory, bool overWrite) {
        const char* entryName = zip_get_name(m_Zip.get(), index, 0);
        Check(entryName);
        std::string name = entryName;
        // A name of slashes alone becomes empty and then stands for the target folder itself.
        name.erase(0, name.find_first_not_of('/'));
        // A folder is tested by a file in it, since it may be the target itself.
        const bool isFolder = Paths::Name(name).empty();
        if (!Files::IsConfined(isFolder ? name + "file" : name))
            FailWith(fmt::format("the entry \"{}\" does not lie within \"{}\"", entryName, directory));

        const std::string path = Files::Confine(directory, isFolder ? name + "file" : name);
        // Many archives have no entries for their folders, so the parents are made for files too,
        // even for one that is then skipped because it exists.
        Files::CreateFolder(Paths::Folder(path));
        if (!isFolder && (overWrite || !Files::Exists(path))) ReplaceFile(index, path);
    }

    // Writing into the file itself would pull a library from under the process that runs it.
    void ReplaceFile(zip_int64_t index, const std::string& path) {
        // The draft lies beside its target, so the move stays within one folder.
        const std::string draft = path + ".unzipping";
        try {
            CopyEntry(index, draft);
            Files::Move(draft, path);
        } catch (...) {
            // A failed copy or move leaves no draft behind, and the old file stays as it was.
            std::remove(draft.c_str());
            throw;
        }
    }

    void CopyEntry(zip_int64_t index, const std::string& path) {
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen_index(m_Zip.get(), index, 0),
                                                                       zip_fclose);
        Check(entry != nullptr);
        File file(path, File::Mode::Write);
        std::array<uint8_t, kPieceBytes> piece;
        // A count of 0 is the end of the entry and ends the loop; a negative one is an error,
        // whose text the entry holds, not the archive.
        while (const zip_int64_t count = zip_fread(entry.get(), piece.data(), piece.size())) {
            if (count < 0) FailWith(zip_file_strerror(entry.get()));
            file.Write(std::span(piece).first(count));
        }
        // The content is forced out and the file closed before ReplaceFile moves it, so the final
        // name does not come to stand for a half-written file.
        file.Sync();
        file.Close();
    }

    // Reads the archive's own last error, so it suits only calls that report through the archive.
    void Check(bool hasSucceeded) const {
        if (!hasSucceeded) FailWith(zip_strerror(m_Zip.get()));
    }
    [[noreturn]] void FailWith(std::string_view reason) const { Fail("{}: {}", m_Name, reason); }

    std::string m_Name;
    // Discarding drops changes that were not written, so an exception halfway through packing
    // writes no archive.
    std::unique_ptr<zip_t, decltype(&zip_discard)> m_Zip{nullptr, zip_discard};
};

} // namespace

void ZipHelper::UnZip(const std::string& zipedFile, const std::string& strDirectory, const std::string& password,
                      bool overWrite) {
    Zip(zipedFile, ZIP_RDONLY).Extract(strDirectory, password, overWrite);
}

void ZipHelper::UnZipBytes(ByteView zipedContent, const std::string& strDirectory, const std::string& password,
                           bool overWrite) {
    Zip(zipedContent).Extract(strDirectory, password, overWrite);
}

void ZipHelper::ZipFile(const std::string& fileToZip, const std::string& filePathInZip, const std::string& zipedFile,
                        int compressionLevel) {
    // Both arguments are tested before the archive is opened, so a bad call leaves an existing one
    // alone.
    if (!Files::Exists(fileToZip)) Fail("file not exist: {}", fileToZip);
    if (compressionLevel < 0 || compressionLevel > kHighestLevel) Fail("{} is no compression level", compressionLevel);
    Zip(zipedFile, ZIP_CREATE | ZIP_TRUNCATE).AddAndClose(fileToZip, filePathInZip, compressionLevel);
}

void ZipHelper::ZipFile(const std::string& fileToZip, const std::string& zipedFile) {
    ZipFile(fileToZip, Paths::Name(fileToZip), zipedFile, kDefaultLevel);
}
