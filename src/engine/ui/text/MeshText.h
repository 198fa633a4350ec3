#pragma once

#include "engine/ui/text/MeshTextLook.h"
#include "engine/ui/text/TextGraphic.h"

namespace Engine {

/// The richer of the two texts: sharp at any scale, with links, inline sprites, outline, underlay and gradients.
/// Unlike `Text` it runs over the bottom of its rectangle by default. docs/text.md lists its tags.
class MeshText : public TextGraphic {
public:
    MeshText();

    /// The alpha of `color`.
    float alpha() const { return m_Color.a; }
    void set_alpha(float alpha);

    /// Whether `colorGradient` multiplies the colour of each character.
    bool enableVertexGradient() const { return m_EnableVertexGradient; }
    void set_enableVertexGradient(bool value) { ChangeLook(m_EnableVertexGradient, value); }
    GradientMode colorMode() const { return m_ColorMode; }
    void set_colorMode(GradientMode value) { ChangeLook(m_ColorMode, value); }
    CornerColors colorGradient() const { return m_ColorGradient; }
    void set_colorGradient(const CornerColors& value) { ChangeLook(m_ColorGradient, value); }

    /// 1 is a tenth of the font size, which is also about the most; 0 leaves the outline to the material.
    float outlineWidth() const { return CurrentEffects().outlineWidth; }
    void set_outlineWidth(float width) { ChangeLook(m_OutlineWidth, width); }
    bool hasOutline() const { return outlineWidth() > 0; }
    /// Writing it while the outline is the material's makes that outline the text's own.
    Color32 outlineColor() const { return CurrentEffects().outlineColor; }
    void set_outlineColor(Color32 color);
    /// A shadow behind the text; clear for none.
    Color32 underlayColor() const { return m_UnderlayColor; }
    void set_underlayColor(Color32 value) { ChangeLook(m_UnderlayColor, value); }
    /// In the unit of `outlineWidth`.
    Vector2 underlayOffset() const { return m_UnderlayOffset; }
    void set_underlayOffset(Vector2 value) { ChangeLook(m_UnderlayOffset, value); }
    /// The graphic's material, on the shader "Engine/MeshText". Its outline and underlay serve a text that has none.
    Ref<Material> fontMaterial() const { return material(); }
    void set_fontMaterial(const Ref<Material>& material) { set_material(material); }
    void set_material(const Ref<Material>& material) override;
    Ref<Material> defaultMaterial() const override;

    /// What `<sprite>` tags show. Without it they are text.
    Ref<TextSprites> spriteAsset() const { return m_SpriteAsset; }
    void set_spriteAsset(const Ref<TextSprites>& value) { ChangeLayout(m_SpriteAsset, value); }
    /// Gives every sprite the text's colour, as `tint=1` does for one. All take its alpha.
    bool tintAllSprites() const { return m_TintAllSprites; }
    void set_tintAllSprites(bool value) { ChangeLook(m_TintAllSprites, value); }
    /// Whether the two colours below multiply each sprite.
    bool enableSpriteGradient() const { return m_EnableSpriteGradient; }
    void set_enableSpriteGradient(bool value) { ChangeLook(m_EnableSpriteGradient, value); }
    Color spriteGradientTop() const { return m_SpriteGradientTop; }
    void set_spriteGradientTop(Color value) { ChangeLook(m_SpriteGradientTop, value); }
    Color spriteGradientBottom() const { return m_SpriteGradientBottom; }
    void set_spriteGradientBottom(Color value) { ChangeLook(m_SpriteGradientBottom, value); }

    /// In text order.
    std::vector<TextLink> GetLinks() const { return layout().text().links; }
    /// The link under a screen point, seen through the canvas's event camera.
    std::optional<TextLink> FindLink(Vector2 screenPoint, const Ref<Camera>& camera) const;

    /// Rebuilds the texts whose material now asks for other effects. The frame calls this.
    HOST_ONLY static void FollowMaterials();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnPopulateMesh(MeshBuilder& mesh) override;
    Ref<TextSprites> InlineSprites() const override { return m_SpriteAsset; }

    STORED SCRIPT_NAME("enableVertexGradient") bool m_EnableVertexGradient = false;
    STORED SCRIPT_NAME("colorMode") GradientMode m_ColorMode = GradientMode::FourCorners;
    STORED SCRIPT_NAME("colorGradient") CornerColors m_ColorGradient;
    STORED SCRIPT_NAME("outlineWidth") float m_OutlineWidth = 0;
    STORED SCRIPT_NAME("outlineColor") Color32 m_OutlineColor = {0, 0, 0, 255};
    STORED SCRIPT_NAME("underlayColor") Color32 m_UnderlayColor;
    STORED SCRIPT_NAME("underlayOffset") Vector2 m_UnderlayOffset = {0.6f, -0.6f};
    STORED SCRIPT_NAME("spriteAsset") Ref<TextSprites> m_SpriteAsset;
    STORED SCRIPT_NAME("tintAllSprites") bool m_TintAllSprites = false;
    STORED SCRIPT_NAME("enableSpriteGradient") bool m_EnableSpriteGradient = false;
    STORED SCRIPT_NAME("spriteGradientTop") Color m_SpriteGradientTop = Color::white();
    STORED SCRIPT_NAME("spriteGradientBottom") Color m_SpriteGradientBottom = Color::white();

private:
    TextEffects CurrentEffects() const;
    MeshTextLook CurrentLook() const;
    void WatchMaterial();

    TextEffects m_BuiltEffects;
};

} // namespace Engine
