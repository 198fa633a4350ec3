#pragma once

#include "avatar/world/SkinLook.h"
#include "avatar/world/XAvatarPart.h"
#include "core/DictionaryExt.h"

namespace BigWorld {

/// The body of a world avatar: a part with six skin slots. A skin is a template that is never copied: a child of the
/// body model takes its mesh and materials and binds them to the model's bones by name. New skins appear together, when
/// the part is complete.
class XAvatarBodyPart : public XAvatarPart {
public:
    enum class BodyPartSkinType { Body, Hair, Face, Hand, Leg, Armor };

    class PartInfo : public Engine::Counted {
    public:
        Name m_AssetName;
        Name curAssetName;
        /// The applied template, with one reference of the asset system.
        Ref<Engine::SceneObject> rawObject;
        /// The slot's child of the model.
        std::string renderName;
        BodyPartSkinType stype = BodyPartSkinType::Body;
    };

    using SkinTable = DictionaryExt<BodyPartSkinType, Ref<PartInfo>>;

    XAvatarBodyPart(const Ref<XAvatar>& xavatar, int partType);

    /// The slots take these when the part is made; later changes do not reach them.
    std::vector<std::string> renderName{"skin_body", "skin_hair", "skin_face", "skin_hand", "skin_leg", "skin_armor"};
    Ref<SkinTable> skinPartInofs() const { return m_SkinTable; }

    /// A name queues the part; an empty one takes the skin off at once.
    const Name& bodyAssetName() const { return SlotOf(BodyPartSkinType::Body).info->m_AssetName; }
    void set_bodyAssetName(const Name& name) { SetSkinName(BodyPartSkinType::Body, name); }
    const Name& hairAssetName() const { return SlotOf(BodyPartSkinType::Hair).info->m_AssetName; }
    void set_hairAssetName(const Name& name) { SetSkinName(BodyPartSkinType::Hair, name); }
    const Name& faceAssetName() const { return SlotOf(BodyPartSkinType::Face).info->m_AssetName; }
    void set_faceAssetName(const Name& name) { SetSkinName(BodyPartSkinType::Face, name); }
    const Name& handAssetName() const { return SlotOf(BodyPartSkinType::Hand).info->m_AssetName; }
    void set_handAssetName(const Name& name) { SetSkinName(BodyPartSkinType::Hand, name); }
    const Name& legAssetName() const { return SlotOf(BodyPartSkinType::Leg).info->m_AssetName; }
    void set_legAssetName(const Name& name) { SetSkinName(BodyPartSkinType::Leg, name); }
    const Name& armorAssetName() const { return SlotOf(BodyPartSkinType::Armor).info->m_AssetName; }
    void set_armorAssetName(const Name& name) { SetSkinName(BodyPartSkinType::Armor, name); }

    /// Takes the skin off: its child looks as in the model's template again. The Body skin takes the bone effect along.
    void ClearSkinByType(BodyPartSkinType type);
    /// Shows or hides the slots' children, except that those whose skin failed stay hidden.
    void SkinVisible(bool show);

    Engine::Routine LoadAsset() override;
    bool IsLoadComplete() const override;
    /// With a Body skin, hiding hides the skins and leaves the skeleton running.
    void OnVisible() override;
    void Clear() override;

private:
    struct Slot {
        Ref<PartInfo> info;
        RendererSlot id = RendererSlot::Body;
        /// What the child wore when the model was installed.
        SkinLook modelLook;
        bool failed = false;
    };

    void OnSkeletonComplete() override;
    void OnModelRelease() override;
    void FinishPass() override;

    const Slot& SlotOf(BodyPartSkinType type) const { return m_Slots[Engine::CheckedIndex(int(type), m_Slots.size())]; }
    Slot& SlotOf(BodyPartSkinType type) { return m_Slots[Engine::CheckedIndex(int(type), m_Slots.size())]; }
    void SetSkinName(BodyPartSkinType type, const Name& name);
    Ref<SkinnedMeshRenderer> ChildRenderer(const Slot& slot) const;

    void ChooseSkinVariant(Slot& slot);
    Engine::Routine LoadSkinMesh(BodyPartSkinType type, Name name);
    void InitSkinRendererInfo(Slot& slot);
    Ref<Engine::Transform> FindOrAddChild(const std::string& name);
    SkinLook BindToModel(Engine::SceneObject& skin, const SkinnedMeshRenderer& source,
                         const SkinnedMeshRenderer& target) const;
    void ShowSkinsIfComplete();

    void RetireSkin(Slot& slot);
    void ForgetSkin(Slot& slot);
    void RestoreChild(Slot& slot);

    std::array<Slot, kRendererSlots.size()> m_Slots;
    Ref<SkinTable> m_SkinTable = New<SkinTable>();
    /// Set once a skin has been applied.
    bool m_SkinVisible = false;
    bool m_SkinsAwaitShowing = false;
};

} // namespace BigWorld
