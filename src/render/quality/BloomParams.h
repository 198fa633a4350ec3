#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vector3.h"

/// Bloom values that the story hands to its camera environment; where it holds them they may be none.
class BloomParams : public Engine::Counted {
public:
    STORED float threshold = 0;
    STORED float intensity = 0;
    STORED float blursize = 0;
    STORED Engine::Vector3 tonemapping;
};
