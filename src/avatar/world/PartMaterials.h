#pragma once

#include "engine/base/Color.h"
#include "engine/base/List.h"

#include <array>

namespace Engine {
class Material;
class MaterialPropertyBlock;
class Renderer;
class SkinnedMeshRenderer;
} // namespace Engine

namespace BigWorld {

class XAvatarPart;
class XAvatarPartMaterialAnimation;

/// The renderers of a part. Every part has a main one, Body; only the body part has the others, one for each skin.
enum class RendererSlot { Body, Hair, Face, Hand, Leg, Armor };
inline constexpr std::array kRendererSlots{RendererSlot::Body, RendererSlot::Hair, RendererSlot::Face,
                                           RendererSlot::Hand, RendererSlot::Leg,  RendererSlot::Armor};

/// The materials of a world avatar's part: a property block for each renderer slot, made on first use and outliving the
/// models, and the way to the material animation of the model that is held.
class PartMaterials {
public:
    using Block = Engine::MaterialPropertyBlock;
    using Color = Engine::Color;
    using MaterialList = Engine::List<Ref<Engine::Material>>;

    HOST_ONLY explicit PartMaterials(XAvatarPart& part) : m_Part(part) {}
    PartMaterials(const PartMaterials&) = delete;

    HOST_ONLY const Ref<Block>& BlockOf(RendererSlot slot);
    PROPERTY Ref<Block> bodyMaterialPropertyBlock() { return BlockOf(RendererSlot::Body); }
    PROPERTY Ref<Block> hairMaterialPropertyBlock() { return BlockOf(RendererSlot::Hair); }
    PROPERTY Ref<Block> faceMaterialPropertyBlock() { return BlockOf(RendererSlot::Face); }
    PROPERTY Ref<Block> handMaterialPropertyBlock() { return BlockOf(RendererSlot::Hand); }
    PROPERTY Ref<Block> legMaterialPropertyBlock() { return BlockOf(RendererSlot::Leg); }
    PROPERTY Ref<Block> armorMaterialPropertyBlock() { return BlockOf(RendererSlot::Armor); }

    /// Hands the blocks to their renderers; what is written to a block shows only after this.
    void Material_RefreshMaterialPropertyBlock();
    void Material_ClearMaterialPropertyBlock();
    HOST_ONLY void ClearBlock(RendererSlot slot);

    /// The renderer's own copies of its materials; none without a renderer.
    HOST_ONLY std::vector<Ref<Engine::Material>> MaterialsOf(RendererSlot slot);
    /// These append such copies to the list.
    void GetRendererMaterials(const Ref<Engine::Renderer>& renderer, const Ref<MaterialList>& list);
    void GetBodyMaterials(const Ref<MaterialList>& list) { Append(RendererSlot::Body, list); }
    void GetHairMaterials(const Ref<MaterialList>& list) { Append(RendererSlot::Hair, list); }
    void GetFaceMaterials(const Ref<MaterialList>& list) { Append(RendererSlot::Face, list); }
    void GetHandMaterials(const Ref<MaterialList>& list) { Append(RendererSlot::Hand, list); }
    void GetLegMaterials(const Ref<MaterialList>& list) { Append(RendererSlot::Leg, list); }
    void GetArmorMaterials(const Ref<MaterialList>& list) { Append(RendererSlot::Armor, list); }

    /// Added to the model on first use; none without a model.
    PROPERTY Ref<XAvatarPartMaterialAnimation> materialAnimation();
    /// Without a model these do nothing, except that a fade-in marks the part as visible.
    void Material_FadeAnimation(float value, float time, float delay = 0, bool removePart = false);
    void Material_DissolveAnimation(float value, float time, float delay = 0);
    void Material_FrozenAnimation(bool sign);
    void Material_ParalysisAnimation(bool sign);
    void Material_InvisibleAnimation(bool sign);
    void Material_ShiningAnimation(bool sign, Color ShiningColor, float ShiningStrength, Color UpShiningColor,
                                   float ShiningUpIntensity);

    /// Takes the animated looks off a renderer that is about to get other materials.
    HOST_ONLY void ReleaseRenderer(const Ref<Engine::SkinnedMeshRenderer>& renderer);
    /// Takes them off the whole model, and empties the Body, Hair and Face blocks.
    HOST_ONLY void Material_OnClear();

private:
    void Append(RendererSlot slot, const Ref<MaterialList>& list);

    XAvatarPart& m_Part;
    std::array<Ref<Block>, kRendererSlots.size()> m_Blocks;
    Ref<XAvatarPartMaterialAnimation> m_Animation;
};

} // namespace BigWorld
