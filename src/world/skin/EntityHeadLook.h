#pragma once

#include "engine/base/Ref.h"

class XAvatarHeadLook;

namespace BigWorld {

class XAvatarPart;

/// Makes an entity's body turn its head towards the local player.
class EntityHeadLook {
public:
    HOST_ONLY EntityHeadLook() = default;
    EntityHeadLook(const EntityHeadLook&) = delete;

    /// Set it before the body loads, which is when the controller is built; later it only switches that on and off.
    bool isUseHeadLook() const { return m_IsUseHeadLook; }
    void set_isUseHeadLook(bool value);
    /// The controller on the body's model. It stays off on one that lacks the neck or the head bone.
    Ref<XAvatarHeadLook> headLookCompelte() const { return m_Controller; }

    HOST_ONLY void HeadLook_InitController(const XAvatarPart& body);
    HOST_ONLY void HeadLook_Clear();
    HOST_ONLY void HeadLook_Release();

private:
    bool m_IsUseHeadLook = false;
    Ref<XAvatarHeadLook> m_Controller;
};

} // namespace BigWorld
