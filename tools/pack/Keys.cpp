#include "tools/pack/Keys.h"

#include "engine/base/Encoding.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"

namespace Pack {

using namespace Engine;

namespace {

constexpr size_t kSaltCharacters = 16;
constexpr size_t kAesKeyCharacters = 32;

std::string RandomText(size_t characters) {
    return Base64::Encode(SecureRandomBytes(characters)).substr(0, characters);
}

Bytes NewSecrets() {
    const Json secrets = Json::Object{{"salt", RandomText(kSaltCharacters)},
                                      {"aesKey", RandomText(kAesKeyCharacters)},
                                      {"crashReportIds", Json::Array()}};
    return ToBytes(secrets.Dump(4) + "\n");
}

void WritePrivately(const std::string& path, ByteView bytes) {
    using std::filesystem::perms;
    const std::string unfinished = path + ".new";
    File file(unfinished, File::Mode::Write);
    std::filesystem::permissions(unfinished, perms::owner_read | perms::owner_write);
    file.Write(bytes);
    file.Close();
    Files::Move(unfinished, path);
}

SigningKeys ReadSigningKeys(const std::string& path) {
    const Bytes privateKey = Files::ReadBytes(path);
    try {
        return SigningKeys::FromPrivateKey(privateKey);
    } catch (const Error& failure) {
        Fail("{}: {}", path, failure.what());
    }
}

} // namespace

Keys Keys::Read(const std::string& folder) {
    const std::string keyPath = Paths::Join(folder, kPrivateKeyFile), secretsPath = Paths::Join(folder, kSecretsFile);
    if (!Files::Exists(keyPath)) Fail("{} is missing; `rudar-pack keygen {}` makes it", keyPath, folder);
    Keys keys{ReadSigningKeys(keyPath), Files::ReadText(secretsPath), std::nullopt};
    if (!Json::TryParse(keys.secrets)) Fail("{} is not JSON", secretsPath);
    const std::string developerPath = Paths::Join(folder, kDeveloperPublicKeyFile);
    if (Files::Exists(developerPath)) keys.developerPublicKey = Files::ReadBytes(developerPath);
    return keys;
}

void GenerateKeys(const std::string& folder) {
    Files::CreateFolder(folder);
    const std::string keyPath = Paths::Join(folder, Keys::kPrivateKeyFile);
    const std::string secretsPath = Paths::Join(folder, Keys::kSecretsFile);
    const std::string developerPath = Paths::Join(folder, Keys::kDeveloperPrivateKeyFile);
    if (!Files::Exists(keyPath)) WritePrivately(keyPath, SigningKeys::Generate().privateKey);
    if (!Files::Exists(secretsPath)) WritePrivately(secretsPath, NewSecrets());
    if (!Files::Exists(developerPath)) WritePrivately(developerPath, SigningKeys::Generate().privateKey);
    Files::WriteBytes(Paths::Join(folder, Keys::kPublicKeyFile), ReadSigningKeys(keyPath).publicKey);
    Files::WriteBytes(Paths::Join(folder, Keys::kDeveloperPublicKeyFile), ReadSigningKeys(developerPath).publicKey);
}

void SignWithDeveloperKey(const std::string& folder, const std::string& contentPath, const std::string& file) {
    const std::string keyPath = Paths::Join(folder, Keys::kDeveloperPrivateKeyFile);
    if (!Files::Exists(keyPath)) Fail("{} is missing; `rudar-pack keygen {}` makes it", keyPath, folder);
    const SigningKeys keys = ReadSigningKeys(keyPath);
    Files::WriteBytes(file + ".sig", Signature::Sign(keys.privateKey, contentPath, Files::ReadBytes(file)));
}

} // namespace Pack
