/*
 * Shows the single alert of the start-up and records which button was pressed. Open fetches or
 * makes the lasting object, and _Open loads a view if none is up, clears the last result and sets
 * the texts and buttons. A press stores its result, destroys the view and raises onClick, while
 * Wait looks at the result once per frame. The object outlives its view, so the result can still
 * be read after the alert has closed.
 */
#include "launcher/screens/DefaultAlertGUI.h"

#include "core/EngineExtension.h"
#include "core/UpdateConst.h"
#include "engine/content/Archive.h"
#include "engine/scene/Frame.h"
#include "engine/ui/text/Text.h"
#include "launcher/screens/ScreenTemplate.h"
#include "ui/controls/XButton.h"
#include "ui/controls/XButtonScaleTween.h"

using namespace Engine;

namespace {

constexpr const char* kArchiveName = "gui_default_alert";
constexpr int kTitleText = 11301;
constexpr int kSureText = 11206;
constexpr int kCancelText = 11207;

GameStatic<Ref<DefaultAlertGUI>> s_Alert;
// The name is public and may have been changed during the run, so the shutdown puts the default
// back.
const ShutdownTask s_Reset(ShutdownStage::Game, [] { DefaultAlertGUI::s_AssetName = kArchiveName; });

std::string OrDefault(const std::string& text, int defaultId) {
    return text.empty() ? UpdateConst::GetLanguage(defaultId) : text;
}

void SetButtonLabel(const Ref<XGUI::XButton>& button, const std::string& text) {
    // The template may lack a button, for which InitButton gives null, or a label. The text is
    // then dropped.
    if (const Ref<Text> label = button ? button->GetComponentInChildren<Text>(true) : nullptr) label->set_text(text);
}

} // namespace

std::string DefaultAlertGUI::s_AssetName = kArchiveName;

Ref<DefaultAlertGUI> DefaultAlertGUI::s_DefaultAlertGUI() {
    // Also true after the setter was given null; the next use then makes a new alert.
    if (!*s_Alert) {
        const Ref<SceneObject> object = SceneObject::Create("DefaultAlertGUI");
        object->KeepAcrossScenes();
        *s_Alert = object->AddComponent<DefaultAlertGUI>();
    }
    return *s_Alert;
}

void DefaultAlertGUI::set_s_DefaultAlertGUI(const Ref<DefaultAlertGUI>& alert) {
    *s_Alert = alert;
}

Ref<DefaultAlertGUI> DefaultAlertGUI::Open(const std::string& title, const std::string& content,
                                           const std::string& sureText, const std::string& cancelText, ButtonOpt opt) {
    const Ref<DefaultAlertGUI> alert = s_DefaultAlertGUI();
    alert->_Open(OrDefault(title, kTitleText), content, OrDefault(sureText, kSureText),
                 OrDefault(cancelText, kCancelText), opt);
    return alert;
}

void DefaultAlertGUI::Close() {
    // Reads the slot directly, since s_DefaultAlertGUI() would make an alert just to close it.
    if (*s_Alert) (*s_Alert)->_Close();
}

Routine DefaultAlertGUI::Wait() {
    while (m_Result == ButtonOpt::None) co_await NextFrame();
}

void DefaultAlertGUI::_Open(const std::string& title, const std::string& content, const std::string& sureText,
                            const std::string& cancelText, ButtonOpt opt) {
    if (!m_Instance) Load();
    // Cleared before anyone waits on this opening; with the answer of the last press still in
    // place, Wait would end at once.
    m_Result = ButtonOpt::None;
    InitButtonOpt(opt);
    if (m_TitleText) m_TitleText->set_text(title);
    if (m_ContentText) m_ContentText->set_text(content);
    SetButtonLabel(m_SureBtn, sureText);
    SetButtonLabel(m_CancelBtn, cancelText);
}

void DefaultAlertGUI::_Close() {
    // The field is emptied before the view is destroyed, so a second call finds nothing to do and
    // the next _Open loads a new view.
    if (const Ref<SceneObject> instance = std::exchange(m_Instance, nullptr)) instance->DestroyImmediate();
}

void DefaultAlertGUI::Load() {
    const ScreenTemplate loaded = ScreenTemplate::Load("DefaultAlertGUI", s_AssetName, "StartAlert.prefab");
    m_Instance = loaded.source->Instantiate(transform());
    // Only after the view has been copied from the template. There may be no archive, and then
    // nothing is unloaded.
    if (loaded.archive) loaded.archive->Unload(false);
    InitUI();
}

void DefaultAlertGUI::InitUI() {
    // These paths have to match the template's object names letter for letter, odd spellings
    // included.
    m_TitleText = EngineExtension::FindComponent<Text>(instanceTransform(), "child/Bg/Text");
    m_ContentText = EngineExtension::FindComponent<Text>(instanceTransform(), "child/Bg/context");
    m_CloseBtn = InitButton("child/Bg/closeBtn", ButtonOpt::Close);
    m_SureBtn = InitButton("child/Bg/layout/sure", ButtonOpt::Sure);
    m_CancelBtn = InitButton("child/Bg/layout/canel", ButtonOpt::Cancel);
}

Ref<XGUI::XButton> DefaultAlertGUI::InitButton(const std::string& path, ButtonOpt result) {
    const Ref<Transform> object = instanceTransform()->Find(path);
    if (!object) return nullptr;
    const auto button = object->AddComponent<XGUI::XButton>();
    // The button's own transition is off, which leaves the press effect to the scale tween.
    button->set_transition(ControlTransition::None);
    object->AddComponent<XGUI::XButtonScaleTween>();
    button->onClick = [self = Ref(this), result] { self->Press(result); };
    return button;
}

void DefaultAlertGUI::InitButtonOpt(ButtonOpt opt) {
    // Sure and Cancel together are 4 + 8 = 12, which shares no bit with Close (2), so the close
    // button is hidden. All is -1, with every bit set, and shows all three; None hides them.
    const auto has = [opt](ButtonOpt button) { return (int(opt) & int(button)) != 0; };
    EngineExtension::SetActive(m_CloseBtn, has(ButtonOpt::Close));
    EngineExtension::SetActive(m_CancelBtn, has(ButtonOpt::Cancel));
    EngineExtension::SetActive(m_SureBtn, has(ButtonOpt::Sure));
}

void DefaultAlertGUI::Press(ButtonOpt result) {
    // The order matters: the result is there before onClick tells of it, and the view is gone by
    // then, so a handler that opens the alert again gets a fresh view that this press no longer
    // closes.
    m_Result = result;
    _Close();
    onClick(int(result));
}
