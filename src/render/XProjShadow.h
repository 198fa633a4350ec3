#pragma once

#include "engine/base/Bounds.h"
#include "engine/base/Map.h"
#include "engine/render/CameraHook.h"
#include "engine/scene/Transform.h"

namespace Engine {
class Camera;
class Light;
class Material;
class Projector;
class Renderer;
class RenderTexture;
} // namespace Engine

/// Character shadows without shadow maps. A camera captures the silhouettes of the casters, which lie on the layer
/// "ShadowsCast" from the update until then, and a projector throws that picture onto the layer "ShadowsReceive".
/// Casters of level 1 get a blob under them instead.
class XProjShadow : public Engine::CameraHook {
public:
    /// The scale of blobs that are made from now on.
    static float simpleShadowSize;

    /// For the scripts; it has no effect.
    bool onlyShowMain = false;
    /// The side of the captured picture; 0 for no real shadows.
    int textureSize = 512;
    /// What `shadowDistance` is measured from; without one, the centre of the last capture, at first the origin.
    Ref<Engine::Transform> centerTransform;
    float shadowDistance = 30;

    /// The instances for the world and for the interface's stages, made on first use. While the engine shuts down
    /// nothing is made: they are then none, or destroyed instances from which casters can still be removed.
    static Ref<XProjShadow> scene();
    static Ref<XProjShadow> gui();

    bool isDestroy() const { return m_IsDestroy; }
    bool shadowVisible() const { return m_ShadowVisible; }
    void set_shadowVisible(bool visible);

    /// Adds a renderer to the caster `id` and sets that caster's level: 1 for a blob, 2 or more for a real shadow.
    /// Level 0 removes the renderer. The first `owner` given for an id is what its shadow follows.
    void AddCast(int id, const Ref<Engine::Renderer>& renderer, int level, const Ref<Engine::Transform>& owner);
    /// A caster goes with its last renderer.
    void RemoveCast(int id, const Ref<Engine::Renderer>& renderer);
    void RemoveCast(int id);
    /// Removes every caster, and rests until the next one comes.
    void Clear();

    /// Casters without an id cast no shadow: these have no effect, and their callers count on that.
    void AddCast(const Ref<Engine::Renderer>& /*renderer*/) {}
    void AddCast(const Ref<Engine::SceneObject>& /*object*/) {}
    void RemoveCast(const Ref<Engine::Renderer>& /*renderer*/) {}
    void RemoveCast(const Ref<Engine::SceneObject>& /*object*/) {}
    bool Contains(const Ref<Engine::Renderer>& /*renderer*/) const { return false; }

    /// Takes the light's direction, and its shadow strength less 0.4.
    void SetLight(const Ref<Engine::Light>& light);
    /// Takes the local rotation of `target`.
    void SetDiraction(const Ref<Engine::Transform>& target);
    void SetDiraction(float x, float y, float z);
    void SetStrength(float strength);
    /// Aims the capture at that point, wide enough for the casters of the last update.
    void CalcShadowBounds(float x, float y, float z);

private:
    /// One caster.
    struct ShadowObject {
        int level = 0;
        Ref<Engine::Transform> simpleShaodw;
        Ref<Engine::Transform> target;
        std::vector<Ref<Engine::Renderer>> renderers;
    };

    /// An object that is on the cast layer for the moment, with the layer that it came from.
    struct ShadowObjectInfo {
        int layer;
        Ref<Engine::SceneObject> sceneObject;
    };

    void OnCreate() override;
    void OnUpdate() override;
    void OnPostRender() override { RestoreLayers(); }
    void OnDisable() override { RestoreLayers(); }
    void OnDestroy() override;

    void AddCamera();
    void AddProjector();
    void MakeMaterials();
    void RemakeTexture();
    Engine::Vector3 FindCenter(const Engine::Vector3& reference) const;
    /// Says whether any of the caster's renderers is near enough.
    bool Capture(const ShadowObject& caster, const Engine::Vector3& reference);
    void RestoreLayers();
    void RestoreLayer(const Ref<Engine::Renderer>& renderer);
    void PutBack(const ShadowObjectInfo& info) const;

    Ref<Engine::Camera> m_Camera;
    Ref<Engine::Projector> m_Projector;
    Ref<Engine::RenderTexture> m_RenderTexture;
    Ref<Engine::Material> m_ProjMaterial;
    Engine::Map<int, ShadowObject> m_CastShadowRenderers;
    std::vector<ShadowObjectInfo> m_TempList;
    Engine::Bounds m_Bounds;
    int m_CastLayer = 0;
    int m_OldTextureSize = 0;
    bool m_IsDestroy = false;
    bool m_ShadowVisible = true;
};
