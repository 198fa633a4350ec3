/*
 * Keeps the shared list of motion curves: a script hook fills the static reference, and a shutdown
 * task drops it. New entries, whether blank, built from path curves, random or copied, end in
 * Append, which numbers and dates them and puts them last in the list. The lookup by id goes
 * through the list from the front, and copying and deleting build on it.
 */
#include "motion/SportLibrary.h"

#include "engine/base/DateTime.h"
#include "engine/base/Random.h"
#include "engine/scene/Frame.h"
#include "script/ScriptHooks.h"

using namespace Engine;

Ref<SportLibrary> SportLibrary::sl;

namespace {

// Released in the Game stage of the shutdown, so that the static reference does not hold the asset
// until static destruction.
const ShutdownTask s_Forget(ShutdownStage::Game, [] { SportLibrary::sl = nullptr; });

// The variable exists only so that the hook is assigned during static initialization.
[[maybe_unused]] const auto s_Hook =
    ScriptHooks::sportLibrary = [](const Ref<Object>& asset) { SportLibrary::sl = asset.As<SportLibrary>(); };

} // namespace

Ref<SportLibrary::SportCurve> SportLibrary::SportCurve::Clone() const {
    const auto copy = New<SportCurve>();
    for (const auto curve :
         {&SportCurve::curveFoward, &SportCurve::curveUp, &SportCurve::curveRight, &SportCurve::curve3DPosX,
          &SportCurve::curve3DPosY, &SportCurve::curve3DPosZ, &SportCurve::curveScaleX, &SportCurve::curveScaleY,
          &SportCurve::curveScaleZ, &SportCurve::curveRotateX, &SportCurve::curveRotateY, &SportCurve::curveRotateZ})
        (*copy).*curve = CloneCurve(this->*curve);
    return copy;
}

Ref<SportLibrary::SportCurveObject> SportLibrary::GetCurve(int id) const {
    // Null entries in the list are skipped.
    for (const Ref<SportCurveObject>& entry : *list) {
        if (entry && entry->curveId == id) return entry;
    }
    return nullptr;
}

Ref<SportLibrary::SportCurveObject> SportLibrary::AddCurve(const Curve& px, const Curve& py, const Curve& pz) {
    const Ref<SportCurveObject> entry = AddCurve(false);
    entry->sportCurve->curve3DPosX = px;
    entry->sportCurve->curve3DPosY = py;
    entry->sportCurve->curve3DPosZ = pz;
    return entry;
}

Ref<SportLibrary::SportCurveObject> SportLibrary::AddCurve(bool isBuilding) {
    return Append(New<SportCurveObject>(), isBuilding);
}

Ref<SportLibrary::SportCurveObject> SportLibrary::AddTestCurve(bool isBuilding) {
    const Ref<SportCurveObject> entry = AddCurve(isBuilding);
    entry->sportCurve->curveFoward = RandomCurve();
    entry->sportCurve->curveRight = RandomCurve();
    entry->sportCurve->curveUp = RandomCurve();
    return entry;
}

Ref<SportLibrary::SportCurveObject> SportLibrary::CopyData(int index, bool isBuilding) {
    const Ref<SportCurveObject> source = GetCurve(index);
    if (!source) return nullptr;
    const Ref<SportCurveObject> copy = source->Clone();
    // The entry's own Clone shares the curves, so they are cloned as well; otherwise an edit to
    // the copy would change the source too. Append then replaces the copied id, date and building
    // flag, while the description stays.
    copy->sportCurve = source->sportCurve->Clone();
    return Append(copy, isBuilding);
}

Ref<SportLibrary::SportCurveObject> SportLibrary::DelCurve(int id) {
    const Ref<SportCurveObject> entry = GetCurve(id);
    // The local reference keeps the removed entry alive for the caller.
    if (entry && !entry->isBuilding) list->Remove(entry);
    return entry;
}

Curve SportLibrary::RandomCurve() {
    const auto small = [] { return Random::RangeInt(1, 20); };
    const float timeStart = float(small()), valueStart = float(small());
    const float timeEnd = float(small()), valueEnd = float(small());
    Curve curve = Curve::Linear(timeStart, valueStart, timeEnd, valueEnd);
    for (int keys = small(); keys > 0; --keys) {
        // One number serves as both time and value, so these keys lie on the diagonal, wherever
        // the first line runs.
        const float place = float(Random::RangeInt(10, 100));
        curve.AddKey(place, place);
    }
    return curve;
}

Ref<SportLibrary::SportCurveObject> SportLibrary::Append(Ref<SportCurveObject> entry, bool isBuilding) {
    // Only the last entry counts: after ids 1, 2 and 5 comes 6, and once 5 has been deleted the
    // next new entry gets 3.
    entry->curveId = list->items.empty() ? 1 : list->items.back()->curveId + 1;
    entry->creatDate = DateTime::utcNow().unixMilliseconds();
    entry->isBuilding = isBuilding;
    list->Add(entry);
    return entry;
}
