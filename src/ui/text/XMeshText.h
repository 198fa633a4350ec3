#pragma once

#include "engine/ui/text/MeshText.h"

#include <optional>

namespace XGUI {

class XMeshTextHrefEvent;

/// The client's standard text. It adds fixed labels from the language table, a grey look, two-colour gradients, link
/// clicks, and inline sprites by asset name.
class XMeshText : public Engine::MeshText {
public:
    using HrefClickEvent = Engine::Event<void(std::string linkId, std::string linkText)>;

    /// The grey look: the colour of a text without outline, and the outline of one that has one.
    static constexpr Engine::Color grayColor = {0.22745098f, 0.27058825f, 0.36078432f, 1};
    static constexpr Engine::Color grayOutlineColor = {0.43f, 0.43f, 0.43f, 1};

    /// A fixed label with an id other than 0 takes its words from the language table when it is created.
    STORED bool isStatic = false;
    STORED int languageId = 0;
    /// Whether a click beside all links is reported too, as ("-1", ""). Counts until OnHrefClick is first read.
    STORED bool notlinkIdCallEvent = false;

    /// "ff8800", "ff880080" or "f80" as a colour; (0, 0, 0, 0) for anything else.
    static Engine::Color ToColor(const std::string& colorName);

    /// A colour that is written while grey shows at once, and is the one to return to.
    void set_color(Engine::Color color) override;
    Engine::Color color() const override { return MeshText::color(); }
    /// The saturation is ignored: it lets scripts grey any graphic with the same call.
    void SetGray(bool gray, float saturation = 0);
    /// The outline that it replaces is what SetGray(false) returns to.
    void SetOutlineColor(Engine::Color color);

    /// From top to bottom in the vertical mode, else from left to right. Nothing while the gradient is off. This form
    /// shows with the next rebuild; the other sets the mode and asks for one.
    void SetGradientColor(Engine::Color oneColor, Engine::Color twoColor);
    void SetGradientColor(Engine::Color oneColor, Engine::Color twoColor, int colorMode);

    /// The first reading makes the text take clicks.
    PROPERTY HrefClickEvent& OnHrefClick();

    /// Reads the name of the font. Writing loads the inline sprites of that asset name, unless a load is under way.
    std::string fontAssetName() const;
    void set_fontAssetName(const std::string& name);

    void RecalculateClipping() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnParentChanged() override;
    void OnCanvasHierarchyChanged() override;

private:
    Engine::Routine LoadSpriteAsset(std::string name);
    void KeepLoadedSprites(const Ref<Engine::TextSprites>& sprites);

    STORED bool m_IgnoreAttachingCanvas = false;

    Ref<XMeshTextHrefEvent> hrefEvent;
    bool m_isGrey = false;
    /// What the end of the grey look returns to.
    std::optional<Engine::Color> m_CacheColor;
    std::optional<Engine::Color32> m_CacheOutlineColor;
    WeakRef<Engine::RectMask> m_ParentMask;
    Engine::RoutineHandle m_SpriteLoad;
    /// Holds a reference of the asset system.
    Ref<Engine::TextSprites> m_LoadedSprites;
};

} // namespace XGUI
