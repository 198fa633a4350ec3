#pragma once

#include "engine/postprocess/PostProcessResources.h"
#include "engine/postprocess/PostProcessVolume.h"
#include "engine/render/CameraHook.h"

namespace Engine {

class Camera;
class Material;
class Transform;

/// The stack on a camera: takes its place in the camera's chain of image effects, blends the volumes on the layers of
/// `volumeLayer` and runs the effects that come out enabled, the bloom first and then those of PostProcessEffects.
/// Without resources, or without any active effect, the picture passes through.
class PostProcessLayer : public ImageEffect {
public:
    /// The object layers whose volumes count.
    STORED int volumeLayer = 0;
    /// Where local volumes are measured from; the camera's transform when none.
    STORED Ref<Transform> volumeTrigger;
    STORED Ref<PostProcessResources> resources;

    /// Sets the resources and forgets the materials made from earlier ones.
    void Init(const Ref<PostProcessResources>& resources);

    /// The values that the last rendering blended for that class of settings; none before the first.
    Ref<PostProcessEffectSettings> GetBlendedSettings(const Type& type) const;
    /// Blends the volumes now, as a rendering would.
    void UpdateVolumes();

private:
    struct Blended {
        PostProcessEffects::Entry effect;
        Ref<PostProcessEffectSettings> state;
        Ref<PostProcessEffectSettings> defaults;
    };

    void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;
    void PrepareBlending();
    void Blend(const PostProcessProfile& profile, float factor);
    Ref<Material> MaterialFor(const Ref<Shader>& shader);

    std::vector<Blended> m_Blended;
    std::vector<std::pair<Ref<Shader>, Ref<Material>>> m_Materials;
    std::vector<PostProcessVolume*> m_Volumes;
    std::vector<const Blended*> m_Running;
};

} // namespace Engine
