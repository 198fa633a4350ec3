/*
 * Picks the click sound for the object it sits on and plays it through one helper that ignores
 * empty names. A click runs PlayMusic, which tests the states in order of precedence: grey first,
 * then cancelling, then normal. The state is read from the components at the moment of the click,
 * while the default sound is stored beforehand and changes only when DefaultMusic runs. The second
 * class shares just the helper and plays on the press instead.
 */
#include "ui/controls/XButtonMusic.h"

#include "engine/base/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/MeshText.h"
#include "media/audio/AudioManager.h"
#include "ui/UIExtension.h"
#include "ui/controls/XButton.h"

using namespace Engine;

namespace XGUI {
namespace {

constexpr const char* kTipSprite = "common_btn_18";

// A missing image or an image without a sprite counts as not showing the name.
bool Shows(const Ref<Image>& image, std::string_view spriteName) {
    return image && image->sprite() && image->sprite()->name() == spriteName;
}

bool HasGrayMaterial(const Graphic& graphic) {
    const Ref<Shader> shader = graphic.material()->shader();
    return shader && (shader->name() == UIExtension::kGrayShader || shader->name() == UIExtension::kMaskGrayShader);
}

bool HasInlineSprites(const Ref<Graphic>& graphic) {
    return graphic.As<MeshText>() && graphic->layers().size() > 1;
}

void PlaySound(const std::string& name) {
    if (!name.empty()) AudioManager::PlayGUIAudio(name, 1);
}

} // namespace

// An object whose graphic is no image, or which has no graphic, takes the last branch and gets
// "ui_click1.ogg".
void XButtonMusic::DefaultMusic() {
    const Ref<Image> image = GetComponent<Graphic>().As<Image>();
    if (Shows(image, XButton::s_CommonBtnImgName2))
        defaultMusic = "ui_click2.ogg";
    else if (Shows(image, XButton::s_CommonBtnImgName1))
        defaultMusic = "ui_click3.ogg";
    else
        defaultMusic = "ui_click1.ogg";
}

void XButtonMusic::OnPointerClick(const Ref<PointerEvent>& /*event*/) {
    if (isEnable) PlayMusic();
}

void XButtonMusic::PlayMusic() {
    // Grey wins over cancelling, so a selected button that is disabled gives the error sound and
    // not its cancel sound.
    if (IsGray())
        PlaySound(grayMusicName.empty() ? "ui_error1.ogg" : grayMusicName);
    else if (!cancelMusicName.empty() && IsCancelling())
        PlaySound(cancelMusicName);
    else
        PlaySound(normalMusicName.empty() ? defaultMusic : normalMusicName);
}

void XButtonMusic::PlayMusic(const std::string& musicName) {
    PlaySound(musicName);
}

// A disabled control is grey whatever it looks like; otherwise one grey graphic among the object
// and its children is enough.
bool XButtonMusic::IsGray() const {
    if (const Ref<Selectable> control = GetComponent<Selectable>(); control && !control->enabled()) return true;
    for (const Ref<Graphic>& graphic : GetComponentsInChildren<Graphic>()) {
        if (HasGrayMaterial(*graphic)) return true;
        // The search ends at the first text with more than one layer, so graphics after it are not
        // examined. The text's own material has been tested by then.
        if (HasInlineSprites(graphic)) break;
    }
    return false;
}

// Members of a group never count as cancelling, and neither does a button with a child image that
// shows the tip sprite.
bool XButtonMusic::IsCancelling() const {
    const Ref<XButton> button = GetComponent<XButton>();
    if (!button || button->group() || !button->isSelected()) return false;
    return std::ranges::none_of(GetComponentsInChildren<Image>(),
                                [](const Ref<Image>& image) { return Shows(image, kTipSprite); });
}

void XButtonRandomMusic::OnPointerDown(const Ref<PointerEvent>& /*event*/) {
    // The index relies on RangeInt leaving out its upper bound: the three default names need 0, 1
    // or 2. An empty list is ruled out first, as it has no valid index.
    if (isEnable && !AudiomusicName.empty()) PlaySound(AudiomusicName[Random::RangeInt(0, int(AudiomusicName.size()))]);
}

} // namespace XGUI
