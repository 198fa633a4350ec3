#pragma once

#include "engine/base/Markers.h"
#include "engine/base/Ref.h"

#include <string>

namespace RUdar::Fight {

/// A point of the plane, in double precision, shared by reference so that helpers can write into it.
class CPoint : public Engine::Counted {
public:
    double x = 0;
    double y = 0;

    CPoint(double _x, double _y) : x(_x), y(_y) {}
};

/// Plane geometry of fight areas. Angles called n are radians, those called angle degrees.
class FightMathf2 {
public:
    static constexpr double kPi = 3.141592653589793;

    /// (dx sin n + dy cos n, dx cos n + dy sin n) of the offset from nDot.
    static Ref<CPoint> RotateAndMoveCoordinate(const Ref<CPoint>& p, float n, const Ref<CPoint>& nDot);
    /// (x sin n + y cos n, x cos n + y sin n): both sums, unlike the usual rotation.
    static Ref<CPoint> RotateCoordinate(const Ref<CPoint>& p, float n);
    static void RotateLine(const Ref<CPoint>& p1, const Ref<CPoint>& p2, float n);
    static void RotateMoveLine(const Ref<CPoint>& p1, const Ref<CPoint>& p2, float n, const Ref<CPoint>& nDot);
    /// Degrees between the vectors, which it normalises in place; 0 for a zero vector.
    static double computeVectorAngle(const Ref<CPoint>& v1, const Ref<CPoint>& v2);
    /// Edges included.
    static bool inRect(double minx, double miny, double maxx, double maxy, const Ref<CPoint>& p);
    static double Distance(const Ref<CPoint>& from, const Ref<CPoint>& to);
    static double RadianToAngle(double radian);
    static double AngleToRadian(double angle);
    static void PolarCoordinateToXY(double r, double angle, const Ref<CPoint>& p);
    static void XYToPolarCoordinate(const Ref<CPoint>& p, OUT double& r, OUT double& angle);
    static Ref<CPoint> changeAbsolute2Relative(const Ref<CPoint>& originPoint, const Ref<CPoint>& changePoint);
    /// The change point's place as seen from the origin towards the direction point; (0, 0) on the origin.
    static Ref<CPoint> changeAbsolute2Relative(const Ref<CPoint>& originPoint, const Ref<CPoint>& directionPoint,
                                               const Ref<CPoint>& changePoint);
};

/// Names of attack animation kinds.
class CEAttAniType {
public:
    static inline const std::string attack = "attack";
    static inline const std::string skill = "skill";
    static inline const std::string warning = "warning";
    static inline const std::string Passive = "Passive";
    static inline const std::string assault = "assault";
    static inline const std::string jump = "jump";
    static inline const std::string flicker = "flicker";
    static inline const std::string around = "around";
    static inline const std::string roll = "roll";
    static inline const std::string move = "move";
};

} // namespace RUdar::Fight

namespace RUdar::Fight::Db {

/// The fight's log lines and its log file.
class FightDebug {
public:
    /// Appends a line to the fight log file while the fight driver asks for it. The whole file is written again.
    static void pritnLog(const std::string& str);
    static void LogWarning(const std::string& str);
    static void ErrorLog(const std::string& str);
    static void ErrorConfig(const std::string& str);
};

} // namespace RUdar::Fight::Db
