/*
 * Gives registered renderers a shadow: a ready-made blob at their owner's position, or a real one.
 * For real shadows, each update moves the near casters to a layer of their own, fits an
 * orthographic camera around them, and has a projector throw the camera's texture in the same
 * direction. The layers must stay changed until the camera has rendered, so they are noted in a
 * list and put back at the start of the next update. The scene and the interface have an instance
 * each, and both draw on one pool of blobs.
 */
#include "render/XProjShadow.h"

#include "engine/base/Format.h"
#include "engine/content/BuiltinResources.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "render/XShader.h"

using namespace Engine;

namespace {

// The levels of a caster: 0 takes it out, 1 gives it a blob, and 2 or more gives it a real shadow.
constexpr int kBlobLevel = 1;
constexpr int kRealLevel = 2;
constexpr float kDefaultBlobSize = 2.3f;
constexpr float kBoundsOffset = 1;
constexpr float kStrengthOffset = 0.4f;
constexpr int kSamples = 4;

/// The two instances, and the blobs that they share.
struct Rig {
    Ref<XProjShadow> scene;
    Ref<XProjShadow> gui;
    // Parentage is the pool's only record: blobs in use hang under the first node, and deactivated
    // ones wait under the second.
    Ref<Transform> activeBlobs;
    Ref<Transform> idleBlobs;
    /// Unset until it has been asked for; a template that is missing is not looked for again.
    std::optional<Ref<SceneObject>> blobTemplate;
};

GameStatic<Rig> s_Rig;

const ShutdownTask s_Reset(ShutdownStage::Game, [] { XProjShadow::simpleShadowSize = kDefaultBlobSize; });

// Builds both instances and the pool's nodes on first use. During shutdown it builds nothing and
// returns the rig as it is, so its members can be empty.
Rig& BuiltRig() {
    Rig& rig = *s_Rig;
    if (rig.scene || rig.gui || Frame::isShuttingDown()) return rig;

    const Ref<SceneObject> root = SceneObject::Create("XProjShadow");
    root->KeepAcrossScenes();
    const auto addChild = [&](const char* name) {
        const Ref<Transform> child = SceneObject::Create(name)->transform();
        child->SetParent(root->transform());
        return child;
    };
    rig.scene = addChild("XProjShadow-scene")->AddComponent<XProjShadow>();
    rig.gui = addChild("XProjShadow-gui")->AddComponent<XProjShadow>();
    if (const Ref<SceneObject> home = SceneObject::Find("rudar")) root->transform()->SetParent(home->transform());
    rig.activeBlobs = addChild("SimpleShaodw_Active");
    rig.idleBlobs = addChild("SimpleShaodw_Cache");
    return rig;
}

Ref<Transform> TakeBlob() {
    Rig& rig = BuiltRig();
    if (rig.idleBlobs->childCount() > 0) {
        const Ref<Transform> blob = rig.idleBlobs->GetChild(0);
        blob->SetParent(rig.activeBlobs);
        blob->sceneObject()->SetActive(true);
        return blob;
    }
    if (!rig.blobTemplate) rig.blobTemplate = BuiltinResources::Load<SceneObject>("SimpleShadow/SimpleShadow_Mesh");
    if (!*rig.blobTemplate) return nullptr;
    const Ref<Transform> blob = (*rig.blobTemplate)->Instantiate(rig.activeBlobs)->transform();
    // The size is applied only here, so a new `simpleShadowSize` reaches blobs made from now on,
    // while reused ones keep theirs.
    blob->set_localScale(Vector3::one() * XProjShadow::simpleShadowSize);
    return blob;
}

// Empties the caller's reference first, so a second return of the same blob does nothing. It reads
// `s_Rig` directly because giving a blob back must not build the rig.
void ReturnBlob(Ref<Transform>& held) {
    const Ref<Transform> blob = std::exchange(held, nullptr);
    if (!blob || !s_Rig->idleBlobs) return;
    blob->SetParent(s_Rig->idleBlobs);
    blob->sceneObject()->SetActive(false);
}

Ref<Shader> FindShader(const std::string& name) {
    const Ref<Shader> builtin = Shader::FindBuiltin(name);
    return builtin ? builtin : XShader::GetShader(name);
}

} // namespace

float XProjShadow::simpleShadowSize = kDefaultBlobSize;

Ref<XProjShadow> XProjShadow::scene() {
    return BuiltRig().scene;
}

Ref<XProjShadow> XProjShadow::gui() {
    return BuiltRig().gui;
}

// The order matters: the projector copies its planes and aspect from the camera, and MakeMaterials
// needs both. The object then stays inactive until AddCast or set_shadowVisible activates it.
void XProjShadow::OnCreate() {
    m_CastLayer = Layers::Find("ShadowsCast");
    transform()->LookAt(Vector3::down());
    AddCamera();
    AddProjector();
    XShader::WhenReady({this, &XProjShadow::MakeMaterials});
    sceneObject()->SetActive(false);
}

void XProjShadow::OnDestroy() {
    // From here on AddCast and Clear leave the scene object's active state alone.
    m_IsDestroy = true;
    XShader::onShaderInitFinish.Remove(this, &XProjShadow::MakeMaterials);
    if (m_RenderTexture) m_RenderTexture->DestroyImmediate();
}

void XProjShadow::AddCamera() {
    m_Camera = AddComponent<Camera>();
    m_Camera->set_enabled(false);
    m_Camera->cullingMask = Layers::Bit(m_CastLayer);
    m_Camera->orthographic = true;
    m_Camera->clearFlags = CameraClearFlags::SolidColor;
    m_Camera->backgroundColor = Color::clear();
    m_Camera->nearClipPlane = 0.1f;
    m_Camera->farClipPlane = 500;
    m_Camera->set_aspect(1);
    m_Camera->allowMSAA = false;
    m_Camera->depth = -2;
}

void XProjShadow::AddProjector() {
    m_Projector = AddComponent<Projector>();
    m_Projector->orthographic = true;
    m_Projector->orthographicSize = m_Camera->orthographicSize;
    m_Projector->nearClipPlane = m_Camera->nearClipPlane;
    m_Projector->farClipPlane = m_Camera->farClipPlane;
    m_Projector->aspectRatio = m_Camera->aspect();
    m_Projector->fieldOfView = m_Camera->fieldOfView;
    // The mask lists what to ignore, hence the complement: every layer except "ShadowsReceive" is
    // left without projected shadows.
    m_Projector->ignoreLayers = ~Layers::Bit(Layers::Find("ShadowsReceive"));
}

void XProjShadow::MakeMaterials() {
    if (const Ref<Shader> collect = FindShader("X_Shader/A_Default/FastShadowsProjCollect"))
        m_Camera->SetReplacementShader(collect, "RenderType");

    const Ref<Shader> projection = FindShader("X_Shader/A_Default/FastShadowsProj");
    if (!projection) return;
    // A copy, since each instance has its own texture and strength.
    const Ref<Material> authored = XShader::GetMaterial("FastShadowsProj");
    m_ProjMaterial = authored ? New<Material>(authored) : New<Material>(projection);
    // Material and texture can come in either order. This line covers a texture made earlier, and
    // RemakeTexture sets the texture again when it comes later.
    m_ProjMaterial->SetTexture("_ShadowTex", m_RenderTexture);
    m_Projector->material = m_ProjMaterial;
}

void XProjShadow::RemakeTexture() {
    // Noted before anything else, so that a size of 0, which ends early without a texture, is not
    // handled again in each update.
    m_OldTextureSize = textureSize;
    // The camera must let go of the texture before it is destroyed below.
    m_Camera->targetTexture = nullptr;
    // Until the update knows that there is a texture: without one the camera would clear the screen.
    m_Camera->set_enabled(false);
    m_Projector->set_enabled(false);
    if (m_RenderTexture) m_RenderTexture->DestroyImmediate();
    m_RenderTexture = nullptr;
    // Without a texture OnUpdate captures nothing, so size 0 turns the real shadows off and leaves
    // the blobs.
    if (textureSize == 0) return;

    // The compact format takes 16 bits a pixel instead of 32.
    const bool isCompact = Graphics::SupportsRenderTextureFormat(RenderTextureFormat::ARGB4444);
    m_RenderTexture = New<RenderTexture>(textureSize, textureSize, 0,
                                         isCompact ? RenderTextureFormat::ARGB4444 : RenderTextureFormat::ARGB32);
    m_RenderTexture->set_name(Format("{0} RenderTexture", name()));
    m_RenderTexture->set_antiAliasing(kSamples);
    if (m_ProjMaterial) m_ProjMaterial->SetTexture("_ShadowTex", m_RenderTexture);
    m_Camera->targetTexture = m_RenderTexture;
}

void XProjShadow::set_shadowVisible(bool visible) {
    if (std::exchange(m_ShadowVisible, visible) != visible) sceneObject()->SetActive(visible);
}

void XProjShadow::AddCast(int id, const Ref<Renderer>& renderer, int level, const Ref<Transform>& owner) {
    if (level == 0) return RemoveCast(id, renderer);
    renderer->RequireAlive();
    // The owner is taken only with a new id; later calls for that id keep the first one. The level
    // belongs to the id as well, so the latest call decides it for all of its renderers.
    if (!m_CastShadowRenderers.ContainsKey(id)) m_CastShadowRenderers[id].target = owner;
    ShadowObject& caster = m_CastShadowRenderers[id];
    caster.level = level;
    if (std::ranges::count(caster.renderers, renderer) == 0) caster.renderers.push_back(renderer);
    if (m_ShadowVisible && !m_IsDestroy) sceneObject()->SetActive(true);
}

void XProjShadow::RemoveCast(int id, const Ref<Renderer>& renderer) {
    ShadowObject* caster = m_CastShadowRenderers.Find(id);
    if (!caster || std::erase(caster->renderers, renderer) == 0) return;
    RestoreLayer(renderer);
    // An id without renderers is dropped whole, which also gives its blob back.
    if (caster->renderers.empty()) RemoveCast(id);
}

void XProjShadow::RemoveCast(int id) {
    ShadowObject* caster = m_CastShadowRenderers.Find(id);
    if (!caster) return;
    for (const Ref<Renderer>& renderer : caster->renderers) RestoreLayer(renderer);
    // Must come before the removal below, which destroys the entry that holds the blob.
    ReturnBlob(caster->simpleShaodw);
    m_CastShadowRenderers.Remove(id);
}

void XProjShadow::Clear() {
    if (m_IsDestroy) return;
    sceneObject()->SetActive(false);
    // RemoveCast alters the map, so this loop relies on Keys() giving a list of its own.
    for (const int id : m_CastShadowRenderers.Keys()) RemoveCast(id);
}

void XProjShadow::SetLight(const Ref<Light>& light) {
    if (!light) return;
    SetDiraction(light->transform());
    // A light's strength of 1 becomes 0.6 here, and 0.4 becomes 0.
    SetStrength(light->shadowStrength - kStrengthOffset);
}

void XProjShadow::SetDiraction(const Ref<Transform>& target) {
    transform()->set_localRotation(target->localRotation());
}

void XProjShadow::SetDiraction(float x, float y, float z) {
    transform()->set_localEulerAngles({x, y, z});
}

void XProjShadow::SetStrength(float strength) {
    // Works only once MakeMaterials has made the material; an earlier value is not remembered.
    if (m_ProjMaterial) m_ProjMaterial->SetFloat("_Strength", strength);
}

void XProjShadow::OnUpdate() {
    // In case something kept the last capture from rendering.
    RestoreLayers();
    if (textureSize != m_OldTextureSize) RemakeTexture();
    if (m_CastShadowRenderers.Count() == 0) return;

    // Not the own position: a capture moves that far back from the casters, out of their reach for good.
    const Vector3 reference = centerTransform ? centerTransform->position() : m_Bounds.center;
    const Vector3 center = FindCenter(reference);
    // Starts as a point, which Capture widens by each renderer it accepts.
    m_Bounds = Bounds(center, Vector3());
    bool capturesAny = false;
    for (auto& [id, caster] : m_CastShadowRenderers) {
        if (caster.level != kBlobLevel) {
            // A caster that has changed from a blob to a real shadow gives its blob back here.
            ReturnBlob(caster.simpleShaodw);
        } else if (caster.target) {
            if (!caster.simpleShaodw) caster.simpleShaodw = TakeBlob();
            if (caster.simpleShaodw) caster.simpleShaodw->set_position(caster.target->position());
        }
        // `|=` does not short-circuit, so Capture runs for each such caster even after one has
        // been captured.
        if (caster.level >= kRealLevel && m_RenderTexture) capturesAny |= Capture(caster, reference);
    }
    // With nothing near enough both are switched off, so that the last texture is not projected
    // any longer.
    m_Projector->set_enabled(capturesAny);
    m_Camera->set_enabled(capturesAny);
    if (!capturesAny) return;

    m_Bounds.extents += Vector3::one() * kBoundsOffset;
    CalcShadowBounds(center.x, center.y, center.z);
    // Growing the box has shifted its center. It is set back because the next update measures its
    // distances from it when there is no `centerTransform`.
    m_Bounds.center = center;
}

// Gives the middle of the near targets, at the height of the highest. Targets at (0, 0, 0) and (4,
// 2, 0) give (2, 2, 0). The box starts at the first target found, since one started at the origin
// would always stretch to there.
Vector3 XProjShadow::FindCenter(const Vector3& reference) const {
    std::optional<Bounds> spread;
    for (const auto& [id, caster] : m_CastShadowRenderers) {
        if (caster.level < kRealLevel || !caster.target) continue;
        const Vector3 position = caster.target->position();
        if (Vector3::Distance(position, reference) > shadowDistance) continue;
        if (!spread) spread.emplace(position, Vector3());
        spread->Encapsulate(position);
    }
    // A renderer can be near enough while its target is not.
    if (!spread) return reference;
    return {spread->center.x, spread->max().y, spread->center.z};
}

bool XProjShadow::Capture(const ShadowObject& caster, const Vector3& reference) {
    bool capturesAny = false;
    for (const Ref<Renderer>& renderer : caster.renderers) {
        if (!renderer) continue;
        const Vector3 position = renderer->transform()->position();
        if (Vector3::Distance(position, reference) > shadowDistance) continue;

        const Ref<SceneObject> object = renderer->sceneObject();
        // The old layer is noted only on the first move. A second renderer on the same object
        // finds the cast layer already set, and noting that would lose the real one.
        if (object->layer() != m_CastLayer) {
            m_TempList.push_back({object->layer(), object});
            object->set_layer(m_CastLayer);
        }
        // Only the size comes from the renderer's bounds; the box is centered on its transform.
        m_Bounds.Encapsulate(Bounds(position, renderer->bounds().size()));
        capturesAny = true;
    }
    return capturesAny;
}

void XProjShadow::CalcShadowBounds(float x, float y, float z) {
    // Moves back by half the far plane, 250 of 500, so that the casters lie midway along the view
    // and have room on both sides.
    transform()->set_position(Vector3(x, y, z) - transform()->forward() * (m_Camera->farClipPlane / 2));
    const Vector3 extents = m_Bounds.extents;
    // Camera and projector need the same size, or the shadow would not match its caster in scale.
    // Extents of (2, 2, 2) give the length of (2, 1, 2), which is 3.
    m_Projector->orthographicSize = m_Camera->orthographicSize =
        Vector3(extents.x, extents.y / 2, extents.z).magnitude();
}

void XProjShadow::RestoreLayers() {
    for (const ShadowObjectInfo& info : m_TempList) PutBack(info);
    m_TempList.clear();
}

// Puts one renderer's object back at once, for a caster that leaves between two updates. An object
// that was not moved has no entry, and nothing happens.
void XProjShadow::RestoreLayer(const Ref<Renderer>& renderer) {
    if (!renderer) return;
    const auto moved = std::ranges::find(m_TempList, renderer->sceneObject(), &ShadowObjectInfo::sceneObject);
    if (moved == m_TempList.end()) return;
    PutBack(*moved);
    m_TempList.erase(moved);
}

void XProjShadow::PutBack(const ShadowObjectInfo& info) const {
    // A layer that the owner has chosen in the meantime stays.
    if (info.sceneObject && info.sceneObject->layer() == m_CastLayer) info.sceneObject->set_layer(info.layer);
}
