#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Json.h"
#include "engine/scene/Routine.h"

/// The two requests to the voice server. They go on across scene loads. One that fails is logged and calls nothing
/// back.
class VoicePhpManager {
public:
    /// Never called with an empty reply.
    using TextResponse = Engine::Callback<void(std::string reply)>;
    /// None for an empty reply.
    using BytesResponse = Engine::Callback<void(std::optional<Engine::Bytes> data)>;

    /// Both throw while the configuration names no server.
    static std::string url_voice();
    static std::string url_voice_download();

    /// With a signed query, or with a JSON object from which one is made.
    static void SendVoice(const std::string& paramStr, TextResponse response, Engine::Bytes bytes);
    HOST_ONLY static void SendVoice(const Engine::Json& param, TextResponse response, Engine::Bytes bytes);
    /// Aborts the download before it.
    static void DownLoadVoice(const std::string& paramStr, BytesResponse response);
    HOST_ONLY static void DownLoadVoice(const Engine::Json& param, BytesResponse response);

    static Engine::Routine PostVoice(std::string param, TextResponse response, Engine::Bytes bytes);
    static Engine::Routine DownVoice(std::string param, BytesResponse response);
};
