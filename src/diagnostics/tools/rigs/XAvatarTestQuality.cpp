/*
 * Polls four keys each frame and passes the choices to the XAvatar found on the same object at
 * start. The two flags remember the last choice between presses.
 */
#include "diagnostics/tools/rigs/XAvatarTestQuality.h"

#include "avatar/world/AvatarQuality.h"
#include "avatar/world/XAvatar.h"
#include "avatar/world/XAvatarPart.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"

using namespace Engine;
using namespace BigWorld;

void XAvatarTestQuality::OnStart() {
    xavatar = GetComponent<XAvatar>();
}

void XAvatarTestQuality::OnUpdate() {
    if (Input::GetKeyUp(KeyCode::U))
        xavatar->quality->set_skinQuality(XAvatar::SkinQuality::Normal);
    else if (Input::GetKeyUp(KeyCode::I))
        xavatar->quality->set_skinQuality(XAvatar::SkinQuality::Low);
    if (Input::GetKeyDown(KeyCode::O)) {
        // Flipped before use, so from the default true the first press hides the effects.
        effectVisible = !effectVisible;
        Log::Info(std::string("---->") + (effectVisible ? "True" : "False"));
        xavatar->SetPartEffectVisible(bodyType, effectVisible);
    }
    if (Input::GetKeyDown(KeyCode::K)) {
        isexName = !isexName;
        xavatar->GetPart(XAvatar::bodyType)->set_animationExName(isexName ? "zuijiu" : "");
    }
}
