/*
 * Adds greyed display, text by language id, sprite loading by name and mask tracking to the
 * engine's mesh text. Colours set through set_color() are also remembered, so that SetGray() can
 * swap in grey ones and put the old ones back. Sprites loaded by name belong to the text and are
 * destroyed when others replace them or the text goes. The enable, disable, parent and canvas
 * hooks end in RecalculateClipping(), which brings the mask up to date.
 */
#include "ui/text/XMeshText.h"

#include "assets/AssetInternalLoader.h"
#include "assets/AssetUtility.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextSprites.h"
#include "script/HostLuaInterface.h"
#include "ui/images/XMaskUtilities.h"
#include "ui/text/XMeshTextHrefEvent.h"

using namespace AssetManagement;
using namespace Engine;

namespace XGUI {

// Takes the digits without the '#'; a name that cannot be parsed gives the clear colour.
Color XMeshText::ToColor(const std::string& colorName) {
    Color color;
    return Color::TryParseHtml("#" + colorName, color) ? color : Color::clear();
}

void XMeshText::set_color(Color color) {
    if (color == m_Color) return;
    m_CacheColor = color;
    MeshText::set_color(color);
}

void XMeshText::SetGray(bool gray, float /*saturation*/) {
    // The old state decides whether colours are saved: greying twice must not store the grey as
    // the colour to return to.
    const bool wasGrey = std::exchange(m_isGrey, gray);
    if (!gray) {
        if (m_CacheColor && *m_CacheColor != Color::clear()) MeshText::set_color(*m_CacheColor);
        if (m_CacheOutlineColor && hasOutline()) set_outlineColor(*m_CacheOutlineColor);
    } else if (!wasGrey) {
        m_CacheColor = m_Color;
        // The base setter is called so that m_CacheColor keeps the saved colour. With an outline
        // the face turns white and the outline takes the grey instead.
        MeshText::set_color(hasOutline() ? Color::white() : grayColor);
        if (hasOutline()) SetOutlineColor(grayOutlineColor);
    }
}

void XMeshText::SetOutlineColor(Color color) {
    m_CacheOutlineColor = outlineColor();
    set_outlineColor(color);
}

// Stores the corner colours only, and nothing while the gradient is off. The other overload sets
// the mode first, because the corners depend on it, and then marks the vertices dirty.
void XMeshText::SetGradientColor(Color oneColor, Color twoColor) {
    if (!m_EnableVertexGradient) return;
    const bool isVertical = m_ColorMode == GradientMode::Vertical;
    m_ColorGradient = {.topLeft = oneColor,
                       .topRight = isVertical ? oneColor : twoColor,
                       .bottomLeft = isVertical ? twoColor : oneColor,
                       .bottomRight = twoColor};
}

void XMeshText::SetGradientColor(Color oneColor, Color twoColor, int colorMode) {
    set_colorMode(GradientMode(colorMode));
    SetGradientColor(oneColor, twoColor);
    SetVerticesDirty();
}

XMeshText::HrefClickEvent& XMeshText::OnHrefClick() {
    if (!hrefEvent) {
        // Made on first access; notlinkIdCallEvent is handed over only at this point.
        hrefEvent = AddComponent<XMeshTextHrefEvent>();
        hrefEvent->notlinkIdCallEvent = notlinkIdCallEvent;
        hrefEvent->xtext = this;
    }
    return hrefEvent->onHrefClick;
}

std::string XMeshText::fontAssetName() const {
    return (font() ? font() : Font::builtin())->name();
}

void XMeshText::set_fontAssetName(const std::string& name) {
    // An empty name, or that of the sprites already in use, stops a load still under way; a new
    // load starts only when none is running.
    if (name.empty() || (spriteAsset() && spriteAsset()->name() == name))
        m_SpriteLoad.Stop();
    else if (!m_SpriteLoad.IsRunning())
        m_SpriteLoad = StartRoutine(LoadSpriteAsset(name));
}

// The name is taken by value because the coroutine can outlast the call that started it, and with
// it the caller's string.
Routine XMeshText::LoadSpriteAsset(std::string name) {
    const Ref<AssetInternalLoader> loader = AssetUtility::LoadAsset<TextSprites>(name);
    if (!loader) co_return;
    co_await loader;
    // A failed load, or an asset of another type, leaves the present sprites in place.
    if (!loader->Error().empty() || !loader->GetRawObject().As<TextSprites>()) co_return;
    KeepLoadedSprites(loader->GetRawObject<TextSprites>());
    set_spriteAsset(m_LoadedSprites);
}

void XMeshText::KeepLoadedSprites(const Ref<TextSprites>& sprites) {
    if (const Ref<TextSprites> earlier = std::exchange(m_LoadedSprites, sprites)) AssetUtility::DestroyAsset(earlier);
}

void XMeshText::RecalculateClipping() {
    MeshText::RecalculateClipping();
    XMaskUtilities::Follow(*this, m_ParentMask, m_IgnoreAttachingCanvas);
}

void XMeshText::OnCreate() {
    MeshText::OnCreate();
    if (isStatic && languageId != 0) m_Text = HostLuaInterface::GetLanguage(languageId);
    // A text that was greyed while inactive already knows the colours to return to.
    if (m_isGrey) return;
    m_CacheColor = m_Color;
    m_CacheOutlineColor = outlineColor();
}

void XMeshText::OnEnable() {
    MeshText::OnEnable();
    RecalculateClipping();
}

void XMeshText::OnDisable() {
    MeshText::OnDisable();
    RecalculateClipping();
}

void XMeshText::OnParentChanged() {
    MeshText::OnParentChanged();
    RecalculateClipping();
}

void XMeshText::OnCanvasHierarchyChanged() {
    MeshText::OnCanvasHierarchyChanged();
    RecalculateClipping();
}

void XMeshText::OnDestroy() {
    KeepLoadedSprites(nullptr);
    MeshText::OnDestroy();
}

} // namespace XGUI
