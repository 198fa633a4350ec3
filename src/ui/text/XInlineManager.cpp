/*
 * Collects emoji quads by atlas and text, and turns them into one mesh per atlas graphic.
 * UpdateTextInfo() stores a text's quads and marks the atlas id; OnUpdate() rebuilds just the
 * marked atlases and then clears the marks. XInlineText looks its tags up in the index that
 * Initialize() builds, so a text converted before that finds no emoji.
 */
#include "ui/text/XInlineManager.h"

#include "engine/base/Log.h"
#include "ui/text/XInlineText.h"

#include <algorithm>

using namespace Engine;

namespace XGUI::EmojiText {

namespace {

constexpr size_t kCorners = 4;

} // namespace

void XInlineManager::OnCreate() {
    Initialize();
}

void XInlineManager::Initialize() {
    for (const Ref<SpriteGraphic>& graphic : _spriteGraphics) {
        if (!graphic || !graphic->m_spriteAsset) continue;
        const Ref<SpriteAsset>& atlas = graphic->m_spriteAsset;
        // The first graphic with an atlas id wins, as in GraphicOf(), and a second call leaves
        // atlases already indexed as they are.
        if (m_IndexSpriteInfo->ContainsKey(atlas->Id)) continue;
        const auto groups = New<TagGroups>();
        for (const SpriteInforGroup& group : atlas->ListSpriteGroup) {
            if (group.ListSpriteInfor.empty() || groups->ContainsKey(group.Tag)) continue;
            // XInlineText copies the coordinates of this first cell for its quad. A group left out
            // here does not claim its tag, so a later group with the same tag can still take it.
            if (group.ListSpriteInfor.front().Uv.size() != kCorners) {
                Log::Warning("emoji atlas {0}: \"{1}\" is left out, its first cell needs four texture coordinates",
                             atlas->name(), group.Tag);
                continue;
            }
            groups->Set(group.Tag, group);
        }
        m_IndexSpriteInfo->Set(atlas->Id, groups);
    }
}

Ref<SpriteGraphic> XInlineManager::GraphicOf(int id) const {
    for (const Ref<SpriteGraphic>& graphic : _spriteGraphics)
        if (graphic && graphic->m_spriteAsset && graphic->m_spriteAsset->Id == id) return graphic;
    return nullptr;
}

void XInlineManager::UpdateTextInfo(const Ref<XInlineText>& key, int id, const Ref<List<Ref<SpriteTagInfo>>>& value) {
    if (value) {
        if (const Ref<SpriteGraphic> graphic = GraphicOf(id)) {
            Ref<MeshInfo>& quads = _graphicMeshInfo[id][key];
            if (!quads) quads = New<MeshInfo>();
            quads->Clear();
            for (const Ref<SpriteTagInfo>& emoji : *value) {
                // Corners arrive in world space because text and graphic each have their own
                // transform; the mesh needs them local to the graphic.
                for (const Vector3& corner : emoji->Pos)
                    quads->Vertices.push_back(Utility::TransformWorld2Point(graphic->transform(), corner));
                // Missing coordinates become zero, so that UVs stays as long as Vertices, four
                // entries an emoji.
                for (size_t k = 0; k < kCorners; ++k)
                    quads->UVs.push_back(k < emoji->UVs.size() ? emoji->UVs[k] : Vector2());
            }
        }
    } else if (const auto texts = _graphicMeshInfo.find(id); texts != _graphicMeshInfo.end()) {
        if (Ref<MeshInfo>* quads = texts->second.Find(key)) {
            (*quads)->Clear();
            texts->second.Remove(key);
        }
    }
    // Marked after a withdrawal too, or the old quads would stay in the graphic's mesh.
    if (std::ranges::find(_renderIndexs, id) == _renderIndexs.end()) _renderIndexs.push_back(id);
}

void XInlineManager::OnUpdate() {
    for (const int id : _renderIndexs) {
        const Ref<SpriteGraphic> graphic = GraphicOf(id);
        if (!graphic) continue;
        const auto texts = _graphicMeshInfo.find(id);
        if (texts != _graphicMeshInfo.end() && texts->second.Count() > 0) {
            if (!graphic->MeshInfo()) graphic->set_MeshInfo(New<MeshInfo>());
            const auto merged = New<MeshInfo>();
            for (const auto& [text, quads] : texts->second) {
                merged->Vertices.insert(merged->Vertices.end(), quads->Vertices.begin(), quads->Vertices.end());
                merged->UVs.insert(merged->UVs.end(), quads->UVs.begin(), quads->UVs.end());
            }
            // The comparison spares a redraw when the texts report the same quads again, for
            // instance after a rebuild that moved nothing.
            if (merged->Equals(graphic->MeshInfo())) continue;
            graphic->set_MeshInfo(merged);
            graphic->BeginDraw();
        } else {
            if (graphic->MeshInfo()) graphic->MeshInfo()->Clear();
            graphic->BeginDraw();
        }
    }
    _renderIndexs.clear();
}

void XInlineManager::ClearAll() {
    _renderIndexs.clear();
    for (const Ref<SpriteGraphic>& graphic : _spriteGraphics) {
        if (!graphic || !graphic->MeshInfo()) continue;
        graphic->MeshInfo()->Clear();
        graphic->BeginDraw();
    }
    _graphicMeshInfo.clear();
}

void XInlineManager::OnDestroy() {
    ClearAll();
    // With no graphics listed, GraphicOf() returns null, so a later UpdateTextInfo() stores no
    // quads.
    _spriteGraphics.clear();
    Behaviour::OnDestroy();
}

} // namespace XGUI::EmojiText
