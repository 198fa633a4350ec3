/*
 * Places stars on the markers of one layout and reuses them when the count changes. Refersh first
 * has Clear move the shown stars from items to objPools, then draws from that pool and clones the
 * template only when it is empty.
 */
#include "ui/widgets/XStarsGroup.h"

using namespace Engine;

namespace XGUI {

void XStarsGroup::OnStart() {
    if (m_Template) m_Template->SetActive(false);
    if (emptyBg) emptyBg->SetActive(false);
    Refersh(m_StarNum);
}

void XStarsGroup::set_starNum(int count) {
    m_StarNum = count;
    Refersh(count);
}

void XStarsGroup::Refersh(int num) {
    Clear();
    // The layout is entry num - 1, so num must lie between 1 and the number of entries: with five,
    // 5 uses entry 4, while 0 and 6 show the empty background.
    if (num <= 0 || points.size() < size_t(num)) {
        if (emptyBg) emptyBg->SetActive(true);
        return;
    }
    if (emptyBg) emptyBg->SetActive(false);
    const RectTransformArrays& markers = points[size_t(num - 1)];
    for (int index = 0; index < markers.Length(); ++index) {
        const Ref<Transform> marker = markers.Item(index);
        if (!marker) continue;
        Ref<SceneObject> star;
        if (!objPools.empty()) {
            star = objPools.front();
            objPools.erase(objPools.begin());
        } else if (m_Template) {
            star = m_Template->Instantiate(transform());
        } else {
            continue;
        }
        star->SetActive(true);
        star->transform()->set_anchoredPosition(marker->anchoredPosition());
        star->transform()->set_localRotation(marker->localRotation());
        items.push_back(star);
    }
}

void XStarsGroup::Clear() {
    for (const Ref<SceneObject>& star : std::exchange(items, {})) {
        if (!star) continue;
        star->SetActive(false);
        objPools.push_back(star);
    }
}

} // namespace XGUI
