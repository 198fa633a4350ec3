#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Behaviour.h"

namespace Engine {
class Material;
class Renderer;
} // namespace Engine

namespace BigWorld {

class XAvatarPart;

/// Puts the materials of a part's model into the state that a look needs, and back when its time is over; the shaders
/// do the animating. It lives on the model's root. Each operation first undoes a fade or dissolve that is in force.
class XAvatarPartMaterialAnimation : public Engine::Behaviour {
public:
    enum class AnimType { Node, Fade, Dissolve, Frozen, Paralysis };

    WeakRef<XAvatarPart> part;

    /// Blends for `delay + time` game seconds. A value above 0 shows the part at once; any other hides it at the end,
    /// or with `removePart` unloads it.
    void Fade(float value, float time, float delay = 0, bool removePart = false);
    /// Draws the main renderer with "DissolveEffect" for that long, and then hides the part unless `value` is negative.
    void Dissolve(float value, float time, float delay = 0);
    void Frozen(bool sign);
    void Paralysis(bool sign);
    void Shining(bool sign, Engine::Color ShiningColor, float ShiningStrength, Engine::Color UpShiningColor,
                 float ShiningUpIntensity);
    /// Draws body, face and hair with "InvisibleEffect".
    void Invisible(bool sign);

    /// Records the materials of those renderers of the part that are not on record yet.
    void InitMaterialInfo(bool isHair = true, bool isFace = true);
    /// Undoes the fade or dissolve in force.
    void ResetMaterial();
    /// Takes every look off the renderer and drops its record.
    HOST_ONLY void ReleaseRenderer(const Ref<Engine::Renderer>& renderer);
    /// The same for all renderers; also stops the routines and forgets the part.
    void Clear();

private:
    /// One of a renderer's own materials, with the state that a fade has saved.
    struct MaterialInfo {
        Ref<Engine::Material> material;
        int queue = 0;
        float srcBlend = 0;
        float dstBlend = 0;
        bool isAlphaTest = false;

        void BeginBlending();
        void EndBlending() const;
    };

    struct RendererInfo {
        Ref<Engine::Renderer> renderer;
        std::vector<MaterialInfo> materials;

        void PutMaterialsBack() const;
    };

    Engine::Routine FadeRoutine(float value, float time, float delay, bool removePart);
    Engine::Routine DissolveRoutine(float value, float time, float delay);
    void Record(const Ref<Engine::Renderer>& renderer);
    void Restore(const RendererInfo& record) const;
    void SwitchLook(const char* property, bool sign);
    std::vector<Ref<Engine::Material>> RecordedMaterials() const;

    AnimType m_AnimType = AnimType::Node;
    std::vector<RendererInfo> m_Records;
    Ref<Engine::Renderer> m_Dissolving;
};

} // namespace BigWorld
