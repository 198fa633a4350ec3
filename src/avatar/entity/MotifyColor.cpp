/*
 * Stores an avatar's colours and pushes them to the material components of its body and hair,
 * looked up afresh at each change; a part without a component is skipped.
 */
#include "avatar/entity/MotifyColor.h"

#include "avatar/entity/XAvatar.h"

void MotifyColor::set_avatarColor(const AvatarColor& color) {
    m_avatarColor = color;
    ChangeAllColor();
}

void MotifyColor::ChangeAllColor() {
    if (const auto body = GetMatComponent(XAvatar::kBodyType)) Dye(*body);
    if (const auto hair = GetMatComponent(XAvatar::kHairType)) {
        hair->UpdateHairColor(m_avatarColor.hairColor);
        Dye(*hair);
    }
}

void MotifyColor::Dye(XMaterialComponent& materials) const {
    materials.UpdateMaterialColor(0, m_avatarColor.clothesColor);
    materials.UpdateMaterialColor(1, m_avatarColor.baldricColor);
    materials.UpdateMaterialColor(2, m_avatarColor.metalColor);
}

Ref<XMaterialComponent> MotifyColor::GetMatComponent(int idx) const {
    const Ref<XMaterialComponent>* component = m_Components->Find(idx);
    return component ? *component : nullptr;
}

void MotifyColor::ClearMaterialComponentDictionary(int code) {
    // The new code is stored either way, but the dictionary is emptied only if it differs from the
    // previous one, so repeating a code keeps the components.
    if (std::exchange(mCode, code) != code) m_Components->Clear();
}
