/*
 * Fades an interface avatar from its old skin to its new one by drawing two renderers at once. A
 * call with copyOnly, made while the old skin is still on, stores that look on a hidden copy
 * beside the renderer; a plain call after the change shows the copy and sets up both sides. The
 * materials get a start and an end time, so nothing here has to run in each frame.
 */
#include "avatar/world/SkinCrossFade.h"

#include "avatar/world/SkinLook.h"
#include "avatar/world/XAvatar.h"
#include "avatar/world/XAvatarPart.h"
#include "core/EngineExtension.h"
#include "engine/render/RenderState.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Time.h"

using namespace Engine;

namespace BigWorld {
namespace {

/// What differs between the new skin and the old.
struct FadeSide {
    float seconds;
    /// How far the seam climbs; its sign says which side of the seam is drawn.
    float travel;
    // Serves as both offset factor and offset units. The opposite signs keep two nearly coinciding
    // skins apart in depth.
    float depthOffset;
    // The lower queue draws first, so the old skin at 2998 comes before the new one at 2999.
    int queue;
    Vector4 wave;
};

constexpr FadeSide kFadingIn{0.54f, 4, 1, 2999, {3.5f, 0.03f, 0, 0.3f}};
constexpr FadeSide kFadingOut{0.55f, -4, -1, 2998, {3.5f, 0.02f, 0, 0}};

} // namespace

// Prefers the renderer that the part already knows and otherwise takes or adds one on the child.
// Null for another name, which makes Material_ModelFadeIn give up.
Ref<SkinnedMeshRenderer> SkinCrossFade::RendererOf(Transform& child) const {
    Ref<SkinnedMeshRenderer> known;
    if (child.name() == "skin_body")
        known = m_Part.bodySkinnedMeshRenderer();
    else if (child.name() == "skin_hair")
        known = m_Part.hairSkinnedMeshRenderer();
    else if (child.name() == "skin_face")
        known = m_Part.faceSkinnedMeshRenderer();
    else
        return nullptr;
    return known ? known : child.GetOrAddComponent<SkinnedMeshRenderer>();
}

Ref<SkinnedMeshRenderer> SkinCrossFade::Material_ModelFadeIn(const std::string& rendererName, bool copyOnly,
                                                             bool clear) {
    const Ref<Transform> model = m_Part.transform();
    if (!model || m_Part.xavatar()->avatarType != XAvatar::AvatarType::UI) return nullptr;
    const Ref<Transform> child = model->Find(rendererName);
    const Ref<SkinnedMeshRenderer> renderer = child ? RendererOf(*child) : nullptr;
    if (!renderer) return nullptr;

    const std::string copyName = rendererName + "_forFadeOut";
    Ref<Transform> copy = model->Find(copyName);
    if (clear) {
        // With no mesh remembered, the next plain call for a renderer that has a mesh is free to
        // fade.
        lastBodySharedMesh = nullptr;
        // At once: the model may leave its pool again within this frame.
        if (copy) copy->sceneObject()->DestroyImmediate();
        return nullptr;
    }
    if (!copy) {
        // Cloned from the child as it is now, so without an earlier copyOnly call it is the
        // present skin that fades out. The new name is what lets later calls find this copy again.
        copy = Instantiate(child);
        EngineExtension::SetParentOEx(copy, child->parent());
        copy->set_name(copyName);
    }

    const auto copyRenderer = copy->GetOrAddComponent<SkinnedMeshRenderer>();
    if (copyOnly) {
        SkinLook::Of(*renderer).PutOn(*copyRenderer);
        copy->sceneObject()->set_layer(child->sceneObject()->layer());
        // When the mesh is the remembered one, the copy stays as it was and its renderer is still
        // returned.
        EngineExtension::SetActive(copy, false);
    } else if (lastBodySharedMesh != renderer->sharedMesh) {
        EngineExtension::SetActive(copy, true);
        Material_SetupModelFade(copyRenderer, false);
        Material_SetupModelFade(renderer, true);
    }
    return copyRenderer;
}

void SkinCrossFade::Material_SetupModelFade(const Ref<SkinnedMeshRenderer>& renderer, bool fadeIn) {
    const FadeSide& side = fadeIn ? kFadingIn : kFadingOut;
    for (const Ref<Material>& material : renderer->materials()) {
        if (!material) continue;
        material->EnableKeyword("_USE_CHARACTER_EFFECT");
        material->SetFloat("_OffsetFactor", side.depthOffset);
        material->SetFloat("_OffsetUnit", side.depthOffset);
        material->SetInt("_SrcBlend", int(BlendFactor::SrcAlpha));
        material->SetInt("_DstBlend", int(BlendFactor::OneMinusSrcAlpha));
        material->set_renderQueue(side.queue);
    }

    const float now = Time::realtimeSinceStartup();
    const float seamStart = renderer->transform()->position().y - 1;
    // The new skin uses the part's Body block, so a later refresh of the blocks hands out the fade
    // values again. The copy gets a block of its own, which keeps its values out of the part's.
    const auto block = fadeIn ? m_Part.materials.BlockOf(RendererSlot::Body) : New<MaterialPropertyBlock>();
    // Loads the renderer's present values first, so that setting the block below adds the fade
    // without losing them.
    renderer->GetPropertyBlock(block);
    // At time 10 with the object at height 2, a fade-in gets (10, 10.54, 4, 1) and a fade-out (10,
    // 10.55, -4, 1).
    block->SetVector("_ModelFadeParam", Vector4(now, now + side.seconds, side.travel, seamStart));
    block->SetVector("_ModelFadeWaveParam", side.wave);
    renderer->SetPropertyBlock(block);
}

} // namespace BigWorld
