#pragma once

namespace RUdar::Fight::Util {

/// The fight clock. Only the fight driver writes it, once per frame; it stands still while the driver is locked.
class FtTime {
public:
    static inline float time = 0;
    static inline float deltaTime = 0;
    static inline int frameCount = 0;
};

} // namespace RUdar::Fight::Util
