/*
 * Does plane geometry on shared points and writes the fight's log output. Some helpers return a
 * new point and leave their arguments alone, while others write into the points passed in, so a
 * caller that still needs the old values must copy them first. The line helpers are built on the
 * point helpers, and the angle conversions serve the polar and vector angle code.
 */
#include "mapfight/FightMathf2.h"

#include "core/AssetDefine.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "mapfight/FightProgram.h"
#include "mapfight/MapFtingPro.h"

#include <algorithm>
#include <cmath>

namespace RUdar::Fight {

// The result stays relative to nDot and is not moved back. With p (3, 4), nDot (1, 1) and n = 0
// the offset is (2, 3) and the result (3, 2).
Ref<CPoint> FightMathf2::RotateAndMoveCoordinate(const Ref<CPoint>& p, float n, const Ref<CPoint>& nDot) {
    const double dx = p->x - nDot->x;
    const double dy = p->y - nDot->y;
    const double s = std::sin(n);
    const double c = std::cos(n);
    return New<CPoint>(dx * s + dy * c, dx * c + dy * s);
}

Ref<CPoint> FightMathf2::RotateCoordinate(const Ref<CPoint>& p, float n) {
    const double s = std::sin(n);
    const double c = std::cos(n);
    return New<CPoint>(p->x * s + p->y * c, p->x * c + p->y * s);
}

void FightMathf2::RotateLine(const Ref<CPoint>& p1, const Ref<CPoint>& p2, float n) {
    // Both ends are computed before either is written, so passing one point as both ends turns it
    // once, not twice.
    const Ref<CPoint> a = RotateCoordinate(p1, n);
    const Ref<CPoint> b = RotateCoordinate(p2, n);
    p1->x = a->x, p1->y = a->y;
    p2->x = b->x, p2->y = b->y;
}

void FightMathf2::RotateMoveLine(const Ref<CPoint>& p1, const Ref<CPoint>& p2, float n, const Ref<CPoint>& nDot) {
    // Both results are taken before p1 changes, so nDot may be the same object as p1 or p2.
    const Ref<CPoint> a = RotateAndMoveCoordinate(p1, n, nDot);
    const Ref<CPoint> b = RotateAndMoveCoordinate(p2, n, nDot);
    p1->x = a->x, p1->y = a->y;
    p2->x = b->x, p2->y = b->y;
}

// The zero test must come before the division by the length. (3, 4) and (0, 5) become (0.6, 0.8)
// and (0, 1), their product is 0.8 and the result about 36.87. It runs from 0 to 180 and does not
// tell which side v2 lies on.
double FightMathf2::computeVectorAngle(const Ref<CPoint>& v1, const Ref<CPoint>& v2) {
    if ((v1->x == 0 && v1->y == 0) || (v2->x == 0 && v2->y == 0)) return 0;
    for (CPoint* v : {&*v1, &*v2}) {
        const double length = std::hypot(v->x, v->y);
        v->x /= length;
        v->y /= length;
    }
    // Parallel vectors can give a product a rounding step beyond 1.
    const double dot = std::clamp(v1->x * v2->x + v1->y * v2->y, -1.0, 1.0);
    return RadianToAngle(std::acos(dot));
}

bool FightMathf2::inRect(double minx, double miny, double maxx, double maxy, const Ref<CPoint>& p) {
    return minx <= p->x && p->x <= maxx && miny <= p->y && p->y <= maxy;
}

double FightMathf2::Distance(const Ref<CPoint>& from, const Ref<CPoint>& to) {
    return std::hypot(to->x - from->x, to->y - from->y);
}

double FightMathf2::RadianToAngle(double radian) {
    return radian * 180 / kPi;
}

double FightMathf2::AngleToRadian(double angle) {
    return angle * kPi / 180;
}

void FightMathf2::PolarCoordinateToXY(double r, double angle, const Ref<CPoint>& p) {
    const double radian = AngleToRadian(angle);
    p->x = r * std::cos(radian);
    p->y = r * std::sin(radian);
}

// atan2 keeps the quadrant, so the angle runs from -180 to 180: (0, -2) gives r = 2 and angle -90.
void FightMathf2::XYToPolarCoordinate(const Ref<CPoint>& p, double& r, double& angle) {
    r = std::hypot(p->x, p->y);
    angle = RadianToAngle(std::atan2(p->y, p->x));
}

Ref<CPoint> FightMathf2::changeAbsolute2Relative(const Ref<CPoint>& originPoint, const Ref<CPoint>& changePoint) {
    return New<CPoint>(changePoint->x - originPoint->x, changePoint->y - originPoint->y);
}

Ref<CPoint> FightMathf2::changeAbsolute2Relative(const Ref<CPoint>& originPoint, const Ref<CPoint>& directionPoint,
                                                 const Ref<CPoint>& changePoint) {
    // Coinciding points give no axis to measure along, and c would be a zero divisor below, so the
    // plain offset is returned.
    if (originPoint->x == directionPoint->x && originPoint->y == directionPoint->y)
        return changeAbsolute2Relative(originPoint, changePoint);
    const double a = Distance(directionPoint, changePoint);
    const double b = Distance(changePoint, originPoint);
    const double c = Distance(directionPoint, originPoint);
    // On the origin itself the formula divides by zero.
    if (b == 0) return New<CPoint>(0, 0);
    const double x = a * (b * b + c * c - a * a) / (2 * b * c);
    return New<CPoint>(x, std::sqrt(std::max(a * a - x * x, 0.0)));
}

} // namespace RUdar::Fight

namespace RUdar::Fight::Db {

void FightDebug::pritnLog(const std::string& str) {
    const Ref<Mapfting::MapFtingPro> root = Mapfting::MapFtingPro::instance();
    if (!root || !root->fightProgram || !root->fightProgram->writeOutBroascat) return;
    const std::string path = AssetManagement::AssetDefine::persistentDataPath() + "/Broascat.txt";
    std::string text = str;
    // The old text is read back and joined by a line break; the first entry of a new file gets
    // none.
    if (Engine::Files::Exists(path)) text = Engine::Files::ReadText(path) + "\n" + str;
    Engine::Files::WriteText(path, text);
}

void FightDebug::LogWarning(const std::string& str) {
    Engine::Log::Warning(str);
}

void FightDebug::ErrorLog(const std::string& str) {
    Engine::Log::Error("【战斗】 " + str);
}

void FightDebug::ErrorConfig(const std::string& str) {
    Engine::Log::Error("【战斗】 配置错误" + str);
}

} // namespace RUdar::Fight::Db
