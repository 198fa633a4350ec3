#pragma once

#include "engine/base/Event.h"

#include <optional>
#include <string>

/// The question to the web service with which a start learns where its content is: "client/get_version".
class HOST_ONLY VersionLookup {
public:
    using TextCallback = Engine::Callback<void(const std::string& text)>;

    struct Answer {
        bool force = false;
    };

    /// Calls back once, with the reply or with what went wrong.
    static void Request(const TextCallback& onReply, const TextCallback& onError);

    /// Puts the reply's content addresses and platform data in force. A refusal, and a reply that is malformed or whose
    /// address is neither http nor https, is logged and gives none.
    static std::optional<Answer> Accept(const std::string& reply);
};
