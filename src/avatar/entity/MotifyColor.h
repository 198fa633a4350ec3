#pragma once

#include "avatar/entity/XMaterialComponent.h"

/// Dyes the body and the hair of a character, through the material components that its owner has entered under the
/// part types 1 and 2.
class MotifyColor : public Engine::Behaviour {
public:
    /// Each is 0xAARRGGBB. The first three are the dyes 0, 1 and 2, in this order.
    struct AvatarColor {
        uint32_t clothesColor = 0;
        uint32_t baldricColor = 0;
        uint32_t metalColor = 0;
        uint32_t hairColor = 0;
    };
    using ComponentMap = Engine::Map<int, Ref<XMaterialComponent>>;

    /// The story directors of the character: the avatar-change showcase's and the simple one. They lie above this
    /// folder, so they are held as components; scripts read them as what they are. Nothing here uses them.
    STORED Ref<Engine::Component> StoryAvatar;
    STORED Ref<Engine::Component> StorySimpleAvatar;
    STORED std::string mode = "player";
    /// Stands for the character whose components are entered.
    STORED int mCode = 0;

    AvatarColor avatarColor() const { return m_avatarColor; }
    void set_avatarColor(const AvatarColor& color);
    void ChangeAllColor();

    Ref<ComponentMap> materialComponentDictionary() const { return m_Components; }
    Ref<XMaterialComponent> GetMatComponent(int idx) const;
    /// Empties the map unless `code` is the present one.
    void ClearMaterialComponentDictionary(int code);

private:
    void Dye(XMaterialComponent& materials) const;

    STORED AvatarColor m_avatarColor;
    Ref<ComponentMap> m_Components = New<ComponentMap>();
};
