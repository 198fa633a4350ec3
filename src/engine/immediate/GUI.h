#pragma once

#include "engine/immediate/GUIStyle.h"

#include <vector>

namespace Engine {

/// Immediate-mode controls for developer overlays, called from `OnImmediateGui` hooks. Each pass draws over
/// everything else, in the order in which the hooks' components were enabled. Positions are GUI coordinates: pixels
/// from the screen's top-left corner, y down. Any control called outside a hook fails with an error that names it.
class GUI {
public:
    /// Multiplies everything; reset to white before each hook, like the next two.
    static Color color();
    static void set_color(const Color& color);
    /// Text and images.
    static Color contentColor();
    static void set_contentColor(const Color& color);
    /// Control backgrounds.
    static Color backgroundColor();
    static void set_backgroundColor(const Color& color);

    /// Copies of the default styles.
    static GUISkin skin();

    static void Label(const Rect& position, const std::string& text);
    static void Label(const Rect& position, const GUIContent& content, const GUIStyle& style);
    /// True in the pass in which a press that began on the button is released over it.
    static bool Button(const Rect& position, const std::string& text);
    static bool Button(const Rect& position, const GUIContent& content, const GUIStyle& style);
    /// Stretches the texture over the rectangle, tinted by the content colour.
    static void DrawTexture(const Rect& position, const Ref<Texture>& image);

    /// The controls of the last pass, in the order they were made.
    static std::vector<GUIControl> lastControls();
};

/// Immediate-mode controls that stack: down in a column, across in a row. Outside an area they stack from the
/// screen's top-left corner.
class GUILayout {
public:
    /// A rectangle of fixed size, in which the following controls stack, drawn over the areas of earlier hooks.
    static void BeginArea(const Rect& area);
    static void EndArea();
    static void BeginHorizontal();
    static void EndHorizontal();
    /// Down in a column, across in a row.
    static void Space(float pixels);

    /// A width or height of 0 or less lets the control take the size of its content.
    static void Label(const std::string& text, float width = 0);
    static void Label(const GUIContent& content, const GUIStyle& style, float width = 0);
    static bool Button(const std::string& text, float width = 0, float height = 0);
    static bool Button(const GUIContent& content, const GUIStyle& style, float width = 0, float height = 0);
    /// Gives the text as edited; a `maxLength` above 0 keeps that many characters at most. While the field has the
    /// focus, `Input.isEnteringText` is true.
    static std::string TextField(const std::string& text, int maxLength = 0, float width = 0);
};

} // namespace Engine
