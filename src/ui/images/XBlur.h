#pragma once

#include "engine/ui/graphics/Image.h"

namespace XGUI {

/// An image that is drawn blurred. All of them share one material, and so the radius that was written last.
class XBlur : public Engine::Image {
public:
    /// In pixels of the texture.
    void set_Radius(float radius);

protected:
    void OnStart() override;

private:
    STORED float m_Radius = 3;
};

} // namespace XGUI
