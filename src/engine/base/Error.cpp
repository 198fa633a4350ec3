#include "engine/base/Error.h"

namespace Engine {

void Detail::Fail(fmt::string_view pattern, fmt::format_args arguments) {
    throw Error(fmt::vformat(pattern, arguments));
}

} // namespace Engine
