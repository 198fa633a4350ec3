/*
 * Decides whether an action clip acts now, and sends its message to the scripts once. Both work
 * from the clip's code text; a waiting clip compares that code with the report in the shared
 * control.
 */
#include "story/tracks/XStoryActionBehaviour.h"

#include "engine/base/Strings.h"
#include "render/XSInterface.h"

using namespace Engine;

namespace {

constexpr const char* kDefaultMessage = "DO_ACTION";

} // namespace

double XStoryActionBehaviour::ReadCode(const std::string& text) {
    if (text.empty()) return -1;
    const std::optional<double> code = Strings::TryParseDouble(text);
    if (!code) Fail("\"{}\" is not an action code", text);
    return *code;
}

bool XStoryActionBehaviour::ConditionMet() {
    switch (condition) {
    case Never: return false;
    case WaitCallBack: {
        if (luaActionCode.empty()) return true;
        const double code = ReadCode(luaActionCode);
        actionControl->currentActionCode = code;
        if (actionControl->isFinish && actionControl->finishCode == code) {
            // Clearing the flag uses the report up, so the next call answers true again unless a
            // new report has come.
            actionControl->isFinish = false;
            return false;
        }
        return true;
    }
    case Always:
    case CallLuaAction:
    default: return true;
    }
}

void XStoryActionBehaviour::SendClipMessage() {
    if (isSendMessage) return;
    const double code = ReadCode(luaActionCode);
    if (messageName.empty()) messageName = kDefaultMessage;
    const Ref<XSInterface::GameInterface> game = XSInterface::gameInterface;
    // Without a game interface the message stays marked as unsent, so a later call tries again.
    if (!game) return;
    game->DoLuaAction(code, messageName);
    isSendMessage = true;
}
