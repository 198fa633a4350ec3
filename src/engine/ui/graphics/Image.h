#pragma once

#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/ImageMesh.h"
#include "engine/ui/layout/Layout.h"

namespace Engine {

class Sprite;

enum class ImageType { Simple, Sliced, Tiled, Filled };

/// Shows a sprite, or without one a rectangle of its colour.
class Image : public Graphic, public LayoutSource, public HitFilter {
public:
    Ref<Sprite> sprite() const { return m_Sprite; }
    virtual void set_sprite(const Ref<Sprite>& sprite);
    /// Shown in place of `sprite` while it is set, as by a pressed button.
    Ref<Sprite> overrideSprite() const { return m_OverrideSprite; }
    void set_overrideSprite(const Ref<Sprite>& sprite);
    /// The one of the two that is drawn; none when that was destroyed.
    Ref<Sprite> shownSprite() const;

    ImageType type() const { return m_Type; }
    void set_type(ImageType type);
    /// For simple and filled images: the largest part of the rectangle that has the sprite's proportions.
    bool preserveAspect() const { return m_PreserveAspect; }
    void set_preserveAspect(bool preserve);
    /// For sliced and tiled images.
    bool fillCenter() const { return m_FillCenter; }
    void set_fillCenter(bool fill);

    FillMethod fillMethod() const { return m_FillMethod; }
    void set_fillMethod(FillMethod method);
    /// Kept within 0 and 1.
    float fillAmount() const { return m_FillAmount; }
    void set_fillAmount(float amount);
    bool fillClockwise() const { return m_FillClockwise; }
    void set_fillClockwise(bool clockwise);
    /// Counted from 0. Horizontal: left, right. Vertical: bottom, top. Radial90: the corners clockwise from the bottom
    /// left. Radial180: bottom, left, top, right. Radial360: bottom, right, top, left.
    int fillOrigin() const { return m_FillOrigin; }
    void set_fillOrigin(int origin);

    bool hasBorder() const;
    /// Sprite pixels to one local unit.
    float pixelsPerUnit() const;

    Ref<Texture> mainTexture() const override;
    void SetNativeSize() override;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& camera) override;
    float preferredWidth() const override { return PreferredSize().x; }
    float preferredHeight() const override { return PreferredSize().y; }

protected:
    void OnPopulateMesh(MeshBuilder& mesh) override;

private:
    Vector2 NativeSize() const;
    Vector2 PreferredSize() const;
    Rect DrawnRect() const;

    STORED SCRIPT_NAME("sprite") Ref<Sprite> m_Sprite;
    STORED SCRIPT_NAME("type") ImageType m_Type = ImageType::Simple;
    STORED SCRIPT_NAME("preserveAspect") bool m_PreserveAspect = false;
    STORED SCRIPT_NAME("fillCenter") bool m_FillCenter = true;
    STORED SCRIPT_NAME("fillMethod") FillMethod m_FillMethod = FillMethod::Radial360;
    STORED SCRIPT_NAME("fillAmount") float m_FillAmount = 1;
    STORED SCRIPT_NAME("fillClockwise") bool m_FillClockwise = true;
    STORED SCRIPT_NAME("fillOrigin") int m_FillOrigin = 0;
    Ref<Sprite> m_OverrideSprite;
};

} // namespace Engine
