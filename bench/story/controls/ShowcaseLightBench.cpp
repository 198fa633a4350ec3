/*
 * Finds what a showcase's light feed costs per frame against a loop written by hand that writes
 * the same values to the same avatars. Three avatars are built once, and the frame cost with both
 * feeds off is subtracted from each result. HandLight takes its blocks and renderers from the
 * finished avatars, so it has to be made after them. The two feeds write to shared blocks and must
 * not be enabled together while timing.
 */
#include "bench/support/Bench.h"
#include "engine/render/Light.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "story/controls/XStoryAvatarChangeControl.h"

using namespace Engine;

namespace {

constexpr int kAvatars = 3;
constexpr int kParts = 18;
constexpr int kFramesPerRun = 30;
constexpr const char* kSkins[] = {"skin_body", "skin_hair", "skin_face"};

/// An object whose skinned renderer draws with a material of its own, two for a body skin.
Ref<SceneObject> Skinned(const std::string& name, int materials) {
    const Ref<SceneObject> object = SceneObject::Create(name);
    std::vector<Ref<Material>> list;
    // Separate materials keep a keyword set on one part from showing on another.
    for (int i = 0; i < materials; ++i) list.push_back(New<Material>(Material::defaultLit()));
    object->AddComponent<SkinnedMeshRenderer>()->set_sharedMaterials(list);
    return object;
}

/// A part record: the body model has the three skin slots and its raw skins, any other model a renderer of its own.
Ref<AvatarControlBehaviour::AvatarPartInfo> Part(int type) {
    const Ref<AvatarControlBehaviour::AvatarPartInfo> info = New<AvatarControlBehaviour::AvatarPartInfo>();
    info->ptype = type;
    info->attType = -1;
    if (type != XStoryAvatarNew::kBody) {
        info->sklTemplate = SceneObject::Create("model");
        Skinned("mesh", 1)->transform()->SetParent(info->sklTemplate->transform(), false);
        return info;
    }
    info->sklTemplate = SceneObject::Create("body");
    for (const char* slot : kSkins) SceneObject::Create(slot)->transform()->SetParent(info->sklTemplate->transform());
    info->bodyTemplate = Skinned("raw body", 2);
    info->hairTemplate = Skinned("raw hair", 1);
    info->faceTemplate = Skinned("raw face", 1);
    return info;
}

Ref<AvatarControlClip> BuiltClip() {
    const Ref<AvatarControlBehaviour> behaviour = New<AvatarControlBehaviour>();
    for (int type = 0; type < kParts; ++type) behaviour->avatarParts.push_back(Part(type));
    // Runs after all 18 parts are listed, since it builds the avatar from them.
    behaviour->UpdateAvatar();
    const Ref<AvatarControlClip> clip = New<AvatarControlClip>();
    clip->m_control = behaviour;
    return clip;
}

/// A showcase with three built avatars and its scene light.
Ref<XStoryAvatarChangeControl> MakeShowcase() {
    const Ref<SceneObject> object = SceneObject::Create("Showcase");
    const Ref<XStoryAvatarChangeControl> show = object->AddComponent<XStoryAvatarChangeControl>();
    const Ref<SceneObject> light = SceneObject::Create("Light");
    light->transform()->SetParent(object->transform());
    light->transform()->set_localEulerAngles({0, 90, 0});
    show->avatarLight = light->AddComponent<Light>();
    show->avatarLight->intensity = 2;
    show->avatarLight->color = Color(0.5f, 0.5f, 0.5f, 1);
    for (const char* name : {"player", "player1", "player2"}) show->controlClips->Set(name, BuiltClip());
    return show;
}

/// The feed written by hand: the same values and keyword to the same blocks and materials, with ids taken once.
class HandLight : public Behaviour {
public:
    // The two flags are independent: isLit has the light's values written, isBodySlot has the
    // material keyword updated. A slot with neither still gets its block set on the renderer each
    // frame.
    struct Slot {
        Ref<MaterialPropertyBlock> block;
        Ref<SkinnedMeshRenderer> renderer;
        bool isLit = false;
        bool isBodySlot = false;
    };
    Ref<Light> light;
    std::vector<Slot> slots;

protected:
    void OnUpdate() override {
        // The vector points back at the light, against its forward axis: for the showcase's light,
        // turned 90 degrees about y, it comes out as (-1, 0, 0).
        const Vector3 direction = Quaternion::Euler(light->transform()->eulerAngles()) * Vector3(0, 0, -1);
        const Vector4 toward(direction.x, direction.y, direction.z, 1);
        const float power = light->intensity;
        // Intensity goes into all four channels: grey 0.5 at intensity 2 gives 1, and alpha 1
        // gives 2.
        const Color color(light->color.r * power, light->color.g * power, light->color.b * power,
                          light->color.a * power);
        for (const Slot& slot : slots) {
            if (slot.isLit) {
                slot.block->SetInt(m_Enabled, 1);
                slot.block->SetVector(m_Direction, toward);
                slot.block->SetColor(m_Color, color);
                slot.block->SetFloat(m_CameraDirection, 0);
            }
            if (slot.isBodySlot) {
                // The dye switch is read back from the block, while the keyword has to be set on
                // the materials, since a property block carries values and no keywords.
                const bool isDyed = slot.block->GetFloat(m_Dyed) > 0;
                for (const Ref<Material>& material : slot.renderer->materials())
                    material->SetKeyword("_MULTICOLOR", isDyed);
            }
            // Comes last, as the values written above reach the renderer with this call.
            slot.renderer->SetPropertyBlock(slot.block);
        }
    }

private:
    int m_Enabled = Shader::PropertyToID("_EnabledCustomLight"), m_Direction = Shader::PropertyToID("_LightDir"),
        m_Color = Shader::PropertyToID("_LightColor"), m_CameraDirection = Shader::PropertyToID("_LightCameraDir"),
        m_Dyed = Shader::PropertyToID("_MultiColorEnabled");
};

/// The hand-written feed over the showcase's own avatars, in the showcase's order. The feed leaves hair blocks alone.
Ref<HandLight> MakeHandLight(const Ref<XStoryAvatarChangeControl>& show) {
    const Ref<HandLight> hand = SceneObject::Create("Hand")->AddComponent<HandLight>();
    hand->light = show->avatarLight;
    for (const auto& [name, clip] : *show->controlClips) {
        for (const auto& [type, part] : *clip->m_control->Avatar()->avatarParts) {
            // The body slot is lit and keyworded for each part type. A face slot is lit for the
            // body part alone and never updates a keyword, as isBodySlot keeps its default.
            hand->slots.push_back({part->bodyMaterialPropertyBlock(), part->skinnedMeshRenderer(), true, true});
            if (part->faceSkinnedMeshRenderer)
                hand->slots.push_back(
                    {part->faceMaterialPropertyBlock(), part->faceSkinnedMeshRenderer, type == XStoryAvatarNew::kBody});
        }
    }
    return hand;
}

void RunOneSecond() {
    for (int frame = 0; frame < kFramesPerRun; ++frame) Frame::Step();
}

/// Microseconds per frame.
double FrameMicroseconds() {
    // One uncounted second lets a feed that was just switched settle. The counted one covers 30
    // frames, so 0.003 seconds of CPU time come out as 100 microseconds.
    RunOneSecond();
    return Bench::CpuSeconds(RunOneSecond) * 1e6 / kFramesPerRun;
}

} // namespace

BENCH(ShowcaseLight) {
    Time::set_steppedDelta(1.0 / kFramesPerRun);
    const Ref<XStoryAvatarChangeControl> show = MakeShowcase();
    show->set_enabled(false);
    const double empty = FrameMicroseconds();

    const Ref<HandLight> hand = MakeHandLight(show);
    const double byHand = FrameMicroseconds() - empty;
    // Switched off before the showcase comes on, or its cost would be added to the showcase's.
    hand->set_enabled(false);

    show->set_enabled(true);
    const double showcase = FrameMicroseconds() - empty;
    Bench::Compare("a frame's light feed of a showcase to 3 avatars of 18 parts, against a plain loop", showcase,
                   byHand, "us", 1.5);
    Bench::Report("allocations in 30 frames of a showcase's light feed",
                  static_cast<double>(Bench::Allocations(RunOneSecond)), "", 0);
    Frame::Shutdown();
}
