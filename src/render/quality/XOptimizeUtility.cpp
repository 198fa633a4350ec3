#include "render/quality/XOptimizeUtility.h"

#include "engine/base/Format.h"
#include "engine/base/Strings.h"

std::string XOptimizeUtility::FloatToString(float value) {
    const std::string text = Engine::ToText(value);
    if (text.find_first_of("Ee") == std::string::npos) return text;
    return Engine::ToText(Engine::Strings::TryParseDouble(text).value());
}
