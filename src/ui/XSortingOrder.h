#pragma once

#include "ui/FXBehaviour.h"

namespace Engine {
class Canvas;
class Renderer;
class SpriteMask;
} // namespace Engine

namespace XGUI {

/// Draws its object at an order relative to the enclosing canvas. The order is applied at the start and on each write;
/// it does not follow later changes of that canvas.
class XSortingOrder : public FXBehaviour {
public:
    int sortingOrder() const { return m_SortingOrder; }
    void set_sortingOrder(int order);
    /// Whether the object is ordered as a canvas of its own; otherwise the renderers on and below it are.
    bool isUI() const { return m_IsUI; }
    void set_isUI(bool isUI);

    /// Inactive ones included. Renderers that come later are found by UpdateSortingOrder.
    PROPERTY const std::vector<Ref<Engine::Renderer>>& CacheRenderers();
    PROPERTY Ref<Engine::Renderer> CacheRenderer() const;

    void UpdateSortingOrder();
    /// The nearest canvas above the object, enabled or not.
    Ref<Engine::Canvas> GetRootCanvas() const;

private:
    void OnStart() override { Apply(); }
    void Apply();

    STORED int m_SortingOrder = 0;
    STORED bool m_IsUI = false;
    std::vector<Ref<Engine::Renderer>> m_Renderers;
    mutable WeakRef<Engine::Renderer> m_Renderer;
};

/// Limits the sprite mask of its object to the orders just above the enclosing canvas.
class XSpriteMaskOrder : public FXBehaviour {
public:
    void UpdateSortingOrder();
    /// The nearest canvas above the object, enabled or not.
    Ref<Engine::Canvas> GetRootCanvas() const;

private:
    void OnStart() override { UpdateSortingOrder(); }

    WeakRef<Engine::SpriteMask> m_Mask;
};

} // namespace XGUI
