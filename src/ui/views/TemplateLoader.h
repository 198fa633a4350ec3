#pragma once

#include "engine/base/Vector3.h"
#include "engine/scene/Behaviour.h"

class IModelStencil;

namespace AssetManagement {
class AssetInternalLoader;
}

namespace Engine {
class Animator;
class Material;
class Renderer;
class Sprite;
} // namespace Engine

/// Shows one template, such as an effect or a model, as a child of its object, and fits it into the interface around
/// it: pose, layer, masks and sorting order. A load that fails shows nothing and raises nothing.
class TemplateLoader : public Engine::Behaviour {
public:
    /// Each but the first stands for the engine layer of its name.
    enum class Layer { None, Default, UI, UIModel, GUI3DX };
    enum class EffectMaskingMode { NoMasking, VisibleInsideMask, VisibleOutSideMask };

    /// Raised when an instance has been placed. A change of `assetName` removes the listeners.
    Engine::Event<void()> onComplete;
    std::string lastAssetName;

    /// Deactivates the loader's own object once the instance is placed.
    STORED bool completeDisabled = false;
    STORED Layer layer = Layer::None;
    /// Whether `layer` goes to the whole instance rather than to its root.
    STORED bool setChildLayer = false;
    /// For the instance's particles; `isSrollMask` overrules it with VisibleInsideMask.
    STORED EffectMaskingMode effectMaskMode = EffectMaskingMode::NoMasking;
    STORED bool isSrollMask = false;
    /// Kept for the scripts.
    STORED bool isControl = true;
    /// Whether instances come from, and go back to, the template loaders' pool.
    STORED bool isPool = false;
    /// Whether the instance shows only what the quality level allows.
    STORED bool ctrlQuality = false;
    /// The instance's local pose.
    STORED Engine::Vector3 prab_position;
    STORED Engine::Vector3 prab_rotation;
    /// For the XSortingOrder that the loader adds when its object has none.
    STORED int sortingOrder = 0;
    STORED bool isUI = false;

    const std::string& assetName() const { return m_AssetName; }
    /// The load waits for the loader's start and for its object to be active. A pooled instance is placed at once.
    void set_assetName(const std::string& name);
    Ref<Engine::SceneObject> loadSceneObject() const { return m_Instance; }

    /// Abandons the load, gives the instance back and removes the listeners.
    void Clear();
    /// Deactivates every direct child.
    void GoodItemClear();
    void SetEffectAvtive(bool b);
    /// On the animator of the instance's root, if it has one.
    void PlayAnimation(const std::string& clipName);
    /// Puts the instance under the nearest model stencil. False without one, or unless the template asks for this.
    bool SetupModelStencil();
    /// Gives the renderer at that path in the instance the texture of a sprite asset.
    void RenderProperty_SetTexture(const std::string& relative, const std::string& spriteAssetName, bool isGrey);

private:
    struct Retexture {
        std::string path;
        std::string spriteName;
    };

    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override { Clear(); }

    void LoadTemplate();
    void LoadDone(Ref<AssetManagement::AssetInternalLoader> load);
    void InitSceneObject();
    void PlaceInstance();
    void CreateXSortingOrder();
    void ReleaseInstance();
    Engine::Routine LoadSprite(bool isGrey);
    Ref<Engine::Sprite> Hold(const Ref<Engine::Sprite>& sprite);
    void SetMaterial(Engine::Renderer& renderer, const Ref<Engine::Sprite>& sprite, bool isGrey);

    STORED std::string m_AssetName;
    STORED Ref<Engine::Sprite> m_ErrorSprite;
    STORED bool m_CheckModelStencil = false;

    bool m_HasStarted = false;
    bool m_IsLoadDeferred = false;
    Ref<AssetManagement::AssetInternalLoader> m_Loader;
    Ref<Engine::SceneObject> m_Instance;
    WeakRef<Engine::Animator> m_Animator;
    WeakRef<IModelStencil> m_ModelStencil;
    std::vector<Retexture> m_Retextures;
    /// Sprites of the asset system that the instance shows; they go back with it.
    std::vector<Ref<Engine::Sprite>> m_HeldSprites;
    Ref<Engine::Material> m_GreyMaterial;
};
