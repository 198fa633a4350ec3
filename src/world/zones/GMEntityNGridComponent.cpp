/*
 * Sorts registered points into square cells and reports those whose cells join or leave the block
 * around a moving target. Alloc sets the dimensions, AddElement files points by position, and in
 * every update UpdateNearCells compares the block around the target's cell with the previous one.
 * Cells are compared by identity, so replacing them counts as a move.
 */
#include "world/zones/GMEntityNGridComponent.h"

#include "engine/base/Format.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Transform.h"

namespace BigWorld {

using namespace Engine;

std::string GMEntityNGridComponent::NGridCell::ToString() const {
    return Format("{0},{1}", x, y);
}

void GMEntityNGridComponent::Alloc(int totalSize) {
    m_AllCells.clear();
    m_CellSize = float(std::max(cellSize, 1));
    // Rounds up: size 500 with cells of 20 gives 25 rows, size 501 gives 26. With no rows, every
    // position is outside.
    m_RowCount = cellSize > 0 && totalSize > 0 ? (totalSize - 1) / cellSize + 1 : 0;
}

void GMEntityNGridComponent::Clear() {
    // With the centre forgotten, the next update treats the target's block as newly entered and
    // reports points added since.
    m_CenterCell.Reset();
    m_NearCells.clear();
    for (const auto& [index, cell] : m_AllCells) cell->elements.clear();
}

int GMEntityNGridComponent::AddElement(float x, float y) {
    const Ref<NGridCell> cell = CellAt({x, y});
    if (!cell) return -1;
    const int id = GetGUID();
    cell->elements.push_back({{x, y}, id});
    return id;
}

void GMEntityNGridComponent::CleanElement(float x, float y) {
    if (const Ref<NGridCell> cell = CellAt({x, y})) cell->elements.clear();
}

Ref<GMEntityNGridComponent::NGridCell> GMEntityNGridComponent::GetCellByAxis(int column, int row) {
    const int64_t index = GetIndexByAxis(column, row);
    if (index < 0) return nullptr;
    Ref<NGridCell>& cell = m_AllCells[index];
    if (!cell) cell = New<NGridCell>(column, row);
    return cell;
}

int64_t GMEntityNGridComponent::GetIndexByAxis(int column, int row) const {
    const bool isInside = column >= 0 && column < m_RowCount && row >= 0 && row < m_RowCount;
    // Row by row: with 25 rows, column 3 in row 2 has index 53. The product is taken in 64 bits,
    // as it can exceed an int.
    return isInside ? column + int64_t(row) * m_RowCount : -1;
}

void GMEntityNGridComponent::GetAxisByIndex(int index, int& column, int& row) const {
    column = Math::Remainder(index, m_RowCount);
    row = Math::Divide(index, m_RowCount);
}

Ref<GMEntityNGridComponent::NGridCell> GMEntityNGridComponent::CellAt(Vector2 point) {
    if (std::isnan(point.x) || std::isnan(point.y)) return nullptr;
    // Rounding down keeps positions just below the origin outside: -5 with cells of 20 gives -1,
    // where truncation would give cell 0.
    return GetCellByAxis(Math::FloorToInt(point.x / m_CellSize), Math::FloorToInt(point.y / m_CellSize));
}

GMEntityNGridComponent::Block GMEntityNGridComponent::BlockAround(const NGridCell& centre) {
    Block block;
    for (const int dx : {-1, 0, 1})
        for (const int dy : {-1, 0, 1})
            if (Ref<NGridCell> cell = GetCellByAxis(centre.x + dx, centre.y + dy)) block.push_back(std::move(cell));
    return block;
}

void GMEntityNGridComponent::UpdateNearCells() {
    const Ref<NGridCell> centre = referenceTarget ? CellAt(referenceTarget->position().xz()) : nullptr;
    if (centre == m_CenterCell) return;

    // The grid is up to date before the first report, whatever the listeners then do to it.
    m_CenterCell = centre;
    // Both blocks are local copies, so a listener may call Clear or Alloc during the reports. A
    // step from column 3 to 4 reports column 5 as entered, then column 2 as left.
    const Block now = centre ? BlockAround(*centre) : Block();
    const Block before = std::exchange(m_NearCells, now);
    for (const Ref<NGridCell>& cell : now)
        if (std::ranges::count(before, cell) == 0) CallEvent(*cell, true);
    for (const Ref<NGridCell>& cell : before)
        if (std::ranges::count(now, cell) == 0) CallEvent(*cell, false);
}

void GMEntityNGridComponent::CallEvent(const NGridCell& cell, bool entered) {
    // Points that a listener appends to the cell wait, and the size is read again each time
    // because a listener may empty it.
    const size_t count = cell.elements.size();
    for (size_t index = 0; index < std::min(count, cell.elements.size()); ++index)
        Guarded(this, "onChangeEvent", [&] { onChangeEvent(cell.elements[index].id, entered); });
}

} // namespace BigWorld
