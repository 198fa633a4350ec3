/*
 * Finds the curves of a library entry by id, with an error in the log where there are none, and
 * samples three curves into one vector.
 */
#include "motion/CurvePaths.h"

#include "core/XLogger.h"

using namespace Engine;

Ref<SportLibrary::SportCurve> CurvePaths::Find(int curveId) {
    const Ref<SportLibrary> library = SportLibrary::GetCurvelibrary();
    if (!library) {
        XLogger::ERROR_Format("CurveMotion.PlaySport 曲线运动库不存在！ curveId={0}", curveId);
        return nullptr;
    }
    const Ref<SportLibrary::SportCurveObject> entry = library->GetCurve(curveId);
    // An entry whose own curves are null counts as missing and falls through to the second error.
    if (entry && entry->sportCurve) return entry->sportCurve;
    XLogger::ERROR_Format("CurveMotion.PlaySport 曲线数据不存在！ curveId={0}", curveId);
    return nullptr;
}

std::optional<Vector3> CurvePaths::Sample(const Curve& x, const Curve& y, const Curve& z, float progress) {
    if (x.keys.empty() || y.keys.empty() || z.keys.empty()) return std::nullopt;
    return Vector3(x.Evaluate(progress), y.Evaluate(progress), z.Evaluate(progress));
}
