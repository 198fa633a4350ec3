/*
 * Hands out one copied material for each combination of base material, stencil id and comparison,
 * and counts its users. Add raises the count of a matching entry or makes a new copy; Remove
 * lowers it and destroys the copy at zero, so an Add that returned a copy needs one Remove with
 * that copy. The entries sit in one list shared by the callers.
 */
#include "ui/stage/ModelStencilMaterial.h"

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/render/Material.h"
#include "engine/scene/Frame.h"
#include "ui/stage/ModelStencilUtility.h"

using namespace Engine;

namespace {

struct MatEntry {
    Ref<Material> baseMat;
    Ref<Material> customMat;
    int stencilId;
    CompareFunction compareFunction;
    int count = 1;
};
GameStatic<std::vector<MatEntry>> s_List;

const char* NameOf(CompareFunction comparison) {
    constexpr std::array kNames = {"Disabled", "Never",    "Less",         "Equal", "LessEqual",
                                   "Greater",  "NotEqual", "GreaterEqual", "Always"};
    // Indexed by the enum's value, so the names must stay in the order of CompareFunction: 3 gives
    // "Equal".
    return kNames[CheckedIndex(int(comparison), kNames.size())];
}

} // namespace

Ref<Material> ModelStencilMaterial::Add(const Ref<Material>& baseMat, int stencilID, CompareFunction compareFunction) {
    if (stencilID <= 0 || !baseMat) return baseMat;
    for (MatEntry& entry : *s_List) {
        if (entry.baseMat != baseMat || entry.stencilId != stencilID || entry.compareFunction != compareFunction)
            continue;
        ++entry.count;
        return entry.customMat;
    }
    const auto copy = New<Material>(baseMat);
    copy->set_name(Format("Model Stencil Id:{0} Comp:{1} ({2})", stencilID, NameOf(compareFunction), baseMat->name()));
    ModelStencilUtility::SetStencil(*copy, stencilID, int(compareFunction), copy->renderQueue());
    s_List->push_back({baseMat, copy, stencilID, compareFunction});
    return copy;
}

Ref<Material> ModelStencilMaterial::Remove(const Ref<Material>& customMat) {
    const auto entry = std::ranges::find(*s_List, customMat, &MatEntry::customMat);
    if (entry == s_List->end()) return nullptr;
    // Held here because the erase below ends the entry it is read from.
    const Ref<Material> baseMat = entry->baseMat;
    if (--entry->count == 0) {
        entry->customMat->Destroy();
        s_List->erase(entry);
    }
    return baseMat;
}

void ModelStencilMaterial::ClearAll() {
    // The list is emptied before the copies are destroyed, so a later Remove of one of them gives
    // null.
    for (const MatEntry& entry : std::exchange(*s_List, {})) entry.customMat->Destroy();
}
