#pragma once

#include "engine/scene/Behaviour.h"

/// Moves or turns the local player's script entity once, when it starts.
class XSCallEntityFunc : public Engine::Behaviour {
public:
    enum class EntiyFun { SetPositionToServer, SetRotationV };

    STORED EntiyFun func = EntiyFun::SetPositionToServer;
    /// Decimal numbers; one that is not a number counts as 0.
    STORED std::vector<std::string> args;

private:
    void OnStart() override;
    void Call();
};
