#pragma once

#include "engine/scene/Behaviour.h"

namespace BigWorld {
class XAvatar;
}

/// A test rig that assembles a world character from parts under its own object, with four buttons of the
/// immediate-mode layer: change the body model, show the character, set the skeleton and body skins, change the head.
class XAvatarTest : public Engine::Behaviour {
public:
    STORED std::vector<std::string> bodys{"n_bh_tpose.prefab", "n_blxr_tpose.prefab", "n_ce_tpose.prefab",
                                          "m_1jzq_tpose.prefab"};
    STORED std::vector<std::string> hairs{"z_zs_tou_skin.prefab", "z_qs_yysz_tou_skin.prefab",
                                          "z_qs_wlsz_tou_skin.prefab"};
    Ref<BigWorld::XAvatar> xavatar;
    /// The next entries of the lists.
    int bodyIdx = 0;
    int hairidx = 0;

private:
    void OnStart() override;
    void OnImmediateGui() override;
};
