/*
 * Reads a shader's text line by line into its name, properties, passes, keywords and levels. Lines
 * that start with @ are directives and change the parser's state; the others are GLSL and are
 * appended to the current section of the current pass, with includes expanded in place. What comes
 * before the first @pass collects in a base pass that each later pass copies. Finish then checks
 * what can only be known at the end. ShaderSource::NameIn finds the name alone, without a parse.
 */
#include "engine/render/ShaderSource.h"

#include "engine/base/BuiltinFiles.h"
#include "engine/base/Error.h"
#include "engine/base/Strings.h"

namespace Engine {
namespace {

using Words = std::vector<std::string>;

struct NamedValue {
    std::string_view name;
    float value;
};

// A name stands for a number, and Value also takes the number itself: @blend 5 10 means the same
// as @blend SrcAlpha OneMinusSrcAlpha.
constexpr NamedValue kBlendFactors[] = {{"Zero", 0},
                                        {"One", 1},
                                        {"DstColor", 2},
                                        {"SrcColor", 3},
                                        {"OneMinusDstColor", 4},
                                        {"SrcAlpha", 5},
                                        {"OneMinusSrcColor", 6},
                                        {"DstAlpha", 7},
                                        {"OneMinusDstAlpha", 8},
                                        {"SrcAlphaSaturate", 9},
                                        {"OneMinusSrcAlpha", 10}};
constexpr NamedValue kComparisons[] = {{"Disabled", 0}, {"Never", 1},        {"Less", 2},
                                       {"Equal", 3},    {"LessEqual", 4},    {"Greater", 5},
                                       {"NotEqual", 6}, {"GreaterEqual", 7}, {"Always", 8}};
constexpr NamedValue kStencilOperations[] = {{"Keep", 0},      {"Zero", 1},      {"Replace", 2},
                                             {"Increment", 3}, {"Decrement", 4}, {"Invert", 5}};
constexpr NamedValue kCullModes[] = {{"Off", 0}, {"Front", 1}, {"Back", 2}};
constexpr NamedValue kSwitches[] = {{"Off", 0}, {"On", 1}};
constexpr NamedValue kColorMasks[] = {{"RGBA", 15}, {"RGB", 14}, {"A", 1}};

constexpr std::pair<std::string_view, Color32> kDefaultTextures[] = {{"white", {255, 255, 255}},
                                                                     {"black", {0, 0, 0}},
                                                                     {"grey", {128, 128, 128}},
                                                                     {"clear", {0, 0, 0, 0}},
                                                                     {"bump", {128, 128, 255}}};

constexpr std::string_view kNameDirective = "@shader";
constexpr int kMaxIncludeDepth = 8;
constexpr size_t kMaxPasses = 32;
constexpr size_t kMaxCodeSize = 1 << 20;

std::string WithoutComment(std::string_view line) {
    return Strings::Trim(line.substr(0, line.find("//")));
}

Words WordsOf(std::string_view line) {
    return Strings::Split(Strings::Replace(line, "\t", " "), ' ', Strings::EmptyParts::Drop);
}

/// The runs of letters, digits and underscores.
Words IdentifiersOf(std::string line) {
    // isalnum is undefined for negative values, which a plain char can have beyond ASCII, hence
    // unsigned char.
    std::ranges::replace_if(
        line, [](unsigned char c) { return !std::isalnum(c) && c != '_'; }, ' ');
    return WordsOf(line);
}

/// GLSL counts the files of a program by number: 0 is the shader and 1 is any include.
std::string LineMark(size_t number, bool included) {
    return fmt::format("#line {} {}\n", number, int(included));
}

class Parser {
public:
    ShaderSource Run(std::string_view text) {
        // Goes into the shared code of m_Base, as no pass exists yet, and so ahead of the other
        // code of every pass.
        Include("core.glsl", 0);
        for (const std::string& line : Strings::Split(text, '\n')) {
            ++m_Line;
            try {
                ReadLine(line);
            } catch (const Error& mistake) {
                Fail("line {}: {}", m_Line, mistake.what());
            }
        }
        return Finish();
    }

private:
    ShaderPass& pass() { return m_Source.passes.empty() ? m_Base : m_Source.passes.back(); }
    std::string& code() { return pass().*m_Section; }

    void ReadLine(const std::string& line) {
        const std::string bare = WithoutComment(line);
        if (bare.starts_with('@')) {
            ReadDirective(bare);
            m_NeedsLineMark = true;
            return;
        }
        if (std::exchange(m_NeedsLineMark, false)) code() += LineMark(m_Line, false);
        m_NeedsLineMark = AddCode(line, 0);
    }

    /// True when the line was an include.
    bool AddCode(const std::string& line, int depth) {
        // Limits the current section, not the shader as a whole. It is checked before each line,
        // and so also stops nested includes that multiply.
        if (code().size() > kMaxCodeSize) Fail("the shader is too long");
        const std::string bare = WithoutComment(line);
        if (bare.starts_with("#include")) {
            const Words parts = Strings::Split(bare, '"');
            if (parts.size() != 3) Fail("expected #include \"file\"");
            Include(parts[1], depth + 1);
            return true;
        }
        if (bare.starts_with('#')) NoteKeywords(IdentifiersOf(bare));
        code() += line + '\n';
        return false;
    }

    void Include(const std::string& file, int depth) {
        const std::optional<std::string_view> text = BuiltinFiles::Find("shaders/include/" + file);
        if (!text) Fail("there is no include \"{}\"", file);
        // The parser does not evaluate the guards below; only the GLSL compiler does. Without this
        // limit a file that includes itself would expand forever.
        if (depth > kMaxIncludeDepth) Fail("\"{}\" includes itself", file);
        const std::string guard = "INCLUDED_" + Strings::Join(IdentifiersOf(file), "_");
        // core.glsl gets the guard INCLUDED_core_glsl. It is added straight to the code, past
        // NoteKeywords, which would otherwise take it for a keyword.
        code() += fmt::format("#ifndef {0}\n#define {0}\n{1}", guard, LineMark(1, true));
        for (const std::string& line : Strings::Split(*text, '\n')) {
            // An include may declare the properties and the state that a family of shaders shares.
            const std::string bare = WithoutComment(line);
            if (bare.starts_with('@')) ReadDirective(bare);
            // A directive leaves a blank line, so that the lines after it keep their numbers.
            AddCode(bare.starts_with('@') ? "" : line, depth);
        }
        code() += "#endif\n";
    }

    // Finds keywords by their use, without a declaration: "#if defined(FOG) && defined(GL_ES)"
    // gives the words if, defined, FOG, defined, GL_ES and adds FOG alone. A plain "#if FOG" adds
    // nothing. Names that start with GL_ belong to the GLSL compiler.
    void NoteKeywords(const Words& words) {
        for (size_t i = 1; i < words.size(); ++i) {
            if (words[i - 1] != "ifdef" && words[i - 1] != "ifndef" && words[i - 1] != "defined") continue;
            const int id = PropertyNames::IdOf(words[i]);
            if (words[i].starts_with("GL_") || m_Source.KeywordBit(id)) continue;
            if (m_Source.keywords.size() == ShaderSource::kMaxKeywords) Fail("too many keywords");
            m_Source.keywords.push_back(id);
        }
    }

    void ReadDirective(const std::string& line) {
        m_Words = WordsOf(line);
        const std::string& directive = m_Words[0];
        if (directive == kNameDirective)
            m_Source.name = Strings::Trim(line.substr(kNameDirective.size()));
        else if (directive == "@property")
            ReadProperty();
        else if (directive == "@tag")
            ReadTag();
        else if (directive == "@queue")
            m_Source.queue = Strings::ParseInt(Word(1));
        else if (directive == "@levels")
            ReadLevels();
        else if (directive == "@pass")
            BeginPass();
        else if (directive == "@vertex")
            m_Section = &ShaderPass::vertexCode;
        else if (directive == "@fragment")
            m_Section = &ShaderPass::fragmentCode;
        else
            ReadState(directive, pass());
    }

    void ReadState(const std::string& directive, ShaderPass& state) {
        if (directive == "@blend") {
            ReadBlend(state);
        } else if (directive == "@cull") {
            state.cull = Value(1, kCullModes);
        } else if (directive == "@zwrite") {
            state.depthWrite = Value(1, kSwitches);
        } else if (directive == "@ztest") {
            state.depthTest = Value(1, kComparisons);
        } else if (directive == "@colormask") {
            state.colorMask = Value(1, kColorMasks);
        } else if (directive == "@offset") {
            state.offsetFactor = Value(1);
            state.offsetUnits = Value(2);
        } else if (directive == "@stencil") {
            state.stencilReference = Value(1);
            state.stencilCompare = Value(2, kComparisons);
            // The first two values are required and the rest may be left off: "@stencil 1 Equal"
            // keeps the stored value and uses all usable bits in both masks.
            state.stencilOperation = Has(3) ? Value(3, kStencilOperations) : StateValue(StencilOperation::Keep);
            state.stencilReadMask = Has(4) ? Value(4) : StateValue(StencilState::kUsableBits);
            state.stencilWriteMask = Has(5) ? Value(5) : StateValue(StencilState::kUsableBits);
        } else {
            Fail("unknown directive {}", directive);
        }
    }

    void ReadBlend(ShaderPass& state) {
        const bool off = Strings::EqualsIgnoreCase(Word(1), "off");
        state.sourceColor = off ? StateValue(BlendFactor::One) : Value(1, kBlendFactors);
        state.destinationColor = off ? StateValue(BlendFactor::Zero) : Value(2, kBlendFactors);
        // Alpha factors come as a pair: two words serve for color and alpha alike, four set them
        // apart, and three fail in Word(4).
        state.sourceAlpha = Has(3) ? Value(3, kBlendFactors) : state.sourceColor;
        state.destinationAlpha = Has(3) ? Value(4, kBlendFactors) : state.destinationColor;
    }

    void ReadProperty() {
        const std::string& name = Word(1);
        const std::string& kind = Word(2);
        const int id = PropertyNames::IdOf(name);
        // Directives in an include are read again each time, so a second include of a file with
        // properties also ends here.
        if (m_Source.numbers.Find(id) || m_Source.textures.Find(id)) Fail("{} is declared twice", name);
        if (kind == "float") {
            m_Source.numbers.Set(id, Vector4::one() * Number(3));
            m_Source.uniforms += fmt::format("uniform float {};\n", name);
        } else if (kind == "color" || kind == "vector") {
            m_Source.numbers.Set(id, Vector4(Number(3), Number(4), Number(5), Number(6)));
            m_Source.uniforms += fmt::format("uniform vec4 {};\n", name);
        } else if (kind == "texture") {
            m_Source.textures.Set(id, DefaultTexture(Word(3)));
            m_Source.numbers.Set(PropertyNames::TilingOf(name), Vector4(1, 1, 0, 0));
            m_Source.uniforms += fmt::format("uniform sampler2D {0}; uniform vec4 {0}_ST, {0}_TexelSize;\n", name);
        } else {
            Fail("a property is a float, color, vector or texture, not \"{}\"", kind);
        }
    }

    static Color32 DefaultTexture(const std::string& word) {
        for (const auto& [name, color] : kDefaultTextures) {
            if (name == word) return color;
        }
        Fail("a texture's default is white, black, grey, clear or bump, not \"{}\"", word);
    }

    void ReadTag() {
        // Called only to throw when the tag has no value; it also keeps begin() + 2 within
        // m_Words.
        Word(2);
        m_Source.tags[Word(1)].assign(m_Words.begin() + 2, m_Words.end());
    }

    void ReadLevels() {
        m_Source.levels = {Strings::ParseInt(Word(1))};
        for (size_t i = 2; Has(i); ++i) m_Source.levels.push_back(Strings::ParseInt(Word(i)));
        // Shader::detailLevel relies on this order, with the lowest level in front: "@levels 300
        // 100" becomes 100, 300.
        std::ranges::sort(m_Source.levels);
    }

    void BeginPass() {
        if (m_Source.passes.size() == kMaxPasses) Fail("too many passes");
        // Copies state and code, so @vertex or @fragment code of the base is where each pass
        // starts from. The section goes back to shared, so code before the next @vertex or
        // @fragment reaches both stages.
        m_Source.passes.push_back(m_Base);
        m_Section = &ShaderPass::sharedCode;
    }

    ShaderSource Finish() {
        if (m_Source.name.empty()) Fail("the shader has no {} line", kNameDirective);
        // Must come before the check below, so that a shader without @pass is one pass made of the
        // base.
        if (m_Source.passes.empty()) m_Source.passes.push_back(m_Base);
        for (const ShaderPass& each : m_Source.passes) {
            if (each.vertexCode.empty() || each.fragmentCode.empty())
                Fail("every pass needs @vertex and @fragment code");
        }
        // Left to the end because a state may name a property that is declared further down. Only
        // numbers count, so a texture cannot drive a state.
        for (const int id : m_DrivingProperties) {
            if (!m_Source.numbers.Find(id)) Fail("[{}] is not a declared property", PropertyNames::NameOf(id));
        }
        return std::move(m_Source);
    }

    bool Has(size_t position) const { return position < m_Words.size(); }

    const std::string& Word(size_t position) const {
        if (!Has(position)) Fail("{} needs more values", m_Words[0]);
        return m_Words[position];
    }

    float Number(size_t position) const { return Strings::ParseFloat(Word(position)); }

    // Takes [_Cull], a name from the list or a number, tried in that order. Brackets give a
    // StateValue with the property's id in place of a number, and the id is noted for Finish.
    // Names ignore case, so "@cull back" and "@cull 2" are equal. Spaces inside the brackets would
    // split the word and fail.
    StateValue Value(size_t position, std::span<const NamedValue> names = {}) {
        const std::string& word = Word(position);
        if (word.starts_with('[') && word.ends_with(']')) {
            StateValue driven;
            driven.property = m_DrivingProperties.emplace_back(PropertyNames::IdOf(word.substr(1, word.size() - 2)));
            return driven;
        }
        for (const NamedValue& named : names) {
            if (Strings::EqualsIgnoreCase(named.name, word)) return StateValue(named.value);
        }
        const std::optional<float> number = Strings::TryParseFloat(word);
        if (!number) Fail("{} does not know \"{}\"", m_Words[0], word);
        return StateValue(*number);
    }

    ShaderSource m_Source;
    /// What stands before the first pass.
    ShaderPass m_Base;
    // A pointer to a member, not to a string, so it stays valid when the list of passes grows and
    // applies to whichever pass is current.
    std::string ShaderPass::*m_Section = &ShaderPass::sharedCode;
    Words m_Words;
    std::vector<int> m_DrivingProperties;
    size_t m_Line = 0;
    bool m_NeedsLineMark = true;
};

} // namespace

ShaderSource ShaderSource::Parse(std::string_view text) {
    return Parser().Run(text);
}

std::string ShaderSource::NameIn(std::string_view text) {
    for (const std::string& line : Strings::Split(text, '\n')) {
        const std::string bare = WithoutComment(line);
        if (bare.starts_with(kNameDirective)) return Strings::Trim(bare.substr(kNameDirective.size()));
    }
    return {};
}

// The bit follows from the position, so the third keyword gives 1 << 2 = 4, and 0 means that the
// source does not have it. Shader::KeywordMask counts the same way, so the order must not change
// once masks are in use.
uint64_t ShaderSource::KeywordBit(int id) const {
    const auto found = std::ranges::find(keywords, id);
    return found == keywords.end() ? 0 : uint64_t(1) << (found - keywords.begin());
}

} // namespace Engine
