#pragma once

#include <string>

namespace Testing {

/// An MP4 file of one second at 128 x 64, with a tone of 600 Hz. Its upper half is red for half a second and then
/// green; its lower half is blue.
std::string TestVideo();

} // namespace Testing
