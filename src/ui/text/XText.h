#pragma once

#include "engine/ui/text/Text.h"

namespace Engine {
class Outline;
}

class GradientEffect;

namespace XGUI {

/// The plain text of older screens: a fixed label from the language table, a grey look that also greys the outline and
/// gradient on its object, and no-break spaces in place of spaces, so that lines never break at a space.
class XText : public Engine::Text {
public:
    static constexpr Engine::Color grayColor = {0.22745098f, 0.27058825f, 0.36078432f, 1};
    static constexpr Engine::Color grayOutlineColor = {0.47843137f, 0.47843137f, 0.47843137f, 1};
    /// In the remembered colours: nothing remembered.
    static constexpr Engine::Color VoidColor = {0, 0, 0, 0};

    /// A fixed label with an id other than 0 takes its words from the language table when it is created.
    STORED bool isStatic = false;
    STORED int languageId = 0;
    STORED Engine::Color defaultColor = Engine::Color::white();

    /// A colour written here is the one that the end of the grey look returns to.
    Engine::Color color() const override { return Text::color(); }
    void set_color(Engine::Color color) override;
    /// Writing asks for a new mesh and layout even when the text is the same; an empty text is written only once.
    std::string text() const override { return Text::text(); }
    void set_text(const std::string& text) override;
    /// Also puts no-break spaces in the text of an active label.
    void SetVerticesDirty() override;

    /// The text with U+00A0 for every space.
    static std::string Space(const std::string& str);
    /// The saturation is ignored: it lets scripts grey any graphic with the same call.
    void SetGray(bool res, float saturation = 0);

    PROPERTY Ref<Engine::Outline> OutLine() const;
    PROPERTY Ref<::GradientEffect> GradientEffect() const;

protected:
    void OnCreate() override;

private:
    mutable Ref<Engine::Outline> _outline;
    mutable Ref<::GradientEffect> m_gradientEffect;
    Engine::Color m_CacheColor = VoidColor;
    Engine::Color _outlineCacheColor = VoidColor;
};

} // namespace XGUI
