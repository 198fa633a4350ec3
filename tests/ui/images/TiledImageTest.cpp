/*
 * Checks an image that repeats its sprite: how the tile counts size the rect, where each quad
 * lies, and what happens when there are too many tiles. In this component Row counts tiles along x
 * and Column counts them along y. Most tests go through ShowTiled, which publishes `image` and the
 * mesh helpers to Lua. The last one calls the grid fitting function directly, without an image.
 */
#include "engine/render/Sprite.h"
#include "tests/support/InterfaceFixture.h"
#include "ui/images/XTiledImage.h"

using namespace Engine;
using namespace Testing;

namespace {

class TiledImages : public InterfaceFixture {
public:
    /// A sprite of `size` pixels at one pixel per unit; packed unless it fills its texture.
    Ref<Sprite> MakeSprite(Vector2 size, bool packed = true, Vector4 border = {}) {
        // Doubling the width leaves half the texture outside the sprite. Wrapping such a texture
        // would show that other half as well, so a packed sprite has to be tiled with separate
        // quads.
        const auto texture = New<Texture2D>(int(size.x) * (packed ? 2 : 1), int(size.y));
        return New<Sprite>(texture, Engine::Rect({}, size), Vector2(0.5f, 0.5f), 100, border);
    }

    /// The image as the global `image`, with helpers that read the rebuilt mesh.
    void ShowTiled(const Ref<Sprite>& sprite) {
        // A pivot of (0, 0) puts the rect's lower left corner at the mesh origin, so the expected
        // positions can be read as plain distances.
        Show(R"({"rect": {"pivot": [0, 0]}, "components": {"XTiledImage": {"autoSetNativeSize": false}}})");
        SetGlobal("sprite", sprite);
        RunLua(R"(
            image = root:GetComponent(XGUI.XTiledImage)
            image:SetSprite(sprite)
            function quads() image:Rebuild() return image.mesh.vertexCount // 4 end
            -- The corners of quad i, from 0, and its texture's top right.
            function quad(i)
                local min, max = image.mesh:GetVertex(i * 4).position, image.mesh:GetVertex(i * 4 + 2).position
                return min.x, min.y, max.x, max.y, image.mesh:GetVertex(i * 4 + 2).uv0
            end)");
    }
};

// An offset makes tiles overlap without changing the rect: 40 wide tiles with an offset of 10
// start at 0, 30 and 60, and the rect stays 120. With 2.5 tiles upward the rect is 100 high and
// quads run from the top down. The half tile covers 80..100 and uses half the texture height; the
// whole ones start at 45 and 10, each reaching 5 into the one above.
TEST_F(TiledImages, RowsAndColumnsSizeTheRectAndLayTheTiles) {
    ShowTiled(MakeSprite({40, 40}));
    RunLua(R"(
        image.Row = 3
        assert(root.rect.width == 120 and root.rect.height == 40 and quads() == 3)
        image.AdjustOffset = Engine.Vector2(10, 0)
        assert(quads() == 3)
        for i = 0, 2 do
            local x1, _, x2 = quad(i)
            assert(x1 == i * 30 and x2 == i * 30 + 40, x1)
        end
        assert(root.rect.width == 120)

        image.Row, image.AdjustOffset = 1, Engine.Vector2(0, 5)
        image.Column = 2.5
        assert(root.rect.height == 100 and quads() == 3)
        local top = { quad(0) }
        assert(top[2] == 80 and top[4] == 100 and near(top[5].y, sprite.outerUV.y + (sprite.innerUV.w - sprite.innerUV.y) / 2))
        local _, middle = quad(1)
        local _, bottom = quad(2)
        assert(middle == 45 and bottom == 10, middle .. " " .. bottom))");
}

// The first sprite fixes the tile size at 40 x 20, and the later 8 x 8 sprite does not alter it,
// so two tiles are 80 wide. While hidden, the image has no quads, and a new Row leaves the rect
// alone.
TEST_F(TiledImages, TheSpriteSizeIsKeptOnceReadAndAHiddenImageKeepsItsRect) {
    ShowTiled(MakeSprite({40, 20}));
    RunLua(R"(
        assert(image.OverrideSpriteSize == Engine.Vector2(40, 20))
        image:SetSprite(Host.Engine.Sprite(Engine.Texture2D(8, 8)))
        image.Row = 2
        assert(root.rect.width == 80 and root.rect.height == 20)
        image.visible = false
        image.Row = 5
        assert(root.rect.width == 80 and quads() == 0))");
}

// The sprite fills its texture, so wrapping does the tiling: one 120 x 80 quad with UVs up to (3,
// 2). The offset has no effect on this path.
TEST_F(TiledImages, ARepeatingSpriteIsOneQuadThatWraps) {
    ShowTiled(MakeSprite({40, 40}, false));
    RunLua(R"(
        image.Row, image.Column, image.AdjustOffset = 3, 2, Engine.Vector2(10, 10)
        assert(quads() == 1)
        local x1, y1, x2, y2, uv = quad(0)
        assert(x1 == 0 and y1 == 0 and x2 == 120 and y2 == 80 and uv.x == 3 and uv.y == 2))");
}

// 200 x 100 tiles would take 80000 vertices. The grid is reduced to 180 x 90 = 16200 quads over
// the same 800 x 400 rect, so each tile grows from 4 to 800 / 180, about 4.444.
TEST_F(TiledImages, TooManyTilesGrowInsteadAndLogOnce) {
    ShowTiled(MakeSprite({4, 4}));
    RunLua(R"(
        image.Row, image.Column = 200, 100
        assert(quads() == 16200)
        local x1, y1, x2, y2 = quad(0)
        assert(near(x2 - x1, 4.444) and near(y2 - y1, 4.444)))");
    EXPECT_TRUE(TakeError("Tile limit exceeded on image \"Template(Clone)\". Larger tiles are used."));
    // The message was taken by the check above, so a second match here would mean it had been
    // logged again.
    EXPECT_FALSE(TakeError("Tile limit"));
}

TEST_F(TiledImages, AFramedGridStaysWithinTheLimitWhateverItsShape) {
    ShowTiled(MakeSprite({12, 12}, true, {4, 4, 4, 4}));
    const auto image = Eval<Ref<XGUI::XTiledImage>>("image");
    struct Case {
        float row, column;
        bool fillCenter;
    };
    bool isFirst = true;
    for (const Case& shape :
         {Case{200, 100, true}, Case{16000, 1, true}, Case{1, 16000, false}, Case{9000, 2, false}}) {
        image->set_Row(shape.row);
        image->set_Column(shape.column);
        image->set_fillCenter(shape.fillCenter);
        image->Rebuild();
        const int vertices = image->mesh()->vertexCount();
        // More than four quads proves that a long, thin grid was reduced and not collapsed to
        // almost nothing.
        EXPECT_GT(vertices, 4 * 4) << shape.row << " x " << shape.column;
        EXPECT_LE(vertices, MeshBuilder::kMaxVertices) << shape.row << " x " << shape.column;
        // Once for the image, not at every build.
        EXPECT_EQ(TakeError("Tile limit exceeded"), std::exchange(isFirst, false));
    }
}

// The expected grids all stay within 16250 quads. A plain grid is 180 x 90 = 16200; a frame adds
// two tiles each way, so 5414 x 1 counts as 5416 x 3 = 16248; a frame alone counts its outline, 2
// * (8122 + 1) + 4 = 16250. The result is scaled to the limit in both directions: 10000 x 1 comes
// back as 12747 x 1. A side of 0 becomes 1.
TEST(TileGrids, KeepTheirShapeAndNeverReachZero) {
    struct Case {
        double columns, rows;
        bool framed, frameOnly;
        int fittedColumns, fittedRows;
    };
    for (const Case& grid : {Case{200, 100, false, false, 180, 90}, Case{200, 100, true, false, 177, 88},
                             Case{100000, 1, true, false, 5414, 1}, Case{10000, 1, false, false, 12747, 1},
                             Case{9000, 9000, false, true, 4061, 4061}, Case{20000, 0, false, true, 8122, 1}}) {
        const XGUI::TileGrid fitted = XGUI::FitTileGrid(grid.columns, grid.rows, grid.framed, grid.frameOnly);
        EXPECT_EQ(fitted.columns, grid.fittedColumns) << grid.columns << " x " << grid.rows;
        EXPECT_EQ(fitted.rows, grid.fittedRows) << grid.columns << " x " << grid.rows;
    }
}

} // namespace
