/*
 * Parses a skill's target text into shapes and keeps them drawn until they are too old. DrawArea
 * empties the list and picks an anchor for each group, DebugDraw works out the shape's centre, and
 * DebugShape creates its object and appends it to m_LineDatas. OnUpdate then redraws the listed
 * shapes each frame and destroys the expired ones. A shape's centre and directions are fixed when
 * it is made, so later movement of the fighters does not change it.
 */
#include "diagnostics/tools/fight/FightDebugDraw.h"

#include "core/StringUtils.h"
#include "diagnostics/tools/fight/DrawTool.h"
#include "engine/base/Error.h"
#include "engine/base/Strings.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "mapfight/FightMathf2.h"
#include "mapfight/FightProgram.h"
#include "mapfight/MapFtingPro.h"

using namespace Engine;
using RUdar::Fight::CPoint;
using RUdar::Fight::FightMathf2;

namespace {

enum Shape { Rectangle = 1, Sector = 2, Circle = 3 };
enum Anchor { AtAttacker = 1, AtDefender = 2 };

GameStatic<Ref<FightDebugDraw>> s_Instance;

/// The whole number in field `index` of a group.
int Field(const std::vector<std::string>& group, size_t index) {
    // Checked before the access, so a short group fails with its text in the message. A rectangle
    // needs fields 0 to 3, a sector or a circle fields 0 to 4.
    if (index >= group.size()) Fail("the target group [{}] has no field {}", Strings::Join(group, ","), index);
    return Strings::ParseInt(group[index]);
}

} // namespace

Ref<FightDebugDraw> FightDebugDraw::Instance() {
    Ref<FightDebugDraw>& instance = *s_Instance;
    // During shutdown no component is added; the result is then whatever is held, possibly null,
    // so callers must check it.
    if (instance || Frame::isShuttingDown()) return instance;
    const Ref<RUdar::Fight::FightProgram> program = RUdar::Mapfting::MapFtingPro::instance()->fightProgram;
    if (!program) return nullptr;
    return instance = program->sceneObject()->AddComponent<FightDebugDraw>();
}

void FightDebugDraw::OnCreate() {
    // Scripts draw right after Instance has made the component, before it has started.
    mtransfomrm = transform();
}

void FightDebugDraw::DrawArea(int targetType, const std::string& targetParam, const Vector3& fightPoint,
                              const Ref<Transform>& attacker, const Ref<Transform>& defencer) {
    Clean();
    const std::vector<std::vector<std::string>> groups = RUdar::Utils::StringUtils::AnalysisToArray(targetParam);
    // Tested after Clean, so a type without the bit still removes the old shapes. Type 12 contains
    // 8 and draws; type 4 does not.
    if ((targetType & kDrawnTargetBit) == 0) return;
    for (const std::vector<std::string>& group : groups) {
        const int anchor = Field(group, 1);
        const Vector3 from = attacker->position();
        // The fight point is brought to the attacker's height first, which keeps the direction
        // level: from (0, 1, 0) to (3, 5, 4) it is (0.6, 0, 0.8).
        const Vector3 dir = (Vector3(fightPoint.x, from.y, fightPoint.z) - from).normalized();
        // The two anchors swap the end points. A defender's shape is placed at the fight point,
        // not at the defender's position, and its bearing runs back to the attacker; the defender
        // gives only height and facing. A group for a missing defender, or with another anchor
        // value, is skipped.
        if (anchor == AtAttacker)
            DebugDraw(attacker, group, from, fightPoint, dir);
        else if (anchor == AtDefender && defencer)
            DebugDraw(defencer, group, fightPoint, from, dir);
    }
}

void FightDebugDraw::DebugDraw(const Ref<Transform>& entity, const std::vector<std::string>& param, const Vector3& nDot,
                               const Vector3& End, const Vector3& dir) {
    // A plane point whose y holds the world z. The offset below is added to it in place.
    const auto origin = New<CPoint>(nDot.x, nDot.z);
    const int shape = Field(param, 0);
    if (shape == Sector || shape == Circle) {
        // Field 3 means different things: a circle's offset distance, but a sector's opening. The
        // sector therefore takes a distance of 0 below, and its centre stays on the anchor.
        const int third = Field(param, 3);
        const int offsetAngle = Field(param, 4);
        const double offsetDistance = shape == Circle ? third : 0;
        double distance = 0;
        double bearing = 0;
        FightMathf2::XYToPolarCoordinate(FightMathf2::changeAbsolute2Relative(origin, New<CPoint>(End.x, End.z)),
                                         distance, bearing);
        const auto offset = New<CPoint>(0, 0);
        // The offset angle counts from the bearing towards End. For the circle "[3,1,4,5,90]" with
        // End straight along +x, the bearing is 0 and the centre moves 5 along +z.
        FightMathf2::PolarCoordinateToXY(offsetDistance, bearing + offsetAngle, offset);
        origin->x += offset->x;
        origin->y += offset->y;
    }
    // The height is the entity's, even where x and z come from the fight point.
    const Vector3 center(float(origin->x), entity->position().y, float(origin->y));
    DebugShape(entity, shape, param, center, dir);
}

void FightDebugDraw::DebugShape(const Ref<Transform>& target, int tType, const std::vector<std::string>& param,
                                const Vector3& center, const Vector3& dir) {
    DrawLineData data;
    data.center = center;
    const char* name = nullptr;
    // Every field is read before the shape's object is made, so that a bad group leaves no object behind.
    if (tType == Rectangle) {
        name = "矩形范围";
        data.drawType = FtDrawType::DrawRectangle;
        data.length = float(Field(param, 2));
        data.width = float(Field(param, 3));
        // Set for rectangles only, since the other two outlines are built by turning the forward
        // direction.
        data.right = target->right();
    } else if (tType == Sector) {
        name = "扇形范围";
        data.drawType = FtDrawType::DrawSector;
        data.radius = float(Field(param, 2));
        data.angle = float(Field(param, 3));
        data.offAngle = float(Field(param, 4));
    } else if (tType == Circle) {
        name = "圆形范围";
        data.drawType = FtDrawType::DrawCircle;
        data.radius = float(Field(param, 2));
        data.offSetDis = float(Field(param, 3));
        data.offAngle = float(Field(param, 4));
    } else {
        return;
    }
    data.linObj = SceneObject::Create(name);
    data.target = data.linObj->transform();
    data.target->SetParent(mtransfomrm, false);
    data.target->SetLocalPose(Vector3::zero(), Quaternion::identity(), Vector3::one());
    // The points are world positions, so this turn changes nothing that is drawn.
    data.target->LookAt(dir);
    // The outline faces the way the entity does at this moment, not along dir.
    data.forward = target->forward();
    data.startTime = Time::time();
    m_LineDatas.push_back(data);
}

void FightDebugDraw::OnUpdate() {
    const float now = Time::time();
    for (size_t i = 0; i < m_LineDatas.size();) {
        const DrawLineData& data = m_LineDatas[i];
        // The age must exceed the lifetime: a shape made at second 10 is still drawn at 15.0 and
        // goes in the first update after that.
        if (now - data.startTime > kLifetime) {
            if (data.linObj) data.linObj->Destroy();
            // Erasing moves the next shape into slot i, so i stays as it is and that shape is
            // handled in the same pass. The reference data is invalid from here on.
            m_LineDatas.erase(m_LineDatas.begin() + std::ptrdiff_t(i));
            continue;
        }
        if (data.drawType == FtDrawType::DrawRectangle)
            DrawTool::DrawRectangle(data);
        else if (data.drawType == FtDrawType::DrawCircle)
            DrawTool::DrawCircle(data);
        else if (data.drawType == FtDrawType::DrawSector)
            DrawTool::DrawSector(data);
        ++i;
    }
}

// Destroys the objects before the list that refers to them is emptied. DrawArea calls it first, so
// the shapes of two calls are never shown together.
void FightDebugDraw::Clean() {
    for (DrawLineData& data : m_LineDatas) {
        data.target = nullptr;
        if (data.linObj) data.linObj->Destroy();
        data.linObj = nullptr;
    }
    m_LineDatas.clear();
}
