/*
 * Compiles one variant of a shader pass into a GL program and lists the uniforms that materials
 * have to fill. The constructor builds the text of both stages, attaches and links them, and then
 * gives each uniform that has a location a kind, a property id and, for a sampler, a texture unit.
 * Afterwards Uniform::Set sends values and remembers the last one to spare GL calls. Those calls
 * reach whichever program is current, so Use has to come before Set.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/base/Error.h"
#include "engine/base/Strings.h"
#include "engine/render/ShaderSource.h"

#include <GLES3/gl3.h>

namespace Engine {
namespace {

constexpr std::string_view kTexelSizeSuffix = "_TexelSize";
constexpr GLsizei kLongestReport = 4096;
constexpr GLsizei kLongestName = 256;

std::string StageText(const ShaderSource& source, const ShaderPass& pass, GLenum stage, uint64_t keywordMask,
                      int level) {
    const bool isVertex = stage == GL_VERTEX_SHADER;
    // GLSL demands #version at the very top, so everything else is added after it. The fragment
    // stage has no default precision for floats, hence the precision lines.
    std::string text = fmt::format("#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                   "precision mediump sampler2D;\n#define VERTEX_STAGE {}\n#define DETAIL_LEVEL {}\n",
                                   int(isVertex), level);
    for (const int keyword : source.keywords) {
        if (keywordMask & source.KeywordBit(keyword))
            text += fmt::format("#define {} 1\n", PropertyNames::NameOf(keyword));
    }
    // Uniforms come first so that the code after them can use them. The line marks within the code
    // keep reports on the source's line numbers, whatever stands above.
    return text + source.uniforms + pass.sharedCode + (isVertex ? pass.vertexCode : pass.fragmentCode);
}

void AttachStage(GLuint program, GLenum stage, const std::string& text) {
    const GLuint shader = glCreateShader(stage);
    const char* characters = text.c_str();
    glShaderSource(shader, 1, &characters, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    char report[kLongestReport] = "";
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    glGetShaderInfoLog(shader, kLongestReport, nullptr, report);
    glAttachShader(program, shader);
    // An attached shader is only marked for deletion and goes when the program lets go of it. This
    // is done before Fail, so that the throw does not skip it.
    glDeleteShader(shader);
    if (!compiled) Fail("{} stage: {}", stage == GL_VERTEX_SHADER ? "vertex" : "fragment", Strings::Trim(report));
}

void Link(GLuint program) {
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return;
    char report[kLongestReport] = "";
    glGetProgramInfoLog(program, kLongestReport, nullptr, report);
    Fail("{}", Strings::Trim(report));
}

bool IsNumber(GLenum type) {
    return type == GL_FLOAT || type == GL_FLOAT_VEC2 || type == GL_FLOAT_VEC3 || type == GL_FLOAT_VEC4 ||
           type == GL_INT || type == GL_BOOL;
}

} // namespace

ShaderProgram::ShaderProgram(const ShaderSource& source, int pass, uint64_t keywordMask, int detailLevel) {
    const GLuint program = m_Handle.Create();
    for (const GLenum stage : {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER})
        AttachStage(program, stage, StageText(source, source.passes.at(size_t(pass)), stage, keywordMask, detailLevel));
    Link(program);
    if (const GLuint bones = glGetUniformBlockIndex(program, "Bones"); bones != GL_INVALID_INDEX)
        glUniformBlockBinding(program, bones, kBonesBinding);
    ListUniforms();
}

void ShaderProgram::Use() const {
    glUseProgram(m_Handle.name());
}

void ShaderProgram::ListUniforms() {
    // The glUniform1i below writes to the current program.
    Use();
    GLint count = 0;
    glGetProgramiv(m_Handle.name(), GL_ACTIVE_UNIFORMS, &count);
    int textureCount = 0;
    for (GLint i = 0; i < count; ++i) {
        Uniform uniform;
        char text[kLongestName] = "";
        GLint length = 0;
        glGetActiveUniform(m_Handle.name(), GLuint(i), kLongestName, nullptr, &length, &uniform.m_Type, text);
        uniform.m_Location = glGetUniformLocation(m_Handle.name(), text);
        // Members of a uniform block, such as Bones, are listed as active but have no location; a
        // buffer fills them.
        if (uniform.m_Location < 0) continue;

        std::string_view name = text;
        if (uniform.m_Type == GL_SAMPLER_2D) {
            uniform.kind = Uniform::Kind::Texture;
            // Units are handed out from 0 in the order in which GL lists the samplers, and stay
            // fixed for this program.
            uniform.textureUnit = textureCount++;
            glUniform1i(uniform.m_Location, uniform.textureUnit);
        } else if (uniform.m_Type == GL_FLOAT_MAT4) {
            uniform.kind = Uniform::Kind::Matrix;
        } else if (!IsNumber(uniform.m_Type)) {
            Fail("the uniform {} is of a type that materials cannot fill", name);
        } else if (name.ends_with(kTexelSizeSuffix)) {
            // _MainTex_TexelSize gets the id of _MainTex, so that the size can be taken from that
            // texture.
            uniform.kind = Uniform::Kind::TexelSize;
            name.remove_suffix(kTexelSizeSuffix.size());
        }
        if (length > 1) Fail("the uniform {} is an array, which materials cannot fill", name);
        uniform.id = PropertyNames::IdOf(name);
        m_Uniforms.push_back(uniform);
    }
}

void ShaderProgram::Uniform::Set(const Vector4& value) {
    if (!Remember(&value, sizeof value)) return;
    switch (m_Type) {
    case GL_FLOAT: glUniform1f(m_Location, value.x); break;
    case GL_FLOAT_VEC2: glUniform2f(m_Location, value.x, value.y); break;
    case GL_FLOAT_VEC3: glUniform3f(m_Location, value.x, value.y, value.z); break;
    case GL_FLOAT_VEC4: glUniform4f(m_Location, value.x, value.y, value.z, value.w); break;
    // ListUniforms lets no number types through but the floats above, GL_INT and GL_BOOL.
    default: glUniform1i(m_Location, Math::ToInt(value.x)); break;
    }
}

void ShaderProgram::Uniform::Set(const Matrix4x4& value) {
    if (Remember(&value, sizeof value)) glUniformMatrix4fv(m_Location, 1, GL_FALSE, value.data());
}

bool ShaderProgram::Uniform::Remember(const void* value, size_t size) {
    // Linking sets uniforms to zero, and m_Value starts at zero too, so a first value of zero
    // needs no call. A size may be at most that of 16 floats, which a matrix fills.
    if (std::memcmp(m_Value.data(), value, size) == 0) return false;
    std::memcpy(m_Value.data(), value, size);
    return true;
}

} // namespace Engine
