// What the launcher does for the folders below it, which cannot include it.

#include "launcher/screens/DefaultAlertGUI.h"
#include "launcher/update/UpdateUtility.h"
#include "platform/PlatformHooks.h"

namespace {

[[maybe_unused]] const bool s_Installed = [] {
    PlatformHooks::openAlert = [](const std::string& title, const std::string& content) {
        DefaultAlertGUI::Open(title, content, "", "", DefaultAlertGUI::ButtonOpt::None);
    };
    PlatformHooks::closeAlert = &DefaultAlertGUI::Close;
    PlatformHooks::closeApplication = &UpdateUtility::CloseApplication;
    return true;
}();

} // namespace
