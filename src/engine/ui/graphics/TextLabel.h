#pragma once

#include "engine/ui/graphics/Graphic.h"

namespace Engine {

/// A graphic that shows a text, for controls that take either kind.
class TextLabel : public Graphic {
public:
    virtual std::string text() const = 0;
    virtual void set_text(const std::string& text) = 0;
};

} // namespace Engine
