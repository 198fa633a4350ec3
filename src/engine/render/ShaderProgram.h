#pragma once

#include "engine/base/Matrix4x4.h"
#include "engine/render/GraphicsHandle.h"

#include <span>
#include <vector>

namespace Engine {

struct ShaderSource;

/// One pass of a shader, compiled for one set of keywords and one detail level. Needs a context.
class HOST_ONLY ShaderProgram {
public:
    /// Where the buffer of bone matrices is expected.
    static constexpr uint32_t kBonesBinding = 0;

    struct Uniform {
        enum class Kind { Number, Matrix, Texture, TexelSize };

        Kind kind = Kind::Number;
        /// The property; for a texel size, that of its texture.
        int id = 0;
        int textureUnit = 0;

        /// Both skip a value that the program already has.
        void Set(const Vector4& value);
        void Set(const Matrix4x4& value);

    private:
        friend class ShaderProgram;

        bool Remember(const void* value, size_t size);

        int m_Location = 0;
        uint32_t m_Type = 0;
        std::array<float, 16> m_Value{};
    };

    /// Throws with the compiler's report.
    ShaderProgram(const ShaderSource& source, int pass, uint64_t keywordMask, int detailLevel);

    void Use() const;
    std::span<Uniform> uniforms() { return m_Uniforms; }

private:
    void ListUniforms();

    GraphicsHandle m_Handle{GraphicsHandle::Kind::Program};
    std::vector<Uniform> m_Uniforms;
};

} // namespace Engine
