#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class Text;
}
namespace XGUI {
class XButton;
}

/// The modal alert of the start-up, which needs neither the asset system nor the scripts. There is one: opening it
/// while it is shown replaces its texts and buttons. A routine waits for the press with `co_await Open(...)->Wait()`.
class DefaultAlertGUI : public Engine::Behaviour {
public:
    /// The buttons to show, as flags, and the one that was pressed.
    enum class ButtonOpt { None = 0, Close = 2, Sure = 4, Cancel = 8, All = -1 };

    /// The file name of the template's archive; see ScreenTemplate.
    static std::string s_AssetName;
    /// Made on first use.
    static Ref<DefaultAlertGUI> s_DefaultAlertGUI();
    static void set_s_DefaultAlertGUI(const Ref<DefaultAlertGUI>& alert);

    /// An empty title or button text stands for the usual one. With no buttons the alert stays until Close.
    static Ref<DefaultAlertGUI> Open(const std::string& title, const std::string& content, const std::string& sureText,
                                     const std::string& cancelText, ButtonOpt opt);
    /// Sets no result, so those who wait go on waiting.
    static void Close();

    /// Ends once a button has been pressed since the last Open.
    Engine::Routine Wait();

    /// Raised with the result after each press, when the alert has closed.
    Engine::Event<void(int result)> onClick;

    /// These test as false while the alert is closed.
    Ref<Engine::SceneObject> instanceObject() const { return m_Instance; }
    Ref<Engine::Transform> instanceTransform() const { return m_Instance ? m_Instance->transform() : nullptr; }
    Ref<Engine::Text> titleText() const { return m_TitleText; }
    Ref<Engine::Text> contentText() const { return m_ContentText; }
    Ref<XGUI::XButton> closeBtn() const { return m_CloseBtn; }
    Ref<XGUI::XButton> sureBtn() const { return m_SureBtn; }
    Ref<XGUI::XButton> cancelBtn() const { return m_CancelBtn; }
    ButtonOpt btnResult() const { return m_Result; }

private:
    void _Open(const std::string& title, const std::string& content, const std::string& sureText,
               const std::string& cancelText, ButtonOpt opt);
    void _Close();
    void Load();
    void InitUI();
    Ref<XGUI::XButton> InitButton(const std::string& path, ButtonOpt result);
    void InitButtonOpt(ButtonOpt opt);
    void Press(ButtonOpt result);

    Ref<Engine::SceneObject> m_Instance;
    Ref<Engine::Text> m_TitleText;
    Ref<Engine::Text> m_ContentText;
    Ref<XGUI::XButton> m_CloseBtn;
    Ref<XGUI::XButton> m_SureBtn;
    Ref<XGUI::XButton> m_CancelBtn;
    ButtonOpt m_Result = ButtonOpt::None;
};
