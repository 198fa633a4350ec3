#pragma once

#include "engine/base/Markers.h"

#include <cstdint>

namespace Engine {

// Materials store these numbers in float properties such as "_SrcBlend" and "_StencilComp".

enum class BlendFactor {
    Zero,
    One,
    DstColor,
    SrcColor,
    OneMinusDstColor,
    SrcAlpha,
    OneMinusSrcColor,
    DstAlpha,
    OneMinusDstAlpha,
    SrcAlphaSaturate,
    OneMinusSrcAlpha
};

enum class CompareFunction { Disabled, Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

enum class StencilOperation { Keep, Zero, Replace, Increment, Decrement, Invert };

enum class CullMode { Off, Front, Back };

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

/// The customary render queues.
struct RenderQueue {
    static constexpr int kGeometry = 2000;
    static constexpr int kAlphaTest = 2450;
    /// Queues up to here draw before the sky, whatever their sorting order.
    static constexpr int kLastOpaque = 2500;
    static constexpr int kTransparent = 3000;
};

/// A stencil test, and what becomes of the buffer where it passes. The top bit is kept for sprite masks.
struct HOST_ONLY StencilState {
    static constexpr uint8_t kUsableBits = 0x7F;

    uint8_t reference = 0;
    CompareFunction compare = CompareFunction::Disabled;
    StencilOperation operation = StencilOperation::Keep;
    uint8_t readMask = kUsableBits;
    uint8_t writeMask = kUsableBits;

    bool operator==(const StencilState&) const = default;
};

/// The fixed-function state of one draw.
struct HOST_ONLY RenderState {
    static constexpr uint8_t kAllChannels = 15;

    BlendFactor sourceColor = BlendFactor::One;
    BlendFactor destinationColor = BlendFactor::Zero;
    BlendFactor sourceAlpha = BlendFactor::One;
    BlendFactor destinationAlpha = BlendFactor::Zero;
    CullMode cull = CullMode::Back;
    CompareFunction depthTest = CompareFunction::LessEqual;
    bool depthWrite = true;
    /// Front faces run the other way round, as they do under a mirroring transformation.
    bool mirrored = false;
    /// Red is 8, green 4, blue 2 and alpha 1.
    uint8_t colorMask = kAllChannels;
    float offsetFactor = 0;
    float offsetUnits = 0;
    StencilState stencil;

    bool operator==(const RenderState&) const = default;
};

} // namespace Engine
