/*
 * Draws the depth of shadow casters along a light's direction and hands the result to shaders.
 * Draw picks the light, encloses the part of the camera's view within the shadow distance in a
 * sphere, builds a view along the light that covers it, borrows a temporary target and draws the
 * casters there. Publish then writes the depth texture, the world-to-map matrix and the parameters
 * that Draw stored, so it has to follow a Draw that returned true. Release gives the target back.
 */
#include "engine/render/ShadowMap.h"

#include "engine/render/Camera.h"
#include "engine/render/DepthTexture.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Painter.h"
#include "engine/render/QualitySettings.h"

namespace Engine {
namespace {

const int kShadowMap = PropertyNames::IdOf("_ShadowMap");
const int kWorldToShadow = PropertyNames::IdOf("_WorldToShadow");
const int kShadowParams = PropertyNames::IdOf("_ShadowParams");

constexpr int kSmallestSide = 512;
constexpr int kDepthBits = 24;
/// How far beyond the shadowed space, towards the light, something still casts into it.
constexpr float kCasterReach = 500;
/// Radii are rounded up to this, so that rounding errors do not change the size of a texel as the camera turns.
constexpr float kRadiusStep = 0.25f;
/// Casters are pushed away from the light by their slope over one texel, and by a few steps of the depth buffer.
constexpr float kSlopeOffset = 1;
constexpr float kConstantOffset = 16;

struct Sphere {
    Vector3 center;
    float radius = 0;
};

int SideFor(ShadowResolution resolution) {
    // The side doubles with each step of the enum's value: 2 gives 512 << 2 = 2048. Clamping first
    // keeps a setting outside the enum from shifting too far.
    return kSmallestSide << int(std::clamp(resolution, ShadowResolution::Low, ShadowResolution::VeryHigh));
}

/// A sphere, because it has the same size whichever way the camera and the light are turned.
Sphere EncloseView(const Camera& camera, float nearest, float farthest) {
    std::array<Vector3, 8> corners;
    Sphere sphere;
    for (size_t i = 0; i < corners.size(); ++i) {
        // The bits of i choose the corner: bit 0 for x, bit 1 for y, bit 2 for depth. So i = 5 is
        // x 1, y 0, at `farthest`.
        corners[i] = camera.ViewportToWorldPoint({float(i & 1), float(i >> 1 & 1), i & 4 ? farthest : nearest});
        sphere.center += corners[i] / float(corners.size());
    }
    // Needs its own loop, because the centre is final only once all eight corners have been
    // averaged in.
    for (const Vector3& corner : corners)
        sphere.radius = std::max(sphere.radius, Vector3::Distance(corner, sphere.center));
    // Always goes on to the next step: 10.1 becomes 10.25, and 10.25 becomes 10.5. Even a radius
    // of 0 becomes 0.25, so the texel size that LookAlong divides by stays above zero.
    sphere.radius = (std::floor(sphere.radius / kRadiusStep) + 1) * kRadiusStep;
    return sphere;
}

/// The view moves by whole texels only, or the edges of shadows would crawl whenever the camera moves.
RenderView LookAlong(const Transform& light, const Sphere& space, float texel) {
    // Rounds the centre's distance along one axis to whole texels: with a texel of 0.05, 3.12
    // becomes 3.1.
    const auto snapped = [&](const Vector3& axis) {
        return axis * (std::round(Vector3::Dot(space.center, axis) / texel) * texel);
    };
    RenderView view;
    view.right = light.right();
    view.up = light.up();
    view.forward = light.forward();
    // The view starts radius + kCasterReach before the centre, so the far side of the sphere lies
    // about 2 * radius + kCasterReach away: 600 for a radius of 50.
    view.farPlane = 2 * space.radius + kCasterReach;
    view.position =
        snapped(view.right) + snapped(view.up) + snapped(view.forward) - view.forward * (space.radius + kCasterReach);
    // The scale of -1 gives points in front of the light a negative z in view space.
    view.worldToView = Matrix4x4::TRS(view.position, light.rotation(), Vector3(1, 1, -1)).inverse();
    view.projection = Lens{true, space.radius, 0, 1, view.nearPlane, view.farPlane}.Projection();
    view.frustum = Frustum(view.projection * view.worldToView);
    return view;
}

} // namespace

bool ShadowMap::Draw(const RenderView& cameraView, DrawList& list) {
    const float distance = QualitySettings::shadowDistance;
    // A shadow distance that ends at or before the near plane leaves no space to enclose.
    const bool isAllowed =
        QualitySettings::shadows != ShadowQuality::Disable && distance > std::max(cameraView.nearPlane, 0.0f);
    // Also cleared when shadows are not allowed, so that light() does not keep the one from an
    // earlier draw.
    m_Light = isAllowed ? Light::ForShadows(cameraView.cullingMask) : nullptr;
    if (!m_Light) return false;

    const int side = SideFor(QualitySettings::shadowResolution);
    const Sphere space = EncloseView(*cameraView.camera, cameraView.nearPlane, std::min(distance, cameraView.farPlane));
    // The sphere's diameter over the side of the map: a radius of 51.2 on 2048 texels gives 0.05.
    const float texel = 2 * space.radius / float(side);
    const RenderView lightView = LookAlong(*m_Light->transform(), space, texel);

    const Vector3 half = Vector3::one() / 2;
    // Soft shadows need both the light and the quality setting to ask for them.
    const bool isSoft = m_Light->shadows == LightShadows::Soft && QualitySettings::shadows == ShadowQuality::All;
    // Halving and then adding a half takes projected coordinates from -1..1 to the 0..1 of a
    // texture lookup.
    m_WorldToMap = Matrix4x4::TRS(half, Quaternion::identity(), half) * lightView.projection * lightView.worldToView;
    m_Parameters = {std::min(m_Light->shadowStrength, 1.0f), float(isSoft), texel, distance};
    // Comes before DrawCasters, which draws into the target this sets.
    Borrow(side);
    DrawCasters(cameraView, lightView, list);
    return true;
}

void ShadowMap::Release() {
    // The flag is cleared as it is read, so a second call does nothing. m_Target stays set, for
    // Borrow to compare with.
    if (std::exchange(m_IsBorrowed, false)) RenderTexture::ReleaseTemporary(m_Target);
}

void ShadowMap::Publish(PropertyTable& values) const {
    values.textures.Set(kShadowMap, m_Depth);
    values.matrices.Set(kWorldToShadow, m_WorldToMap);
    values.numbers.Set(kShadowParams, m_Parameters);
}

RenderState ShadowMap::CasterState(const RenderState& own) {
    RenderState state;
    state.cull = own.cull;
    state.mirrored = own.mirrored;
    // A pass with its depth test disabled leaves no depth in the map, whatever its own depthWrite
    // says.
    state.depthWrite = own.depthWrite && own.depthTest != CompareFunction::Disabled;
    state.colorMask = 0;
    state.offsetFactor = kSlopeOffset;
    state.offsetUnits = kConstantOffset;
    return state;
}

void ShadowMap::Borrow(int side) {
    const Ref<RenderTexture> target = RenderTexture::GetTemporary(side, side, kDepthBits, RenderTextureFormat::RGB565);
    m_IsBorrowed = true;
    // When the pool hands back the same texture as last time, the depth texture made for it still
    // fits.
    if (target == m_Target) return;
    m_Target = target;
    m_Depth = New<DepthTexture>(target);
}

void ShadowMap::DrawCasters(const RenderView& cameraView, const RenderView& lightView, DrawList& list) {
    // Keeps the camera's settings but culls with the light's frustum, so that something out of the
    // camera's sight can still cast a shadow into it.
    RenderView casters = cameraView;
    casters.wantsCasters = true;
    casters.frustum = lightView.frustum;
    // A caster's layer has to be in the masks of both the camera and the light.
    casters.cullingMask &= m_Light->cullingMask;
    list.Gather(casters, false);

    Painter& painter = Painter::Shared();
    painter.Begin(lightView, *m_Target, {.castsShadows = true});
    if (GraphicsDevice::isAttached()) GraphicsDevice::Clear(std::nullopt, true, 0);
    // Only the first opaqueCount items are drawn; the rest of the list casts nothing.
    painter.Draw(list, 0, list.opaqueCount());
    painter.End();
}

} // namespace Engine
