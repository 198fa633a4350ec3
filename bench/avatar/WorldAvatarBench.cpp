/*
 * Measures whether a hit-rim effect on an avatar's body part allocates memory or copies the
 * material, first on a plain body and then on one that has been given colours.
 */
#include "assets/GopManager.h"
#include "avatar/world/XAvatar.h"
#include "avatar/world/XAvatarPart.h"
#include "bench/support/Bench.h"
#include "engine/content/Templates.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Frame.h"

namespace {

using namespace Engine;

BENCH(HitRim) {
    const auto model =
        Templates::FromJson(R"({"components": {"SkinnedMeshRenderer": {"sharedMaterials": ["Default.mat"]}}})");
    // The pooled instance carries the name that the body part is given below; the two must match
    // for the part to find it.
    GopManager::Instance()->TryGet(GopManager::Avatar)->Release(model->Instantiate(), "dummy.prefab");
    const auto avatar = SceneObject::Create()->AddComponent<BigWorld::XAvatar>();
    const auto body = avatar->AddPart(BigWorld::XAvatar::bodyType);
    body->set_assetName("dummy.prefab");
    while (avatar->loadRoutine()) Frame::Step();

    // Completion has given the renderer its own copy; with the shared material back, a further copy would show.
    const Ref<Material> shared = Material::defaultLit();
    body->skinnedMeshRenderer()->set_sharedMaterial(shared);
    const auto hit = [&] { avatar->effects.Material_SetHitRim(Color::white(), 0.2f); };
    Bench::Report("allocations of a part's first hit", Bench::Allocations(hit), "", 0);
    avatar->effects.Material_ClearMulityColors();
    avatar->effects.Material_SetMulityColors(Color::white(), Color::white(), Color::white());
    // Put back once more after the dyeing, so that a different material at the end can only come
    // from the hit.
    body->skinnedMeshRenderer()->set_sharedMaterial(shared);
    Bench::Report("allocations of a first hit on a dyed body", Bench::Allocations(hit), "", 0);
    Bench::Report("materials copied by hits", body->skinnedMeshRenderer()->sharedMaterial() != shared, "", 0);
    Frame::Shutdown();
}

} // namespace
