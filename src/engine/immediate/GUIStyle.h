#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/ui/layout/Layout.h"

#include <string>

namespace Engine {

/// How an immediate-mode control draws its text and background. Styles are values: a copy changes nothing else.
struct GUIStyle {
    /// In pixels; 0 for the layer's default size.
    int fontSize = 0;
    Alignment alignment = Alignment::UpperLeft;
    /// Breaks lines at the control's width.
    bool wordWrap = false;
    /// Whether the interface's `color` and `size` tags are read; `b` and `i` draw plain.
    bool richText = false;
    Color textColor = Color::white();
    /// Drawn under the control, tinted by the background colour; none for the layer's own.
    Ref<Texture> normalBackground;
};

/// The default styles of the three kinds of control.
struct GUISkin {
    GUIStyle label;
    GUIStyle button;
    GUIStyle textField;
};

/// A control's text, with an image drawn before it, no taller than a line and tinted by the content colour.
struct GUIContent {
    std::string text;
    Ref<Texture> image;
};

/// One control of an immediate-mode pass, as tests and driving scripts see it.
struct GUIControl {
    /// "Label", "Button", "Texture" or "TextField".
    std::string kind;
    /// In GUI coordinates: pixels from the screen's top-left corner, y down.
    Rect rect;
    std::string text;
    Color contentColor;
    int fontSize = 0;
    /// The component whose hook made it.
    Ref<Component> component;
};

} // namespace Engine
