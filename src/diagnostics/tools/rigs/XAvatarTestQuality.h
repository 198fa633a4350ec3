#pragma once

#include "engine/scene/Behaviour.h"

namespace BigWorld {
class XAvatar;
}

/// A test rig on a world character's object, worked with keys: U sets the normal skin quality and I the low one (U
/// wins in the same frame), O switches the bone effects of `bodyType`'s parts, K switches the body's animation set
/// between "zuijiu" and the plain one.
class XAvatarTestQuality : public Engine::Behaviour {
public:
    /// Kept for the test scenes; the keys do not use them.
    STORED std::vector<std::string> bodys;
    STORED std::vector<std::string> hairs;
    Ref<BigWorld::XAvatar> xavatar;
    int bodyIdx = 0;
    int hairidx = 0;
    STORED bool effectVisible = true;
    /// -1 for every part.
    STORED int bodyType = -1;
    STORED bool isexName = false;

private:
    void OnStart() override;
    void OnUpdate() override;
};
