/*
 * Plays a fade by writing its start and end times into the graphic's material, after which the
 * shader needs no further calls from here. Each play first checks that the graphic has the fade
 * material. The completion event comes from a separate timer set for the same span.
 */
#include "ui/images/XImageFadeAnime.h"

#include "core/TimerManager.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/render/Material.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"
#include "render/XShader.h"

using namespace Engine;

bool XImageFadeAnime::Play(bool fadeIn, bool WithCompleleCall) {
    return WithCompleleCall ? PlayWithCompleleCallBack(duration, delay, fadeIn) : Play(duration, delay, fadeIn);
}

bool XImageFadeAnime::Play(float duration, float delay, bool fadeIn) {
    if (!Vaildate()) return false;
    const float start = Time::realtimeSinceStartup() + delay;
    // At time 10, a delay of 1 and a duration of 0.5 give 11 and 11.5; the two flags become 1 or
    // 0.
    graphic()->material()->SetVector("_FadeParam", Vector4(start, start + duration, fadeIn, blendAlpha));
    return true;
}

bool XImageFadeAnime::PlayWithCompleleCallBack(float duration, float delay, bool fadeIn) {
    // No timer is set when the play fails, so onComplete is not raised for it.
    if (!Play(duration, delay, fadeIn)) return false;
    AddTimer(duration + delay);
    return true;
}

bool XImageFadeAnime::Vaildate() {
    if (!VaildateMaterial()) return false;
    Redraw();
    return true;
}

bool XImageFadeAnime::VaildateMaterial() {
    if (!VaildateGraphic()) return false;
    // Containing the name is enough, so a material with a longer name is kept.
    if (Strings::Contains(graphic()->material()->name(), matName)) return true;
    const Ref<Material> material = XShader::GetMaterial(matName);
    if (material)
        graphic()->set_material(material);
    else
        Log::Warning("Find not material: <color=yellow>{0}</color> from XShader", matName);
    return bool(material);
}

bool XImageFadeAnime::VaildateSprite() {
    const Ref<Image> image = graphic().As<Image>();
    if (!image) return false;
    sprite = image->sprite();
    return bool(sprite);
}

void XImageFadeAnime::ModifyMesh(MeshBuilder& mesh) {
    if (!IsActive()) return;
    constexpr std::array<Vector2, 4> kCorners = {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    const std::span<Vertex> vertices = mesh.vertices();
    // The smaller count protects meshes of fewer than four vertices. Later vertices keep their
    // uv1.
    for (size_t i = 0; i < std::min(kCorners.size(), vertices.size()); ++i) vertices[i].uv1 = kCorners[i];
}

void XImageFadeAnime::OnDisable() {
    MeshEffect::OnDisable();
    ClearTimer();
}

void XImageFadeAnime::AddTimer(float second) {
    // The earlier timer goes first, so two quick plays complete once.
    ClearTimer();
    timer_id = TimerManager::AddTimer({this, &XImageFadeAnime::OnComplete}, second, 1, 0, true);
}

void XImageFadeAnime::ClearTimer() {
    // The id is reset as it is handed over, so clearing twice deletes only once.
    if (timer_id >= 0) TimerManager::DelTimer(std::exchange(timer_id, -1));
}

void XImageFadeAnime::OnComplete() {
    if (IsActive()) onComplete();
}
