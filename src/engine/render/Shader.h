#pragma once

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Object.h"

#include <memory>

namespace Engine {

class ShaderProgram;
struct ShaderSource;

/// GLSL with declared properties, passes, keywords and detail levels; docs/rendering.md gives the format. Its object
/// name is the one that the text declares. Each combination of keywords is compiled when it is first drawn.
class Shader : public Object {
public:
    /// A mistake in the directives throws, with its line. Mistakes in the GLSL show when it is compiled.
    explicit Shader(const std::string& text);
    ~Shader() override;

    /// The built-in shader of that name, else a living one that was loaded from an archive, else none.
    static Ref<Shader> Find(const std::string& name);
    static Ref<Shader> FindBuiltin(const std::string& name);
    static int PropertyToID(const std::string& name) { return PropertyNames::IdOf(name); }

    /// The values that every shader sees unless its material has its own.
    static Ref<MaterialPropertyBlock> globals();
    static void EnableKeyword(const std::string& keyword);
    static void DisableKeyword(const std::string& keyword);
    static bool IsKeywordEnabled(const std::string& keyword);

    /// The highest detail level that may be used; -1 for no limit.
    int maximumLOD() const { return m_MaximumLod; }
    void set_maximumLOD(int level) { m_MaximumLod = level; }
    /// The level in use.
    int detailLevel() const;
    int renderQueue() const;
    int passCount() const;

    /// False when it does not compile without keywords. True when there is no context to try with.
    PROPERTY bool isSupported();
    /// Compiles every pass and detail level, plain and with each keyword, and throws the first error. Does nothing
    /// without a context.
    HOST_ONLY void Check();
    /// Lets Find see this shader for as long as it lives.
    HOST_ONLY void Publish();

    HOST_ONLY const ShaderSource& source() const { return *m_Source; }
    /// One bit for each keyword of the source that is among `keywords` or enabled globally.
    HOST_ONLY uint64_t KeywordMask(const KeywordSet& keywords) const;
    /// Null when that variant does not compile, which DrawErrors is told once. Needs a context.
    HOST_ONLY ShaderProgram* Program(int pass, uint64_t keywordMask);

protected:
    void ReleaseResources() override;

private:
    struct Variant;

    std::unique_ptr<ShaderSource> m_Source;
    std::vector<Variant> m_Variants;
    int m_MaximumLod = -1;
};

} // namespace Engine
