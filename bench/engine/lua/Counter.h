/*
 * Keeps a running total, adding amount multiplied by times per call.
 */
#pragma once

#include "engine/base/Ref.h"

namespace Bench {

class Counter : public Engine::Counted {
public:
    float total = 0;

    float Add(float amount, int times) { return total += amount * static_cast<float>(times); }
};

} // namespace Bench
