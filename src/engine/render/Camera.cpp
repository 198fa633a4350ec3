/*
 * Keeps the list of enabled cameras, renders them in the frame's camera phase, and turns a
 * camera's pose and lens into matrices and point conversions. OnEnable and OnDisable maintain the
 * shared list; the frame task copies it in draw order and calls Render on the active entries,
 * which hands over to CameraPass. World points reach viewport space through the view matrix and
 * then the projection, screen points differ from viewport points by the target's size, and rays
 * are built from two converted points. A written matrix or aspect replaces the derived one until
 * it is reset.
 */
#include "engine/render/Camera.h"

#include "engine/render/CameraPass.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"

namespace Engine {
namespace {

struct Cameras {
    /// In the order in which they were enabled.
    std::vector<Camera*> enabled;
    // RenderCameras walks this copy because hooks may enable or disable cameras, which changes
    // `enabled` midway.
    std::vector<Ref<Camera>> rendering;
};

EngineStatic<Cameras> s_Cameras;

/// Cameras that draw into a texture come first, so that a picture is ready before the cameras that show it; within
/// each group by rising depth. An insertion sort: it is stable and allocates nothing.
void ListInDrawOrder(std::vector<Ref<Camera>>& cameras) {
    // Whether `other` draws after `camera`.
    const auto later = [](const Camera& camera, const Camera& other) {
        const bool toScreen = camera.targetTexture == nullptr, otherToScreen = other.targetTexture == nullptr;
        // The comparison is strict, so cameras of equal depth keep their enabling order. A, B and
        // C with depths 1, 0 and 1 give B, A, C; if C had a target texture, the order would be C,
        // B, A.
        return toScreen == otherToScreen ? other.depth > camera.depth : otherToScreen;
    };
    cameras.clear();
    for (Camera* camera : s_Cameras->enabled) {
        const auto place =
            std::ranges::find_if(cameras, [&](const Ref<Camera>& other) { return later(*camera, *other); });
        cameras.emplace(place, camera);
    }
}

void RenderCameras() {
    Graphics::Clear(nullptr, Color::black());
    std::vector<Ref<Camera>>& cameras = s_Cameras->rendering;
    ListInDrawOrder(cameras);
    for (const Ref<Camera>& camera : cameras) {
        // Checked at the camera's own turn, since the hooks of an earlier one may have switched it
        // off.
        if (camera->isActiveAndEnabled()) Guarded(camera.get(), "Render", [&] { camera->Render(); });
    }
    // Drops the references but keeps the vector's storage for the next frame.
    cameras.clear();
}

const FrameTask s_Render(Phase::Cameras, &RenderCameras);
const ShutdownTask s_DropListeners(ShutdownStage::Facilities, [] { Camera::onPreRender = nullptr; });

/// A row of the projection, as it acts on a point of view space.
float Row(const Matrix4x4& matrix, int row, const Vector3& point) {
    return Vector4::Dot(matrix.GetRow(row), Vector4(point, 1));
}

} // namespace

Event<void(const Ref<Camera>&)> Camera::onPreRender;

Ref<Camera> Camera::main() {
    for (Camera* camera : s_Cameras->enabled) {
        if (camera->tag() == "MainCamera") return camera;
    }
    return nullptr;
}

Ref<Camera> Camera::current() {
    return CameraPass::currentCamera();
}

std::vector<Ref<Camera>> Camera::allCameras() {
    // A list of its own, because a hook may call this while RenderCameras is still walking the
    // shared one.
    std::vector<Ref<Camera>> cameras;
    ListInDrawOrder(cameras);
    return cameras;
}

int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width();
}

int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height();
}

float Camera::aspect() const {
    // Zero, which ResetAspect writes, means unset, and so does a negative value. A target of 1920
    // by 1080 then gives about 1.78.
    return m_Aspect > 0 ? m_Aspect : float(pixelWidth()) / float(pixelHeight());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (m_CustomView) return *m_CustomView;
    const Ref<Transform> pose = transform();
    const Vector3 position = pose->position();
    const auto row = [&](const Vector3& axis) { return Vector4(axis, -Vector3::Dot(axis, position)); };
    // The constructor takes columns, so the rows are transposed into place. The third row uses the
    // reversed forward axis: a camera at (0, 0, -10) that looks along +z sees the world origin at
    // view z -10.
    return Matrix4x4(row(pose->right()), row(pose->up()), row(-pose->forward()), Vector4(0, 0, 0, 1)).transpose();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (m_CustomProjection) return *m_CustomProjection;
    return Lens{orthographic, orthographicSize, fieldOfView, aspect(), nearClipPlane, farClipPlane}.Projection();
}

Matrix4x4 Camera::CalculateObliqueMatrix(const Vector4& clipPlane) const {
    Matrix4x4 projection = projectionMatrix();
    const Vector4 farCorner = projection.inverse() * Vector4(Math::Sign(clipPlane.x), Math::Sign(clipPlane.y), 1, 1);
    const float reach = Vector4::Dot(clipPlane, farCorner);
    // A point on the plane has a zero dot product, so its clip z becomes -w, the near limit. The
    // far corner gives 2 - 1 = 1, the far limit. A reach of zero would divide by zero, so the
    // projection then stays as it was.
    if (reach != 0) projection.SetRow(2, clipPlane * (2 / reach) - projection.GetRow(3));
    return projection;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& point) const {
    const Vector3 seen = worldToCameraMatrix().MultiplyPoint3x4(point);
    const Vector4 clip = projectionMatrix() * Vector4(seen, 1);
    // With no w to divide by, the point has no place in the picture; x and y become 0 and the
    // distance is kept.
    if (clip.w == 0) return {0, 0, -seen.z};
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, -seen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& point) const {
    return ViewportToScreenPoint(WorldToViewportPoint(point));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& point) const {
    // Solved from the projection's terms: inverting it would lose precision far from the near plane.
    const Matrix4x4 projection = projectionMatrix();
    // The distance fixes view z, and with it w, so x and y each follow from one linear equation.
    // Viewport x 0.75 is 0.5 in clip terms; with w 10, m00 1 and no offset, view x is 5. This
    // relies on w not depending on x or y, and on rows 0 and 1 not mixing them.
    const Vector3 onAxis(0, 0, -point.z);
    const float w = Row(projection, 3, onAxis);
    const Vector3 seen(((point.x * 2 - 1) * w - Row(projection, 0, onAxis)) / projection.m00,
                       ((point.y * 2 - 1) * w - Row(projection, 1, onAxis)) / projection.m11, onAxis.z);
    return worldToCameraMatrix().inverse().MultiplyPoint3x4(seen);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& point) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(point));
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& point) const {
    return {point.x * float(pixelWidth()), point.y * float(pixelHeight()), point.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& point) const {
    return {point.x / float(pixelWidth()), point.y / float(pixelHeight()), point.z};
}

Ray Camera::ViewportPointToRay(const Vector3& point) const {
    // Far enough along for the direction to be exact even when the camera is far from the origin.
    constexpr float kBaseLine = 1000;
    const Vector3 origin = ViewportToWorldPoint({point.x, point.y, nearClipPlane});
    return {origin, ViewportToWorldPoint({point.x, point.y, nearClipPlane + kBaseLine}) - origin};
}

Ray Camera::ScreenPointToRay(const Vector3& point) const {
    return ViewportPointToRay(ScreenToViewportPoint(point));
}

void Camera::SetReplacementShader(const Ref<Shader>& shader, const std::string& tag) {
    m_ReplacementShader = shader;
    m_ReplacementTag = tag;
}

void Camera::ResetReplacementShader() {
    // The tag stays behind; CameraPass tells a replacement by the shader alone.
    m_ReplacementShader.Reset();
}

void Camera::CopyFrom(const Ref<Camera>& other) {
    // A copied custom view still overrides this pose until it is reset. `m_IsRendering` is left
    // out below, as it belongs to a pass under way and not to the settings.
    transform()->SetPositionAndRotation(other->transform()->position(), other->transform()->rotation());
    depth = other->depth;
    clearFlags = other->clearFlags;
    backgroundColor = other->backgroundColor;
    cullingMask = other->cullingMask;
    orthographic = other->orthographic;
    orthographicSize = other->orthographicSize;
    fieldOfView = other->fieldOfView;
    nearClipPlane = other->nearClipPlane;
    farClipPlane = other->farClipPlane;
    targetTexture = other->targetTexture;
    allowMSAA = other->allowMSAA;
    allowHDR = other->allowHDR;
    allowDynamicResolution = other->allowDynamicResolution;
    depthTextureMode = other->depthTextureMode;
    cameraType = other->cameraType;
    m_Aspect = other->m_Aspect;
    m_CustomView = other->m_CustomView;
    m_CustomProjection = other->m_CustomProjection;
    SetReplacementShader(other->m_ReplacementShader, other->m_ReplacementTag);
}

void Camera::Render() {
    CameraPass::Render(*this);
}

void Camera::OnEnable() {
    // Enabling again moves a camera to the end, which can change what main() returns and how equal
    // depths are ordered.
    s_Cameras->enabled.push_back(this);
}

void Camera::OnDisable() {
    // The list holds plain pointers, so a camera has to leave it before it goes away.
    std::erase(s_Cameras->enabled, this);
}

bool Camera::IsDepthInherited() {
    return std::ranges::any_of(s_Cameras->enabled,
                               [](const Camera* camera) { return camera->clearFlags == CameraClearFlags::Nothing; });
}

} // namespace Engine
