#pragma once

#include "ui/lists/XLayoutLoader.h"

namespace XGUI {

/// A layout loader that places its items itself, in rows of `columnCount` from the top left, with the last, partial row
/// centred.
class XCenterLayoutLoader : public XLayoutLoader {
public:
    /// After each placement.
    PROPERTY Engine::Event<void()>& onLayoutCompleteLua() { return m_OnLayoutCompleteLua; }

    /// The height of all rows, as of the last placement; the content keeps its own size.
    float contentHeight() const { return m_contentHeight; }
    int columnCount() const { return m_columnCount; }
    /// A new count recalculates, as ForceRefresh does.
    void set_columnCount(int count);

protected:
    void RecalculateView() override;

private:
    void PlaceItems();

    /// Used where the template's rectangle has no size.
    STORED Engine::Vector2 m_ItemSize;
    STORED int m_columnCount = 5;
    float m_contentHeight = 0;
    Engine::Event<void()> m_OnLayoutCompleteLua;
};

} // namespace XGUI
