/*
 * Draws the emoji quads handed to it as one mesh, textured with the atlas. set_MeshInfo keeps the
 * quads by reference, OnPopulateMesh turns them into vertices, and material() sets up the shader
 * once from the atlas and the animation fields. Setting quads does not itself ask for a redraw;
 * BeginDraw does.
 */
#include "ui/text/SpriteGraphic.h"

#include "engine/render/Material.h"
#include "engine/ui/graphics/MeshBuilder.h"
#include "render/XShader.h"

using namespace Engine;

namespace XGUI::EmojiText {

void MeshInfo::Clear() {
    Vertices.clear();
    UVs.clear();
}

bool MeshInfo::Equals(const Ref<MeshInfo>& other) const {
    return other && other->Vertices == Vertices && other->UVs == UVs;
}

Ref<Material> SpriteGraphic::material() const {
    if (_defaultMater) return _defaultMater;
    _defaultMater = New<Material>(XShader::GetShader(kShaderName));
    _defaultMater->SetFloat("_CellAmount", float(_cellAmount));
    _defaultMater->SetFloat("_Speed", _speed);
    // With a still atlas, or with none, the keyword is off.
    _defaultMater->SetKeyword("EMOJI_ANIMATION", m_spriteAsset && !m_spriteAsset->IsStatic);
    if (m_spriteAsset) _defaultMater->SetFloat("_MaxUVX", m_spriteAsset->maxUVX);
    return _defaultMater;
}

Ref<Texture> SpriteGraphic::mainTexture() const {
    return m_spriteAsset ? m_spriteAsset->TexSource : nullptr;
}

void SpriteGraphic::set_MeshInfo(const Ref<EmojiText::MeshInfo>& meshInfo) {
    if (meshInfo) {
        _meshInfo = meshInfo;
    } else if (_meshInfo) {
        // Emptied in place, so whoever else holds this object sees its quads go too.
        _meshInfo->Clear();
    }
}

void SpriteGraphic::OnPopulateMesh(MeshBuilder& mesh) {
    if (!_meshInfo) return;
    const size_t count =
        std::min({_meshInfo->Vertices.size(), _meshInfo->UVs.size(), size_t(MeshBuilder::kMaxVertices)});
    std::array<Vertex, 4> quad;
    // Only whole quads are drawn: 10 points with 9 coordinates give a count of 9, hence two quads,
    // and the ninth entry is left out.
    for (size_t i = 0; i + 4 <= count; i += 4) {
        for (size_t k = 0; k < 4; ++k) {
            quad[k].position = _meshInfo->Vertices[i + k];
            quad[k].uv0 = _meshInfo->UVs[i + k];
            quad[k].color = Color32(color());
        }
        mesh.AddQuad(quad);
    }
}

void SpriteGraphic::OnDestroy() {
    _defaultMater = nullptr;
    if (_meshInfo) _meshInfo->Clear();
    _meshInfo = nullptr;
    set_material(nullptr);
    Graphic::OnDestroy();
}

} // namespace XGUI::EmojiText
