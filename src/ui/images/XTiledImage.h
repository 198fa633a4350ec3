#pragma once

#include "ui/images/XImage.h"

namespace XGUI {

/// How many tiles one mesh holds across and up, with the frame's two rows and columns left out.
struct HOST_ONLY TileGrid {
    int columns;
    int rows;
};

/// The largest grid of about the proportions of `columns` to `rows` that keeps a mesh within its vertex limit: with a
/// filled centre and, with `framed`, a border round it; or, with `frameOnly`, only the border's edges.
TileGrid FitTileGrid(double columns, double rows, bool framed, bool frameOnly);

/// An image that repeats its sprite in a grid counted in tiles, and sizes its rectangle to the grid. The sprite's
/// border, when it has one, frames the grid. `AdjustOffset` pulls each column left by x times its index and each row
/// below the top one up by y times its distance from the top, so that neighbouring tiles overlap.
class XTiledImage : public XImage {
public:
    /// Sizes the rectangle to (tile width x Row, tile height x Column). Nothing while the image is hidden.
    void CalculateRect();

    Engine::Vector2 AdjustOffset() const { return m_adjustOffset; }
    void set_AdjustOffset(Engine::Vector2 offset);
    /// In sprite pixels. While it is (0, 0) the sprite's size is used; reading it then keeps that size for good.
    Engine::Vector2 OverrideSpriteSize();
    void set_OverrideSpriteSize(Engine::Vector2 size);
    /// Tiles up: `Column` multiplies the height. Both counts are kept within 0..16250, the tiles that one mesh can
    /// hold, and a count that is not finite gives 1; either is reported once per image.
    float Column() const { return m_column; }
    void set_Column(float count);
    /// Tiles across: `Row` multiplies the width.
    float Row() const { return m_row; }
    void set_Row(float count);

    /// Replaces the mesh by the tiles, the frame's edges and its corners. Past the vertex limit the tiles grow, with an
    /// error in the log the first time.
    void GenerateTiledSprite(Engine::MeshBuilder& mesh);
    Engine::Vector4 GetAdjustedBorders(Engine::Vector4 border, const Engine::Rect& adjustedRect) const;

protected:
    void OnCreate() override;
    void OnPopulateMesh(Engine::MeshBuilder& mesh) override;

private:
    Engine::Vector2 TileSize() const;
    /// What has been reported of this image, so that each fault is logged once.
    enum Report : uint8_t { kBadRow = 1, kBadColumn = 2, kTileLimit = 4 };
    float TileCount(float count, Report report);
    bool ReportOnce(Report report) { return !(m_Reported & report) && (m_Reported |= report); }

    STORED Engine::Vector2 m_adjustOffset;
    STORED Engine::Vector2 m_overrideSpriteSize;
    STORED float m_column = 1;
    STORED float m_row = 1;
    uint8_t m_Reported = 0;
};

} // namespace XGUI
