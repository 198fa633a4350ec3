/*
 * Blends volumes into one set of values per effect, then runs the active effects over the camera's
 * picture. For each picture OnRenderImage calls UpdateVolumes, which resets every state to its
 * defaults and lets Blend apply the profiles in rising priority. The effects then run in the order
 * of `m_Blended`, each reading what the previous one wrote. `m_Running` points into `m_Blended`,
 * so that list must not change while effects are running.
 */
#include "engine/postprocess/PostProcessLayer.h"

#include "engine/postprocess/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Engine {

namespace {

// `made` holds the new object until the returned reference does. The result is null if the class
// is not effect settings.
Ref<PostProcessEffectSettings> MakeSettings(const Type& type) {
    const RefBase made = type.create();
    return Ref<PostProcessEffectSettings>(dynamic_cast<PostProcessEffectSettings*>(made.counted()));
}

} // namespace

void PostProcessLayer::Init(const Ref<PostProcessResources>& resources) {
    this->resources = resources;
    m_Materials.clear();
}

Ref<PostProcessEffectSettings> PostProcessLayer::GetBlendedSettings(const Type& type) const {
    for (const Blended& blended : m_Blended)
        if (blended.effect.settings == &type) return blended.state;
    return nullptr;
}

void PostProcessLayer::PrepareBlending() {
    const std::span<const PostProcessEffects::Entry> registered = PostProcessEffects::all();
    // The extra one is the bloom: with two registered effects the list is complete at three
    // entries, and its states are kept.
    if (m_Blended.size() == registered.size() + 1) return;
    m_Blended.clear();
    m_Blended.push_back({{&Reflect::ClassOf<Bloom>(), &Bloom::Render, &Bloom::IsActive}, nullptr, nullptr});
    for (const PostProcessEffects::Entry& effect : registered) m_Blended.push_back({effect, nullptr, nullptr});
    for (Blended& blended : m_Blended) {
        blended.state = MakeSettings(*blended.effect.settings);
        blended.defaults = MakeSettings(*blended.effect.settings);
        // Without a volume that says otherwise, an effect stays off.
        blended.defaults->enabled()->set_value(false);
        // This has to follow `set_value`, which turns the switch on.
        blended.defaults->enabled()->set_overrideState(false);
    }
    m_Running.reserve(m_Blended.size());
}

void PostProcessLayer::UpdateVolumes() {
    PrepareBlending();
    // Starting from the defaults keeps the previous picture's volumes from leaking into this one.
    for (Blended& blended : m_Blended)
        for (size_t i = 0; i < blended.state->parameterCount(); ++i)
            blended.state->parameter(i)->CopyFrom(*blended.defaults->parameter(i));

    m_Volumes.assign(PostProcessVolume::active().begin(), PostProcessVolume::active().end());
    // Later volumes blend over earlier ones, so the highest priority has the last word; equal
    // priorities go by creation order. From a default of 0, a value of 4 at factor 0.5 gives 2,
    // and then 10 at 0.5 gives 6.
    std::ranges::sort(m_Volumes, [](const PostProcessVolume* a, const PostProcessVolume* b) {
        return a->priority != b->priority ? a->priority < b->priority : a->creationOrder() < b->creationOrder();
    });
    const Vector3 trigger = volumeTrigger ? volumeTrigger->position() : transform()->position();
    for (const PostProcessVolume* volume : m_Volumes) {
        if (!volume->profile || !Layers::Contains(volumeLayer, volume->objectLayer())) continue;
        const float factor = volume->BlendFactor(trigger);
        if (factor > 0) Blend(*volume->profile, factor);
    }
    m_Volumes.clear();
}

void PostProcessLayer::Blend(const PostProcessProfile& profile, float factor) {
    for (const Ref<PostProcessEffectSettings>& settings : profile.settings()) {
        if (!settings) continue;
        const Type* type = Reflect::ExactType(*settings);
        for (Blended& blended : m_Blended) {
            if (blended.effect.settings != type) continue;
            // Parameters are matched by index alone, which holds because both objects are of
            // exactly the same class and declare their fields in the same order.
            for (size_t i = 0; i < settings->parameterCount(); ++i) {
                const PostProcessParameter* from = settings->parameter(i);
                if (!from || !from->overrideState()) continue;
                PostProcessParameter& to = *blended.state->parameter(i);
                to.Interpolate(*from, factor);
                to.set_overrideState(true);
            }
        }
    }
}

void PostProcessLayer::OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    UpdateVolumes();
    m_Running.clear();
    if (resources)
        for (const Blended& blended : m_Blended)
            if (blended.effect.isActive(*blended.state)) m_Running.push_back(&blended);
    if (m_Running.empty()) return Graphics::Blit(source, destination);

    const Ref<Camera> camera = GetComponent<Camera>();
    PostProcessContext context{*camera, resources, source, nullptr,
                               [this](const Ref<Shader>& shader) { return MaterialFor(shader); }};
    // With three effects the picture goes from `source` to a first temporary, to a second, to
    // `destination`. Only the last effect writes to `destination`.
    for (size_t i = 0; i < m_Running.size(); ++i) {
        const bool isLast = i + 1 == m_Running.size();
        context.destination =
            isLast ? destination : RenderTexture::GetTemporary(source->width(), source->height(), 0, source->format());
        m_Running[i]->effect.render(context, *m_Running[i]->state);
        // A temporary is released once the next effect has read it; the original source belongs to
        // the caller.
        if (context.source != source) RenderTexture::ReleaseTemporary(context.source);
        context.source = context.destination;
    }
    m_Running.clear();
}

Ref<Material> PostProcessLayer::MaterialFor(const Ref<Shader>& shader) {
    // A linear search by shader, so repeated requests share one material and the values last set
    // on it.
    for (const auto& [known, material] : m_Materials)
        if (known == shader) return material;
    return m_Materials.emplace_back(shader, New<Material>(shader)).second;
}

} // namespace Engine
