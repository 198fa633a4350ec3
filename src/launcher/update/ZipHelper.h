#pragma once

#include "engine/base/Bytes.h"

#include <string>

/// Unpacks and packs standard zip archives. Every failure throws; the files that were complete by then stay.
class ZipHelper {
public:
    /// An empty folder is the current one, and an empty password none. An entry that would leave the folder fails
    /// before anything is made for it. A file is replaced in one step, so it may be in use.
    static void UnZip(const std::string& zipedFile, const std::string& strDirectory, const std::string& password,
                      bool overWrite);
    static void UnZipBytes(Engine::ByteView zipedContent, const std::string& strDirectory, const std::string& password,
                           bool overWrite);

    /// Writes a new archive of one file, at a level from 0 to 9.
    static void ZipFile(const std::string& fileToZip, const std::string& filePathInZip, const std::string& zipedFile,
                        int compressionLevel);
    /// Under the file's own name, at level 5.
    static void ZipFile(const std::string& fileToZip, const std::string& zipedFile);
};
