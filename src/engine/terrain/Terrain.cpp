/*
 * Draws a terrain as patches of ground and as plants. Patches are built from the terrain data at
 * the first draw and kept until the data is set again or resources are released. The late update
 * keeps a smaller copy of the ground's texture, which patches beyond `baseMapDistance` use. For
 * each view `AddDraws` leaves out what the frustum does not meet and adds one draw item for each
 * patch or plant that remains; the plants' matrices are computed anew each time.
 */
#include "engine/terrain/Terrain.h"

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainPatch.h"

namespace Engine {
namespace {

Ref<Texture2D> Shrink(const Texture2D& source, int side) {
    constexpr int kTaps = 4;
    const Ref<Texture2D> shrunk = New<Texture2D>(side, side, TextureFormat::RGBA32, true);
    // The centres of four equal parts of a texel, as a share of the whole side: with a side of 2,
    // texel 1 is sampled from (1 + 0.125) / 2 = 0.5625 onwards.
    const auto coordinate = [=](int texel, int tap) { return (texel + (tap + 0.5f) / kTaps) / side; };
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            Color sum = Color::clear();
            // One counter covers the 4 by 4 grid: tap 6 is column 2 of row 1.
            for (int tap = 0; tap < kTaps * kTaps; ++tap)
                sum = sum + source.GetPixelBilinear(coordinate(x, tap % kTaps), coordinate(y, tap / kTaps));
            shrunk->SetPixel(x, y, sum * (1.0f / (kTaps * kTaps)));
        }
    }
    shrunk->set_wrapMode(source.wrapMode());
    shrunk->Apply();
    return shrunk;
}

} // namespace

Terrain::Terrain() = default;
Terrain::~Terrain() = default;

void Terrain::set_terrainData(const Ref<TerrainData>& data) {
    // The patches were built from the old data; the next draw makes new ones.
    m_Patches.clear();
    m_Data = data;
}

Bounds Terrain::bounds() const {
    const Vector3 size = m_Data ? m_Data->size() : Vector3::zero();
    Bounds local = Bounds::MinMax(Vector3::zero(), size);
    float overhang = 0;
    if (m_Data && drawTreesAndFoliage) {
        for (const TerrainFoliage& foliage : m_Data->foliage) {
            if (!foliage.mesh) continue;
            const Bounds plant = foliage.mesh->bounds();
            // A plant's foot is on the ground, but its mesh may reach past the terrain's box by
            // the distance to its farthest point. The two lengths added are an upper limit for
            // that: a centre 1 away and extents of length 2 at scale 1.5 give 4.5.
            overhang = std::max(overhang, (plant.center.magnitude() + plant.extents.magnitude()) * foliage.scale);
        }
    }
    local.Expand(2 * overhang);
    return local.Transformed(transform()->localToWorldMatrix());
}

void Terrain::OnLateUpdate() {
    const Ref<Material> ground = sharedMaterial();
    const Ref<Texture2D> source = m_Data && ground ? ground->mainTexture().As<Texture2D>() : nullptr;
    const int side = m_Data ? std::max(m_Data->baseMapResolution, 1) : 0;
    // A base map no smaller than the texture's longer side would save nothing, so there is none: a
    // 1024 texture with a resolution of 1024 is used as it is.
    if (!source || side >= std::max(source->width(), source->height())) return m_BaseMap.Reset();
    // Shrinking reads 16 samples a texel, so it is repeated only when the texture object or the
    // side has changed.
    if (m_BaseMap && m_BaseMapSource == source && m_BaseMap->width() == side) return;
    m_BaseMap = Shrink(*source, side);
    m_BaseMapSource = source;
}

void Terrain::ReleaseResources() {
    Renderer::ReleaseResources();
    m_Patches.clear();
    m_BaseMap.Reset();
}

void Terrain::AddDraws(const RenderView& view, DrawItem& draw, DrawList& list) {
    if (!m_Data) return;
    if (m_Patches.empty()) MakePatches();
    AddGround(view, draw, list);
    if (drawTreesAndFoliage) AddFoliage(view, draw, list);
}

void Terrain::MakePatches() {
    // Heights are samples at the corners of cells, so 65 samples a side make 64 cells.
    const int cells = m_Data->resolution() - 1;
    for (int row = 0; row < cells; row += TerrainPatch::kCellsPerSide) {
        for (int column = 0; column < cells; column += TerrainPatch::kCellsPerSide)
            m_Patches.push_back(std::make_unique<TerrainPatch>(*m_Data, column, row));
    }
}

// The item is taken by value, so what is set here does not carry over into the foliage's items.
void Terrain::AddGround(const RenderView& view, DrawItem draw, DrawList& list) {
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    draw.localToWorld = &toWorld;
    // What one unit of the terrain's height measures on the screen, from one unit away.
    const float pixelsPerUnit = std::abs(view.projection.m11) * float(view.camera->pixelHeight()) / 2 *
                                toWorld.MultiplyVector(Vector3::up()).magnitude();
    for (const std::unique_ptr<TerrainPatch>& patch : m_Patches) {
        draw.worldBounds = patch->bounds().Transformed(toWorld);
        if (!view.frustum.Intersects(draw.worldBounds)) continue;
        const float distance = std::sqrt(draw.worldBounds.SqrDistance(view.position));
        // Turns the error allowed in pixels into one in units of height: with 750 pixels a unit, 5
        // pixels at a distance of 300 allow 5 * 300 / 750 = 2 units. In an orthographic view
        // distance does not change the size on screen, so 1 stands in for it.
        draw.geometry =
            &patch->GeometryWithin(heightmapPixelError * (view.orthographic ? 1 : distance) / pixelsPerUnit);
        // Also null while there is no base map.
        draw.mainTexture = distance > baseMapDistance ? m_BaseMap.get() : nullptr;
        draw.sortPoint = draw.worldBounds.center;
        list.Add(draw);
    }
}

void Terrain::AddFoliage(const RenderView& view, DrawItem draw, DrawList& list) {
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    // Plants do not take over the lightmap and properties that the item arrived with.
    draw.lightmapIndex = -1;
    draw.properties = nullptr;
    for (const TerrainFoliage& foliage : m_Data->foliage) {
        if (!foliage.mesh) continue;
        draw.geometry = &foliage.mesh->geometry();
        draw.material = foliage.material.get();
        for (const Vector2& place : foliage.positions) {
            // Places are on the ground plane, so their y is the terrain's z, and the height comes
            // from the data.
            const Vector3 foot(place.x, m_Data->HeightAt(place.x, place.y), place.y);
            const Matrix4x4 plantToWorld =
                toWorld * Matrix4x4::TRS(foot, Quaternion::identity(), Vector3::one() * foliage.scale);
            draw.worldBounds = foliage.mesh->bounds().Transformed(plantToWorld);
            if (!view.frustum.Intersects(draw.worldBounds)) continue;
            // The matrix is a local of this loop, so the item needs a copy that the list keeps.
            // The ground's items point at the transform's own matrix instead.
            draw.localToWorld = list.Keep(plantToWorld);
            draw.sortPoint = draw.worldBounds.center;
            list.Add(draw);
        }
    }
}

} // namespace Engine
