/*
 * Turns stored text into numbers and passes them by function name to the game interface, once at
 * start and only if that interface exists.
 */
#include "story/components/XSCallEntityFunc.h"

#include "engine/base/Strings.h"
#include "render/XSInterface.h"

using namespace Engine;

namespace {

double NumberOf(const std::string& text) {
    return Strings::TryParseDouble(text).value_or(0);
}

} // namespace

void XSCallEntityFunc::OnStart() {
    if (XSInterface::gameInterface) Call();
}

void XSCallEntityFunc::Call() {
    const Ref<XSInterface::GameInterface> game = XSInterface::gameInterface;
    // The argument count must match the function, one for the turn and three for the position;
    // otherwise nothing is called.
    if (func == EntiyFun::SetRotationV && args.size() == 1) {
        game->CallEntityFunction("SetRotationV", {Any(0), Any(NumberOf(args[0])), Any(0)}, true);
    } else if (func == EntiyFun::SetPositionToServer && args.size() == 3) {
        game->CallEntityFunction("SetPosition",
                                 {Any(NumberOf(args[0])), Any(NumberOf(args[1])), Any(NumberOf(args[2]))}, false);
        game->CallEntityFunction("SendPosToServer", {}, false);
    }
}
