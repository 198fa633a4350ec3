/*
 * Points the object's camera at the shared texture and shows it in the raw image, which is
 * transparent from OnEnable until a draw has finished. OnUpdate then makes the camera's enabled
 * state follow the flag.
 */
#include "ui/widgets/TalkBackground.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Frame.h"
#include "engine/ui/graphics/RawImage.h"
#include "render/XProjShadow.h"

#include <algorithm>

using namespace Engine;

namespace {

constexpr int kWidestTexture = 1280;
constexpr int kHighestTexture = 720;
constexpr int kDepthBits = 16;

GameStatic<Ref<RenderTexture>> s_RenderTexture;

void SetAlpha(RawImage& image, float alpha) {
    Color color = image.color();
    color.a = alpha;
    image.set_color(color);
}

} // namespace

void TalkBackground::OnCreate() {
    camera = GetComponent<Camera>();
}

void TalkBackground::OnEnable() {
    if (!camera) return;
    camera->set_enabled(true);
    // The first backdrop to be enabled fixes size and format for the later ones. Each side is
    // capped by itself: a 1000 by 2000 screen gives 1000 by 720.
    if (!*s_RenderTexture) {
        *s_RenderTexture = RenderTexture::GetTemporary(std::min(Screen::width(), kWidestTexture),
                                                       std::min(Screen::height(), kHighestTexture), kDepthBits, format);
        (*s_RenderTexture)->set_name("TalkBackground");
    }
    // A texture already set on the camera is kept and shown instead.
    if (!camera->targetTexture) camera->targetTexture = *s_RenderTexture;
    if (rawImage) {
        SetAlpha(*rawImage, 0);
        rawImage->set_texture(camera->targetTexture);
    }
}

void TalkBackground::OnUpdate() {
    if (camera && camera->enabled() != isUpdate) camera->set_enabled(isUpdate);
}

void TalkBackground::OnPreRender() {
    if (const Ref<XProjShadow> shadow = XProjShadow::scene()) {
        // Remembered so that OnPostRender brings back the state found here.
        m_ShadowVisible = shadow->shadowVisible();
        shadow->set_shadowVisible(false);
    }
}

void TalkBackground::OnPostRender() {
    if (const Ref<XProjShadow> shadow = XProjShadow::scene()) shadow->set_shadowVisible(m_ShadowVisible);
    if (rawImage) SetAlpha(*rawImage, 1);
}

void TalkBackground::OnDestroy() {
    // The shared texture is not released, as other backdrops may use it.
    if (camera) camera->targetTexture = nullptr;
}
