#pragma once

#include "engine/base/Vector3.h"
#include "engine/ui/graphics/Graphic.h"
#include "ui/text/SpriteAsset.h"

namespace XGUI::EmojiText {

/// The quads of emoji to draw, four entries per quad in each list.
class MeshInfo : public Engine::Counted {
public:
    std::vector<Engine::Vector3> Vertices;
    std::vector<Engine::Vector2> UVs;

    void Clear();
    /// Exactly the same points and coordinates.
    bool Equals(const Ref<MeshInfo>& other) const;
};

/// Draws every emoji of one atlas on a panel, in one draw with the emoji shader. Its inline manager gives it the quads.
class SpriteGraphic : public Engine::Graphic {
public:
    static constexpr const char* kShaderName = "X_Shader/G_GUI/Emoji";

    STORED Ref<SpriteAsset> m_spriteAsset;
    /// Frames of each animated emoji, and frames a second.
    STORED int _cellAmount = 1;
    STORED float _speed = 0;

    /// Made on first request from the atlas and the fields above; later changes of them do not reach it.
    Ref<Engine::Material> material() const override;
    Ref<Engine::Texture> mainTexture() const override;

    /// Writing none empties the present one.
    PROPERTY Ref<EmojiText::MeshInfo> MeshInfo() const { return _meshInfo; }
    void set_MeshInfo(const Ref<EmojiText::MeshInfo>& meshInfo);
    /// Asks for a new mesh and material.
    void BeginDraw() { SetAllDirty(); }

protected:
    void OnPopulateMesh(Engine::MeshBuilder& mesh) override;
    void OnDestroy() override;

private:
    mutable Ref<Engine::Material> _defaultMater;
    Ref<EmojiText::MeshInfo> _meshInfo;
};

} // namespace XGUI::EmojiText
