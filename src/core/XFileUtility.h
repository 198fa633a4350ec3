#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Ref.h"

#include <string>

namespace Engine {
class Archive;
class Sprite;
} // namespace Engine

/// Reads of small packaged files, which hold up the frame until they are done, and whole-file writes. An address is a
/// path or a URL. A read that fails says why in `error`, which is empty otherwise.
class XFileUtility {
public:
    static bool ExistResource(const std::string& address);
    static std::string ReadStreamingFile(const std::string& address, OUT std::string& error);
    /// A sprite over the whole picture, with its pivot at the lower left.
    static Ref<Engine::Sprite> ReadStreamingImg(const std::string& address, OUT std::string& error);
    /// Bytes that are no archive give none and no error here; the engine logs why.
    static Ref<Engine::Archive> ReadStreamingAssetBundle(const std::string& address, OUT std::string& error);

    /// By name, in the packaged data folder.
    static Ref<Engine::Sprite> ReadStreamingImgEx(const std::string& fileName, OUT std::string& error);
    static Ref<Engine::Archive> ReadStreamingAssetBundleEx(const std::string& fileName, OUT std::string& error);
    /// By name, in the download folder.
    static Ref<Engine::Archive> ReadPersistentAssetBundle(const std::string& fileName, OUT std::string& error);

    /// Both create missing folders and replace the whole file; a failure throws and leaves the old file.
    static void WriteText(const std::string& path, std::string_view text);
    static void WriteBytes(const std::string& path, Engine::ByteView bytes);
    static std::string FileMd5(const std::string& path);
};
