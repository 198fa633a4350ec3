#pragma once

#include "core/AssetDefine.h"
#include "engine/base/Bytes.h"
#include "engine/base/Markers.h"

#include <optional>
#include <string>

/// The authenticity check of all downloaded code, against "publisher.pub" in the packaged data folder. A content path
/// is relative to the content root, as in the file list. A missing key or signature is a failed check.
class HOST_ONLY SignedCode {
public:
    /// The signature of a file lies beside it, under its name plus this.
    static constexpr const char* kSignatureExtension = AssetManagement::AssetDefine::kSignatureExtension;

    static bool Verify(const std::string& contentPath, Engine::ByteView bytes, Engine::ByteView signature);
    /// The same check against the developer key, "developer.pub" beside the publisher's, for the code that a
    /// developer's machine hands a running client. Without the key nothing passes, and nothing is logged.
    static bool VerifyDeveloper(const std::string& contentPath, Engine::ByteView bytes, Engine::ByteView signature);

    /// The bytes of that file of the download folder, if the publisher signed them for this path. Use these bytes and
    /// never the file again, which anyone may have replaced since. A file that is there but fails is logged.
    static std::optional<Engine::Bytes> ReadDownloaded(const std::string& contentPath);
    /// Whether ReadDownloaded has refused that file in this run: the update may have removed it since.
    static bool WasRefused(const std::string& contentPath);
};
