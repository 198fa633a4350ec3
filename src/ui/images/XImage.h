#pragma once

#include "engine/ui/graphics/Image.h"

#include <optional>

namespace XGUI {

class HitPolygon;

/// The client's image. Its sprite comes from the asset system by name, from a URL, or from a list in its template.
/// While it has none it is transparent.
class XImage : public Engine::Image {
public:
    static constexpr Engine::Color s_DefulatColor = {1, 1, 1, 0};

    /// Called whenever a load or download has put a sprite up, the error sprite or none included.
    Engine::Callback<void()> onComplete;
    /// Whether each new sprite gives the image its size.
    STORED bool autoSetNativeSize = true;
    /// When off, the old sprite stays until the one of a new name has loaded.
    STORED bool changeClearOld = true;

    const std::optional<std::string>& spriteAssetName() const { return m_SpriteAssetName; }
    /// A cached sprite shows inside this call. An inactive image loads when it is next enabled. A name that is unknown
    /// or fails to load shows the error sprite.
    void set_spriteAssetName(const std::optional<std::string>& name);
    const std::string& imageUrl() const { return m_ImageUrl; }
    /// Only an active image downloads. A failure changes nothing and is not reported.
    void set_imageUrl(const std::string& url);

    void SetSpriteByIndex(int idx);
    /// Shows a sprite that the caller keeps, and calls onComplete.
    void SetSprite(const Ref<Engine::Sprite>& sp) { Apply(sp, Origin::Other); }
    /// Gives a loaded sprite back and forgets its name.
    void ClearSprite();

    /// A hidden image draws nothing, but keeps its place in layouts and takes hits.
    virtual bool visible() const { return m_Visible; }
    virtual void set_visible(bool visible);
    /// The colour is kept for the sprites to come.
    void set_color(Engine::Color color) override;
    Engine::Color color() const override { return Image::color(); }
    /// While the image is hidden, a write waits for the next change of `visible`.
    void set_raycastTarget(bool isTarget) override;
    bool raycastTarget() const override { return Image::raycastTarget(); }

    /// Added when the object has none.
    PROPERTY Ref<HitPolygon> polygon();
    bool IsRaycastLocationValid(Engine::Vector2 screenPoint, const Ref<Engine::Camera>& camera) override;
    void RecalculateClipping() override;

protected:
    /// Shows a sprite that the caller keeps, as it stands: the name and any load under way are dropped, so that the
    /// next name loads again. No native size, no onComplete.
    void ShowOwnSprite(const Ref<Engine::Sprite>& sprite);

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnParentChanged() override;
    void OnCanvasHierarchyChanged() override;
    void OnPopulateMesh(Engine::MeshBuilder& mesh) override;

private:
    /// Whether a sprite came with a reference of the asset system, which the image must give back.
    enum class Origin { AssetSystem, Other };

    bool HasRequest() const { return m_SpriteAssetName && !m_SpriteAssetName->empty(); }
    Engine::Routine LoadAsync();
    Engine::Routine DownLoaderAsync();
    void Apply(Ref<Engine::Sprite> sprite, Origin origin);
    void Present(const Ref<Engine::Sprite>& sprite);

    STORED std::optional<std::string> m_SpriteAssetName;
    STORED bool m_Visible = true;
    STORED std::vector<Ref<Engine::Sprite>> m_Sprites;
    STORED Ref<Engine::Sprite> m_ErrorSprite;
    /// Whether `polygon` decides about hits.
    STORED bool m_IsColliderRaycast = false;
    /// With the flag, this mask clips the image wherever it lies.
    STORED bool m_IsCanSortingMask = false;
    STORED Ref<Engine::RectMask> m_xParentMask;
    STORED bool m_IgnoreAttachingCanvas = false;
    /// Templates carry it; it has no effect.
    STORED bool m_WaitFrame = false;

    Ref<Engine::Sprite> m_RawSprite;
    Origin m_RawOrigin = Origin::Other;
    std::optional<std::string> m_CurSpriteAssetName;
    std::string m_ImageUrl;
    Engine::Color m_CacheColor = Engine::Color::white();
    /// None until it is first written.
    std::optional<bool> m_DefRaycastTarget;
    WeakRef<Engine::RectMask> m_ParentMask;
};

} // namespace XGUI
