/*
 * Turns a parsed shader source into compiled programs on demand and finds shaders by name.
 * KeywordMask tells which of the source's keywords are on, and Program takes such a mask and
 * returns the variant for the current detail level, compiling it if it is new. Global property
 * values, global keywords and the published shaders are one state that all shaders share. Compiled
 * variants belong to one graphics context and are thrown away when another is current.
 */
#include "engine/render/Shader.h"

#include "engine/base/BuiltinFiles.h"
#include "engine/base/Error.h"
#include "engine/content/BuiltinResources.h"
#include "engine/render/DrawErrors.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderSource.h"
#include "engine/scene/Frame.h"

namespace Engine {
namespace {

struct SharedState {
    Ref<MaterialPropertyBlock> globals = New<MaterialPropertyBlock>();
    KeywordSet keywords;
    std::vector<WeakRef<Shader>> published;
};

EngineStatic<SharedState> s_Shared;

/// From declared name to path.
const std::map<std::string, std::string>& BuiltinShaders() {
    // Built on the first lookup by scanning each built-in .shader file for its declared name. If
    // two declare the same name, emplace keeps the first.
    static const auto paths = [] {
        std::map<std::string, std::string> found;
        for (const BuiltinFiles::Entry& file : BuiltinFiles::All()) {
            if (file.path.ends_with(".shader")) found.emplace(ShaderSource::NameIn(file.bytes), file.path);
        }
        return found;
    }();
    return paths;
}

} // namespace

struct Shader::Variant {
    uint32_t context;
    int pass;
    int level;
    uint64_t keywordMask;
    /// Null when it did not compile.
    std::unique_ptr<ShaderProgram> program;
};

Shader::Shader(const std::string& text) : m_Source(std::make_unique<ShaderSource>(ShaderSource::Parse(text))) {
    Object::set_name(m_Source->name);
}

Shader::~Shader() = default;

Ref<Shader> Shader::Find(const std::string& name) {
    if (const Ref<Shader> builtin = FindBuiltin(name)) return builtin;
    for (const WeakRef<Shader>& shader : s_Shared->published) {
        if (shader && shader->source().name == name) return shader.Lock();
    }
    return nullptr;
}

Ref<Shader> Shader::FindBuiltin(const std::string& name) {
    const auto found = BuiltinShaders().find(name);
    return found == BuiltinShaders().end() ? nullptr : BuiltinResources::Load<Shader>(found->second);
}

Ref<MaterialPropertyBlock> Shader::globals() {
    return s_Shared->globals;
}

void Shader::EnableKeyword(const std::string& keyword) {
    s_Shared->keywords.Set(keyword, true);
}

void Shader::DisableKeyword(const std::string& keyword) {
    s_Shared->keywords.Set(keyword, false);
}

bool Shader::IsKeywordEnabled(const std::string& keyword) {
    return s_Shared->keywords.Contains(PropertyNames::IdOf(keyword));
}

int Shader::detailLevel() const {
    // The levels are sorted upwards, so the last one that fits wins: of 100, 200 and 400 a maximum
    // of 250 gives 200. When none fits, as with 50, the lowest stays.
    int chosen = m_Source->levels.front();
    for (const int level : m_Source->levels) {
        if (m_MaximumLod < 0 || level <= m_MaximumLod) chosen = level;
    }
    return chosen;
}

int Shader::renderQueue() const {
    return m_Source->queue;
}

int Shader::passCount() const {
    return int(m_Source->passes.size());
}

bool Shader::isSupported() {
    RequireAlive();
    bool compiles = true;
    // After the first failure the && stops further compiling. Mask 0 leaves out even the keywords
    // that are enabled globally.
    for (int pass = 0; pass < passCount() && GraphicsDevice::isAttached(); ++pass)
        compiles = compiles && Program(pass, 0);
    DrawErrors::LogAll();
    return compiles;
}

void Shader::Check() {
    if (!GraphicsDevice::isAttached()) return;
    const auto compile = [&](int pass, uint64_t keywordMask, int level, const std::string& variant) {
        try {
            // A temporary that is gone at once, so checking neither uses nor fills m_Variants.
            ShaderProgram(*m_Source, pass, keywordMask, level);
        } catch (const Error& mistake) {
            Fail("pass {} {} does not compile: {}", pass, variant, mistake.what());
        }
    };
    for (int pass = 0; pass < passCount(); ++pass) {
        for (const int level : m_Source->levels) compile(pass, 0, level, fmt::format("at level {}", level));
        for (const int keyword : m_Source->keywords)
            compile(pass, m_Source->KeywordBit(keyword), m_Source->levels.back(),
                    "with " + PropertyNames::NameOf(keyword));
    }
}

void Shader::Publish() {
    // Dead entries go first, so the list does not grow with each shader that was ever published.
    std::erase_if(s_Shared->published, [](const WeakRef<Shader>& shader) { return !shader; });
    s_Shared->published.emplace_back(this);
}

uint64_t Shader::KeywordMask(const KeywordSet& keywords) const {
    uint64_t mask = 0;
    for (size_t bit = 0; bit < m_Source->keywords.size(); ++bit) {
        const int id = m_Source->keywords[bit];
        // The bit is the keyword's place in the source: with keywords A, B and C, B from the
        // caller and C enabled globally give 2 + 4 = 6.
        if (keywords.Contains(id) || s_Shared->keywords.Contains(id)) mask |= uint64_t(1) << bit;
    }
    return mask;
}

ShaderProgram* Shader::Program(int pass, uint64_t keywordMask) {
    // Variants are cleared together, so they all share a context and looking at the first is
    // enough.
    if (!m_Variants.empty() && m_Variants.front().context != GraphicsDevice::contextId()) m_Variants.clear();
    const int level = detailLevel();
    for (const Variant& variant : m_Variants) {
        if (variant.pass == pass && variant.keywordMask == keywordMask && variant.level == level)
            return variant.program.get();
    }
    // Stored before compiling, so a variant that fails stays as null and is neither compiled nor
    // reported again on the next call.
    Variant& variant = m_Variants.emplace_back(Variant{GraphicsDevice::contextId(), pass, level, keywordMask, nullptr});
    try {
        variant.program = std::make_unique<ShaderProgram>(*m_Source, pass, keywordMask, level);
    } catch (const Error& mistake) {
        DrawErrors::Note(fmt::format("Pass {} of shader \"{}\" does not compile: {}", pass, name(), mistake.what()));
    }
    // The pointer survives growth of m_Variants, since each program is on the heap, but not a
    // change of context or ReleaseResources.
    return variant.program.get();
}

void Shader::ReleaseResources() {
    // A material on a destroyed shader has the default queue.
    Material::NoteChange();
    m_Variants.clear();
}

} // namespace Engine
