/*
 * Collects the texts and listeners of a dialog and hands it to the phone once it is complete. Each
 * setter stores its part and raises its flag; show() opens the dialog only when all the flags are
 * up, and the phone's answer comes back through OnButton to the matching listener.
 */
#include "platform/sdk/AlertDialog.h"

#include "engine/base/Log.h"

using namespace Engine;

namespace Assets::Scripts::Utility {

void AlertDialog::setTitle(const std::string& title) {
    m_Texts.title = title;
    isTitleSet = true;
}

void AlertDialog::setMessage(const std::string& message) {
    m_Texts.message = message;
    isMessageSet = true;
}

void AlertDialog::setPositiveButton(const std::string& name, const Ref<DialogOnClickListener>& confirmListener) {
    m_Texts.positive = name;
    m_ConfirmListener = confirmListener;
    isPositiveButtonSet = true;
}

void AlertDialog::setNegativeButton(const std::string& name, const Ref<DialogOnClickListener>& cancelListener) {
    m_Texts.negative = name;
    m_CancelListener = cancelListener;
    isNegativeButtonSet = true;
}

void AlertDialog::show() {
    const std::pair<const char*, bool> steps[] = {{"isTitleSet=", isTitleSet},
                                                  {"isMessageSet=", isMessageSet},
                                                  {"isPositiveButtonSet=", isPositiveButtonSet},
                                                  {"isNegativeButtonSet=", isNegativeButtonSet},
                                                  {"isCreated=", isCreated}};
    // Only the first missing step in this order is named: with the message and create() both
    // missing, the toast shows isMessageSet.
    for (const auto& [label, isDone] : steps) {
        if (isDone) continue;
        const std::string text = label + ToText(isDone);
        Log::Info(text);
        return Phone::current().ShowToast(text);
    }
    Phone::current().ShowDialog(m_Texts, {this, &AlertDialog::OnButton});
}

void AlertDialog::OnButton(DialogButton button) {
    // Anything but Positive counts as the negative button. A null listener is allowed and means
    // that nothing runs.
    const Ref<DialogOnClickListener> listener = button == DialogButton::Positive ? m_ConfirmListener : m_CancelListener;
    if (listener) listener->onClick(this, int(button));
}

} // namespace Assets::Scripts::Utility
