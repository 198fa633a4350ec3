#pragma once

#include "engine/base/Color32.h"
#include "engine/render/PropertyTable.h"
#include "engine/render/RenderState.h"

#include <map>

namespace Engine {

/// A value of the fixed-function state: a constant, or the material property that drives it.
struct HOST_ONLY StateValue {
    float constant = 0;
    int property = -1;

    StateValue() = default;
    template <class Value> explicit StateValue(Value value) : constant(float(value)) {}
};

/// The state and the GLSL of one pass, with its includes expanded.
struct HOST_ONLY ShaderPass {
    StateValue sourceColor{BlendFactor::One};
    StateValue destinationColor{BlendFactor::Zero};
    StateValue sourceAlpha{BlendFactor::One};
    StateValue destinationAlpha{BlendFactor::Zero};
    StateValue cull{CullMode::Back};
    StateValue depthTest{CompareFunction::LessEqual};
    StateValue depthWrite{true};
    StateValue offsetFactor;
    StateValue offsetUnits;
    StateValue colorMask{RenderState::kAllChannels};
    StateValue stencilReference;
    StateValue stencilCompare{CompareFunction::Disabled};
    StateValue stencilOperation{StencilOperation::Keep};
    StateValue stencilReadMask{StencilState::kUsableBits};
    StateValue stencilWriteMask{StencilState::kUsableBits};

    std::string sharedCode;
    std::string vertexCode;
    std::string fragmentCode;

    /// `read` gives the value of a property by its id.
    template <class Read> RenderState State(Read&& read) const {
        const auto real = [&](const StateValue& value) {
            return value.property < 0 ? value.constant : read(value.property);
        };
        const auto whole = [&](const StateValue& value) { return Math::ToInt(real(value)); };
        const auto bits = [&](const StateValue& value) { return uint8_t(whole(value) & StencilState::kUsableBits); };
        return {.sourceColor = BlendFactor(whole(sourceColor)),
                .destinationColor = BlendFactor(whole(destinationColor)),
                .sourceAlpha = BlendFactor(whole(sourceAlpha)),
                .destinationAlpha = BlendFactor(whole(destinationAlpha)),
                .cull = CullMode(whole(cull)),
                .depthTest = CompareFunction(whole(depthTest)),
                .depthWrite = whole(depthWrite) != 0,
                .colorMask = uint8_t(whole(colorMask)),
                .offsetFactor = real(offsetFactor),
                .offsetUnits = real(offsetUnits),
                .stencil = {bits(stencilReference), CompareFunction(whole(stencilCompare)),
                            StencilOperation(whole(stencilOperation)), bits(stencilReadMask), bits(stencilWriteMask)}};
    }
};

/// What the text of a shader says.
struct HOST_ONLY ShaderSource {
    static constexpr size_t kMaxKeywords = 64;

    std::string name;
    int queue = RenderQueue::kGeometry;
    /// Rising.
    std::vector<int> levels{100};
    std::map<std::string, std::vector<std::string>> tags;
    /// The declared properties with their defaults. Each texture also has a number for its scale and offset.
    PropertyColumn<Vector4> numbers;
    PropertyColumn<Color32> textures;
    /// The GLSL that declares the properties.
    std::string uniforms;
    /// The ids of the names that the code tests; their positions are the bits of a keyword mask.
    std::vector<int> keywords;
    std::vector<ShaderPass> passes;

    /// Throws on a mistake, naming the line.
    static ShaderSource Parse(std::string_view text);
    /// Only the declared name; empty when there is none.
    static std::string NameIn(std::string_view text);

    /// 0 when the code does not test that keyword.
    uint64_t KeywordBit(int id) const;
};

} // namespace Engine
