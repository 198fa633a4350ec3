#pragma once

#include "engine/base/Crypto.h"

#include <optional>
#include <string>

namespace Pack {

/// What a publisher keeps out of the content folder.
struct Keys {
    static constexpr const char* kPrivateKeyFile = "publisher.key";
    static constexpr const char* kPublicKeyFile = "publisher.pub";
    static constexpr const char* kSecretsFile = "secrets.json";
    /// The key of the code that a developer's machine hands a running client's debug page.
    static constexpr const char* kDeveloperPrivateKeyFile = "developer.key";
    static constexpr const char* kDeveloperPublicKeyFile = "developer.pub";

    static Keys Read(const std::string& folder);

    Engine::SigningKeys signing;
    /// The text of the secrets file.
    std::string secrets;
    /// The public developer key; none in a folder from before developer keys, which keygen completes.
    std::optional<Engine::Bytes> developerPublicKey;
};

/// Writes a key pair and a secrets file with a random salt and AES key. What is there already is kept, because clients
/// that are out trust it.
void GenerateKeys(const std::string& folder);

/// Signs the file with the developer key of the folder, for the content path `contentPath`, into the file's name plus
/// ".sig".
void SignWithDeveloperKey(const std::string& folder, const std::string& contentPath, const std::string& file);

} // namespace Pack
