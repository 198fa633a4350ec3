/*
 * Keeps a label's words free of ordinary spaces and switches its colours between normal and grey.
 * Text from set_text is stored first and converted by SetVerticesDirty, so later rebuild requests
 * convert it as well. SetGray writes its colours past set_color, so that the remembered normal
 * colour survives.
 */
#include "ui/text/XText.h"

#include "engine/base/Strings.h"
#include "engine/ui/graphics/Shadow.h"
#include "script/HostLuaInterface.h"
#include "ui/images/GradientEffect.h"

using namespace Engine;

namespace XGUI {

void XText::OnCreate() {
    Text::OnCreate();
    if (isStatic && languageId != 0) m_Text = HostLuaInterface::GetLanguage(languageId);
    m_CacheColor = color();
    if (const Ref<Outline> outline = OutLine()) _outlineCacheColor = outline->effectColor();
}

void XText::set_color(Color color) {
    m_CacheColor = color;
    Text::set_color(color);
}

void XText::set_text(const std::string& text) {
    if (text.empty()) {
        if (m_Text.empty()) return;
        m_Text.clear();
    } else if (text != m_Text) {
        m_Text = text;
    }
    SetVerticesDirty();
    SetLayoutDirty();
}

void XText::SetVerticesDirty() {
    Text::SetVerticesDirty();
    // Assigns the field directly, since set_text would call this method again without end. An
    // inactive label keeps its plain spaces until a later call finds it active.
    if (IsActive() && !m_Text.empty()) m_Text = Space(m_Text);
}

std::string XText::Space(const std::string& str) {
    if (str.find(' ') == std::string::npos) return str;
    return Strings::Replace(str, " ", "\u00A0");
}

Ref<Outline> XText::OutLine() const {
    if (!_outline) _outline = GetComponent<Outline>();
    return _outline;
}

Ref<::GradientEffect> XText::GradientEffect() const {
    if (!m_gradientEffect) m_gradientEffect = GetComponent<::GradientEffect>();
    return m_gradientEffect;
}

void XText::SetGray(bool res, float /*saturation*/) {
    if (const Ref<Outline> outline = OutLine()) {
        // A second SetGray(true) finds the outline grey already and must not remember that grey as
        // the normal colour.
        if (res && outline->effectColor() != grayOutlineColor) _outlineCacheColor = outline->effectColor();
        if (_outlineCacheColor == VoidColor) _outlineCacheColor = outline->effectColor();
        outline->set_effectColor(res ? grayOutlineColor : _outlineCacheColor);
    }
    if (const Ref<::GradientEffect> gradient = GradientEffect()) gradient->SetGray(res);
    if (m_CacheColor == VoidColor) m_CacheColor = color();
    // The override would store grayColor in m_CacheColor, and the way back would be lost.
    Text::set_color(res ? grayColor : m_CacheColor);
}

} // namespace XGUI
