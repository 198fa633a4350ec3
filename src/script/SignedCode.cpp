/*
 * Reads code files from the download folder and lets through those whose signature matches a key
 * in the packaged data folder. ReadDownloaded loads a file and its signature, passes both to
 * Verify and records the content path of a failure, which WasRefused looks up. A read that throws
 * becomes an empty result, and that fails the check.
 */
#include "script/SignedCode.h"

#include "core/AssetDefine.h"
#include "core/XLogger.h"
#include "engine/base/Crypto.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/scene/Frame.h"

#include <set>

using namespace Engine;
using AssetManagement::AssetDefine;

namespace {

constexpr const char* kPublicKeyFile = "publisher.pub";
constexpr const char* kDeveloperKeyFile = "developer.pub";

GameStatic<std::set<std::string>> s_Refused;

std::optional<Bytes> TryRead(const std::string& path) {
    try {
        return Files::ReadBytes(path);
    } catch (const Error& failure) {
        XLogger::WARNING(failure.what());
        return std::nullopt;
    }
}

} // namespace

bool SignedCode::Verify(const std::string& contentPath, ByteView bytes, ByteView signature) {
    const std::optional<Bytes> key = TryRead(Paths::Join(AssetDefine::streamingAssetsPath(), kPublicKeyFile));
    return key && Signature::Verify(*key, contentPath, bytes, signature);
}

bool SignedCode::VerifyDeveloper(const std::string& contentPath, ByteView bytes, ByteView signature) {
    const std::string keyPath = Paths::Join(AssetDefine::streamingAssetsPath(), kDeveloperKeyFile);
    // Tested first because TryRead would log a warning for the missing file.
    if (!Files::Exists(keyPath)) return false;
    const std::optional<Bytes> key = TryRead(keyPath);
    return key && Signature::Verify(*key, contentPath, bytes, signature);
}

std::optional<Bytes> SignedCode::ReadDownloaded(const std::string& contentPath) {
    const std::string path = AssetDefine::ExternalSDCardsPath() + contentPath;
    // An absent file is no refusal, so it returns before the warning and the record.
    if (!Files::Exists(path)) return std::nullopt;
    std::optional<Bytes> bytes = TryRead(path);
    const std::optional<Bytes> signature = TryRead(path + kSignatureExtension);
    // The content path takes part in the check, so signed bytes placed under another path fail.
    if (bytes && signature && Verify(contentPath, *bytes, *signature)) return bytes;
    XLogger::WARNING_Format("{0} is not signed by the publisher and is ignored", path);
    s_Refused->insert(contentPath);
    return std::nullopt;
}

bool SignedCode::WasRefused(const std::string& contentPath) {
    return s_Refused.IfMade() && s_Refused->contains(contentPath);
}
