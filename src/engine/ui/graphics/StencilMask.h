#pragma once

#include "engine/ui/UiBehaviour.h"

namespace Engine {

/// Lets the graphics below it show only where the graphic on its own object is not transparent, down to any canvas that
/// sorts by itself. Hits are limited to its rectangle.
class StencilMask : public UiBehaviour {
public:
    /// Whether the graphic that gives the shape is drawn too.
    bool showMaskGraphic() const { return m_ShowMaskGraphic; }
    void set_showMaskGraphic(bool show);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    STORED SCRIPT_NAME("showMaskGraphic") bool m_ShowMaskGraphic = true;
};

} // namespace Engine
