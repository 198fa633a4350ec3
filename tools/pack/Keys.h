#pragma once

#include "engine/base/Crypto.h"

#include <string>

namespace Pack {

/// What a publisher keeps out of the content folder.
struct Keys {
    static constexpr const char* kPrivateKeyFile = "publisher.key";
    static constexpr const char* kPublicKeyFile = "publisher.pub";
    static constexpr const char* kSecretsFile = "secrets.json";

    static Keys Read(const std::string& folder);

    Engine::SigningKeys signing;
    /// The text of the secrets file.
    std::string secrets;
};

/// Writes a key pair and a secrets file with a random salt and AES key. What is there already is kept, because clients
/// that are out trust it.
void GenerateKeys(const std::string& folder);

} // namespace Pack
