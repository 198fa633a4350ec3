/*
 * Draws the outline of an area query and a disc at each entity it selected. Draw replays the last
 * query held by BigWorldAreaUtility, and later updates fade that picture out, with discs at the
 * positions saved at the time. With simulate on, each update instead runs a new query from this
 * component's own fields and draws the result live. Origin, Heading and the three shape methods
 * check simulate to choose between those two sources. Simulated queries go through the same shared
 * state, so they replace the query that a replay would show.
 */
#include "world/zones/EntityTargetDraw.h"

#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "world/GMEntityManager.h"
#include "world/zones/BigWorldAreaUtility.h"

namespace BigWorld {

using namespace Engine;

namespace {

using Selection = BigWorldAreaUtility;

constexpr float kFadePerSecond = 0.2f;
constexpr float kLineWidth = 0.1f;
constexpr int kCircleSegments = 20;
constexpr int kMostFanPoints = 200;
constexpr int kSourceAlpha = 5, kOneMinusSourceAlpha = 10;
constexpr int kCullOff = 0, kCullBack = 2;
constexpr int kDepthTestOff = 0;

struct Shared {
    Ref<Material> lineMaterial;
    Ref<Mesh> circleMesh;
};

GameStatic<Shared> s_Shared;

Vector3 Direction(float yaw) {
    return Quaternion::Euler(0, yaw, 0) * Vector3::forward();
}

/// Clockwise from above; the last point repeats the first.
std::vector<Vector3> Ring(Vector3 centre, float radius, float startYaw) {
    std::vector<Vector3> points;
    // The 21 points lie 18 degrees apart, so that the line closes on its start.
    for (int index = 0; index <= kCircleSegments; ++index)
        points.push_back(centre + Direction(startYaw + float(index) * 360 / kCircleSegments) * radius);
    return points;
}

std::vector<Ref<Transform>> SelectedEntities() {
    std::vector<Ref<Transform>> found;
    // Ids may outlive their entities, so those no longer found are left out.
    for (const int id : Selection::entityIds()->items)
        if (const Ref<GMEntity> entity = GMEntityManager::GetEntity(id)) found.push_back(entity->transform());
    return found;
}

} // namespace

EntityTargetDraw::EntityTargetDraw() : m_MaterialPropertyBlock(New<MaterialPropertyBlock>()) {
    // The material is shared with the outlines, so the discs' colour and culling go into this
    // block instead of the material.
    m_MaterialPropertyBlock->SetColor("_Color", Color::red().WithAlpha(kAlpha));
    m_MaterialPropertyBlock->SetInt("_Cull", kCullBack);
}

Ref<Material> EntityTargetDraw::GetMaterial() {
    Ref<Material>& material = s_Shared->lineMaterial;
    if (material) return material;
    material = New<Material>(Shader::FindBuiltin("Engine/PlainColor"));
    material->SetInt("_SrcBlend", kSourceAlpha);
    material->SetInt("_DstBlend", kOneMinusSourceAlpha);
    material->SetInt("_Cull", kCullOff);
    material->SetInt("_ZWrite", 1);
    material->SetInt("_ZTest", kDepthTestOff);
    return material;
}

Ref<Mesh> EntityTargetDraw::GetCircleMesh() {
    Ref<Mesh>& mesh = s_Shared->circleMesh;
    if (mesh) return mesh;
    std::vector<int> triangles;
    // Every triangle starts at rim point 0, so no centre point is needed. The last one, 0-19-20,
    // has no area because point 20 repeats point 0.
    for (int rim = 1; rim < kCircleSegments; ++rim) triangles.insert(triangles.end(), {0, rim, rim + 1});
    mesh = New<Mesh>();
    mesh->set_vertices(Ring(Vector3::zero(), 1, 0));
    mesh->set_triangles(triangles);
    return mesh;
}

Ref<LineRenderer> EntityTargetDraw::lineRenderer() {
    if (m_LineRenderer) return m_LineRenderer;
    // OnDestroy leaves the line on the object, so one may already be there to take over.
    m_LineRenderer = GetOrAddComponent<LineRenderer>();
    m_LineRenderer->startColor = m_LineRenderer->endColor = Color::red().WithAlpha(kAlpha);
    m_LineRenderer->startWidth = m_LineRenderer->endWidth = kLineWidth;
    m_LineRenderer->useWorldSpace = true;
    m_LineRenderer->set_sharedMaterial(GetMaterial());
    m_LineRenderer->SetPositions({});
    return m_LineRenderer;
}

void EntityTargetDraw::Draw() {
    alpha = kAlpha;
    ShowInFull();
    m_DrawEntityPos.clear();
    // Positions are copied so that the fading discs stay where the entities stood, even if those
    // move or vanish.
    for (const Ref<Transform>& entity : SelectedEntities()) m_DrawEntityPos.push_back(entity->position());
    DrawOutline(AreaType(Selection::areaType));
}

void EntityTargetDraw::TestDraw() {
    SelectAround();
    Draw();
}

void EntityTargetDraw::DrawRectangle() {
    if (!simulate) {
        rectWidth = Selection::rectWidth();
        rectHeight = Selection::rectHeight();
    }
    // The angle of a replayed rectangle already holds its offset.
    const float yaw = simulate ? Heading() + rectOffsetAngle : Heading();
    const Vector3 ahead = Direction(yaw) * rectHeight;
    const Vector3 aside = Direction(yaw + 90) * (rectWidth / 2);
    const Vector3 left = Origin() - aside, right = Origin() + aside;
    // At yaw 0 a width of 4 and a height of 10 give, relative to the origin, the x, z corners -2,0
    // then -2,10 then 2,10 then 2,0, and the first again to close the line.
    lineRenderer()->SetPositions({left, left + ahead, right + ahead, right, left});
}

void EntityTargetDraw::DrawCircle() {
    if (simulate) {
        const Vector3 centre = Origin() + Direction(Heading() + circleOffsetAngle) * circleOffsetDis;
        return lineRenderer()->SetPositions(Ring(centre, circleRadius, Heading()));
    }
    // The replayed origin is already the moved centre, so the offset distance is not applied
    // again.
    circleRadius = Selection::circleRadius();
    circleOffsetAngle = Selection::circleOffsetAngle();
    lineRenderer()->SetPositions(Ring(Origin(), circleRadius, Heading() + circleOffsetAngle));
}

void EntityTargetDraw::Drawfan() {
    if (!simulate) {
        fanAngle = Selection::fanAngle();
        fanRadius = Selection::fanRadius();
        fanOffsetAngle = Selection::fanOffsetAngle();
    }
    // Roughly one point per degree: an angle of 60 gives the origin, 58 points on the arc and the
    // origin again. An angle of 300 is held to 200 points, with those on the arc 1.5 degrees
    // apart.
    const int count = std::min(Math::ToInt(fanAngle), kMostFanPoints);
    if (count < 1) return;

    const float firstYaw = Heading() + fanOffsetAngle - fanAngle / 2;
    std::vector<Vector3> points(count, Origin());
    for (int step = 0; step < count - 2; ++step)
        points[step + 1] += Direction(firstYaw + fanAngle / float(count) * float(step)) * fanRadius;
    lineRenderer()->SetPositions(points);
}

void EntityTargetDraw::OnUpdate() {
    if (simulate)
        Simulate();
    else
        FadeOut();
}

// The entity's object goes on to another entity, which must not inherit the outline.
void EntityTargetDraw::OnDestroy() {
    // Uses the field, since lineRenderer() would add a component to an object that never had one.
    if (m_LineRenderer) m_LineRenderer->set_enabled(false);
}

void EntityTargetDraw::Simulate() {
    // A finished fade leaves the line disabled, so simulation has to bring it back.
    if (!lineRenderer()->enabled()) ShowInFull();
    SelectAround();
    DrawOutline(areaType);
    for (const Ref<Transform>& entity : SelectedEntities()) DrawDisc(entity->position(), entity->rotation());
}

void EntityTargetDraw::FadeOut() {
    // A frame of 0.02 seconds takes away 0.004, so an alpha of 0.5 is gone after 2.5 seconds.
    const float loss = kFadePerSecond * Time::deltaTime();
    const Ref<LineRenderer> line = lineRenderer();
    alpha -= loss;
    line->startColor.a -= loss;
    line->endColor = line->startColor;
    if (alpha <= 0) {
        line->set_enabled(false);
        m_DrawEntityPos.clear();
    }
    m_MaterialPropertyBlock->SetColor("_Color", Color::red().WithAlpha(alpha));
    for (const Vector3& position : m_DrawEntityPos) DrawDisc(position, Quaternion::identity());
}

void EntityTargetDraw::SelectAround() {
    const auto [x, y, z] = transform()->position();
    const float heading = transform()->eulerAngles().y;
    if (areaType == AreaType::Rect)
        Selection::GetAreaRectEntitys(x, y, z, heading, rectWidth, rectHeight, rectOffsetAngle);
    else if (areaType == AreaType::Circle)
        Selection::GetAreaCircleEntitys(x, y, z, heading, circleRadius, circleOffsetDis, circleOffsetAngle);
    else if (areaType == AreaType::Fan)
        Selection::GetAreaFanEntitys(x, y, z, heading, fanRadius, fanAngle, fanOffsetAngle);
}

void EntityTargetDraw::ShowInFull() {
    const Color color = Color::red().WithAlpha(kAlpha);
    const Ref<LineRenderer> line = lineRenderer();
    m_MaterialPropertyBlock->SetColor("_Color", color);
    line->startColor = line->endColor = color;
    line->set_enabled(true);
}

void EntityTargetDraw::DrawOutline(AreaType type) {
    if (type == AreaType::Rect)
        DrawRectangle();
    else if (type == AreaType::Circle)
        DrawCircle();
    else if (type == AreaType::Fan)
        Drawfan();
}

void EntityTargetDraw::DrawDisc(Vector3 position, const Quaternion& rotation) {
    // The mesh has radius 1 and is not scaled, so a disc marks a place and not the entity's
    // volumeRadius.
    Graphics::DrawMesh(GetCircleMesh(), Matrix4x4::TRS(position, rotation, Vector3::one()), GetMaterial(), 0, nullptr,
                       0, m_MaterialPropertyBlock);
}

// A simulated area follows target, or this object when none is set; a replay stays at the
// remembered point.
Vector3 EntityTargetDraw::Origin() const {
    return simulate ? (target ? target : transform())->position() : Selection::targetPoint;
}

float EntityTargetDraw::Heading() const {
    return simulate ? (target ? target : transform())->eulerAngles().y : Selection::targetAngle();
}

} // namespace BigWorld
