/*
 * Prepares a "Content" child as the parent of the items and, in the grid layout, places them there
 * after the base class has built them. Everything is pinned to the top left corner, so x grows to
 * the right and y goes negative downwards. The grid code relies on AdjustAnchors having run for
 * each item during the creation pass.
 */
#include "ui/lists/XLayoutLoaderList.h"

#include <cmath>

using namespace Engine;

void XLayoutLoaderList::OnCreate() {
    XLayoutLoader::OnCreate();
    Ref<Transform> found = transform()->Find("Content");
    if (!found) found = SceneObject::Create("Content")->transform();
    found->SetParent(transform(), false);
    found->set_localPosition(Vector3::zero());
    found->set_localRotation(Quaternion::identity());
    found->set_localScale(Vector3::one());
    // The anchors and the pivot set below belong to a rect, so a plain transform gets one first.
    if (!found->hasRect()) found->AddRect();
    found->set_anchorMin(Vector2(0, 1));
    found->set_anchorMax(Vector2(0, 1));
    found->set_pivot(Vector2(0, 1));
    found->set_anchoredPosition(Vector2::zero());
    content = found;
}

void XLayoutLoaderList::set_horizontalSpacing(float spacing) {
    if (spacing == m_Spacing.x) return;
    m_Spacing.x = spacing;
    ForceRefresh();
}

void XLayoutLoaderList::set_verticalSpacing(float spacing) {
    if (spacing == m_Spacing.y) return;
    m_Spacing.y = spacing;
    ForceRefresh();
}

// Runs after the scripts have filled the item, so anchors, pivot or scale that they set are
// replaced.
void XLayoutLoaderList::AdjustAnchors(const Ref<LayoutItemRenderer>& item) {
    const Ref<Transform> rect = item->transform();
    rect->set_anchorMin(Vector2(0, 1));
    rect->set_anchorMax(Vector2(0, 1));
    rect->set_pivot(Vector2(0, 1));
    rect->set_localScale(m_ChildScale);
}

void XLayoutLoaderList::RecalculateView() {
    XLayoutLoader::RecalculateView();
    // Handlers in the base pass may have destroyed the loader, so that is checked before the items
    // are touched.
    if (!IsDestroyed() && m_DataCount > 0 && m_ListLayout == ListLayout::Grid) PlaceInGrid();
}

void XLayoutLoaderList::PlaceInGrid() {
    // A constraint below one would leave the grid undefined; such a grid has one item per line.
    const int perLine = std::max(m_GridConstraintCount, 1);
    const Ref<List<Ref<LayoutItemRenderer>>> shown = listItems();
    for (int i = 0; i < shown->Count(); ++i) {
        const Ref<LayoutItemRenderer> item = (*shown)[i];
        const Vector2 size = item->transform()->sizeDelta();
        // `along` is the place within a line and `across` the line. With 2 per line, item 2 has
        // along 0 and across 1: under RowCount it starts the second row at the left, under
        // ColumnCount it heads the second column. Steps use the item's own size, so the grid is
        // even only when the items are equally large.
        const int along = i % perLine;
        const int across = i / perLine;
        const bool rows = m_GridConstraint == GridConstraint::RowCount;
        const Vector2 position((size.x + m_Spacing.x) * float(rows ? along : across),
                               -(size.y + m_Spacing.y) * float(rows ? across : along));
        item->transform()->set_anchoredPosition(position);
        item->sceneObject()->set_name("ItemClone_" + std::to_string(i));
        if (i == shown->Count() - 1) {
            const Vector2 contentSize(size.x + position.x, size.y + std::abs(position.y));
            content->set_sizeDelta(contentSize);
            UpdateContentSize(contentSize.x, contentSize.y);
        }
    }
}

void XLayoutLoaderList::OnDestroy() {
    XLayoutLoader::OnDestroy();
    UpdateContentSize = nullptr;
}
