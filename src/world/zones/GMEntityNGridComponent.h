#pragma once

#include "engine/base/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace BigWorld {

/// The interest grid: square cells over the ground, from the origin along +x and +z, in which scripts register points.
/// A point is reported when its cell joins or leaves the block of three by three cells around the target.
class GMEntityNGridComponent : public Engine::Behaviour {
public:
    struct CellElement {
        /// World x and z.
        Engine::Vector2 pos;
        int id = 0;
    };

    class NGridCell : public Engine::Counted {
    public:
        NGridCell(int column, int row) : x(column), y(row) {}

        const int x;
        const int y;
        std::vector<CellElement> elements;

        std::string ToString() const;
    };

    /// A listener's failure is logged, and the other reports are still made.
    Engine::Event<void(int id, bool entered)> onChangeEvent;
    Ref<Engine::Transform> referenceTarget;
    /// World units. Both take effect at the next Alloc; the component's start does one with `totalSize`.
    int totalSize = 500;
    int cellSize = 20;
    /// For editing tools; the client draws no grid.
    bool drawGizom = false;

    /// Replaces the cells by empty ones. The next update reports the points of the old block as left.
    void Alloc(int totalSize);
    /// Forgets all points and the block, reporting nothing.
    void Clear();
    /// `y` is the world's z. Gives the point's id, or -1 outside the grid. Reports nothing, even inside the block.
    int AddElement(float x, float y);
    /// Removes every point of the cell at that position, reporting nothing.
    void CleanElement(float x, float y);

    /// None and -1 outside the grid.
    Ref<NGridCell> GetCellByAxis(int column, int row);
    int64_t GetIndexByAxis(int column, int row) const;
    /// Throws while the grid has no cells.
    void GetAxisByIndex(int index, OUT int& column, OUT int& row) const;

private:
    using Block = std::vector<Ref<NGridCell>>;

    void OnStart() override { Alloc(totalSize); }
    void OnUpdate() override { UpdateNearCells(); }

    int GetGUID() { return ++m_LastId; }
    Ref<NGridCell> CellAt(Engine::Vector2 point);
    Block BlockAround(const NGridCell& centre);
    void UpdateNearCells();
    void CallEvent(const NGridCell& cell, bool entered);

    float m_CellSize = 1;
    int m_RowCount = 0;
    int m_LastId = 0;
    /// By index. A cell is made when it is first asked for, so the size of the grid costs nothing.
    std::unordered_map<int64_t, Ref<NGridCell>> m_AllCells;
    Ref<NGridCell> m_CenterCell;
    Block m_NearCells;
};

} // namespace BigWorld
