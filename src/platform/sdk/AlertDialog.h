#pragma once

#include "engine/base/Event.h"
#include "engine/host/Phone.h"

namespace Assets::Scripts::Utility {

class AlertDialog;

/// What one button of an AlertDialog does.
class DialogOnClickListener : public Engine::Counted {
public:
    /// `which` is -1 for the positive button and -2 for the negative one.
    Engine::Callback<void(const Ref<AlertDialog>& dialog, int which)> onClickDelegate;

    void onClick(const Ref<AlertDialog>& dialog, int which) { onClickDelegate(dialog, which); }
};

/// Builds a native dialog with two buttons, which cannot be dismissed in any other way.
class AlertDialog : public Engine::Counted {
public:
    bool isTitleSet = false;
    bool isMessageSet = false;
    bool isPositiveButtonSet = false;
    bool isNegativeButtonSet = false;
    bool isCreated = false;

    void setTitle(const std::string& title);
    void setMessage(const std::string& message);
    void setPositiveButton(const std::string& name, const Ref<DialogOnClickListener>& confirmListener);
    void setNegativeButton(const std::string& name, const Ref<DialogOnClickListener>& cancelListener);
    void create() { isCreated = true; }
    /// While one of the five calls above is missing, shows a toast that names it instead.
    void show();

private:
    void OnButton(Engine::DialogButton button);

    Engine::PhoneDialog m_Texts;
    Ref<DialogOnClickListener> m_ConfirmListener;
    Ref<DialogOnClickListener> m_CancelListener;
};

} // namespace Assets::Scripts::Utility
