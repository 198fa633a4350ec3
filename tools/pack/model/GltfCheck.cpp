/*
 * Walks a parsed glTF document against a table of shapes and fails at the first mistake. CheckGltf
 * makes a Check for one run: the required extensions are tested, then CheckObject goes through the
 * fields of a shape and hands each value to CheckValue, which tests it or goes back to CheckObject
 * for a nested object. File addresses and left-out features are only collected on the way, in
 * m_Files and m_Notes, and become failures and warnings after the walk. GltfJsonOf stands apart:
 * it finds the JSON text in a model's raw bytes.
 */
#include "tools/pack/model/GltfCheck.h"

#include "engine/base/Error.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Serializer.h"

#include <cstring>

namespace Pack {

using namespace Engine;

namespace {

/// Lights are left out, but some exporters call their extension required whenever the scene has one.
constexpr std::string_view kKnownExtensions[] = {"KHR_lights_punctual", "KHR_materials_unlit", "KHR_mesh_quantization",
                                                 "KHR_texture_transform"};

// The kind decides both the test that CheckValue makes and how it reads `detail`: as a set of
// choices, as the name of a top-level array or as the name of a shape. A new kind needs its own
// case there, since the switch has no default.
enum class Kind {
    Bool,
    Number,
    /// At least `least`.
    Integer,
    /// One of the numbers or words in `detail`, "A|B|C".
    Choice,
    String,
    Strings,
    /// `size` of them, or any number when `size` is 0.
    Numbers,
    /// Of the list `detail`; "@samplers" is the animation's own.
    Index,
    Indices,
    /// Names to indices of the list `detail`.
    IndexMap,
    IndexMaps,
    /// Of the shape `detail`.
    Object,
    Objects,
    /// A "data:" address or a file beside the model.
    Uri,
    Any,
};

// The table below fills these members by position, so their order matters: {"byteStride",
// Kind::Integer, {}, false, 4} is optional and at least 4, and {"matrix", Kind::Numbers, {},
// false, 0, 16} is optional and holds 16 numbers. A new member belongs at the end, or the existing
// rows shift.
struct Field {
    std::string_view key;
    Kind kind;
    std::string_view detail = {};
    bool isRequired = false;
    // Read for Kind::Integer alone. The default refuses negative offsets and counts without the
    // table having to say so.
    int64_t least = 0;
    size_t size = 0;
    /// Said in a warning when the field is there: what the import leaves out.
    std::string_view leftOut = {};
};

// Only the listed keys are looked up, so a member that the table does not name passes without a
// word. "extensions" is not listed either, because CheckObject looks for it on each object.
struct Shape {
    std::string_view name;
    std::vector<Field> fields;
};

// One text for several fields, because notes are counted by their text: a lone material with
// normal, occlusion and emissive textures gives one warning, at the normal texture, "and in 2 more
// places".
constexpr std::string_view kOnlyBaseColor = "only the base colour and its texture are applied";

// Built on the first call and kept, so references to its shapes stay valid. Shapes name each other
// by text, which leaves their order free. The `detail` of an Object or Objects field must be the
// name of a shape here ("texture"), while that of an index must be a member of the document's root
// ("textures").
const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> s_Shapes = {
        {"glTF",
         {{"extensionsUsed", Kind::Strings},
          {"extensionsRequired", Kind::Strings},
          {"accessors", Kind::Objects, "accessor"},
          {"animations", Kind::Objects, "animation"},
          {"asset", Kind::Object, "asset", true},
          {"buffers", Kind::Objects, "buffer"},
          {"bufferViews", Kind::Objects, "bufferView"},
          {"cameras", Kind::Objects, "camera", false, 0, 0, "cameras are left out"},
          {"images", Kind::Objects, "image"},
          {"materials", Kind::Objects, "material"},
          {"meshes", Kind::Objects, "mesh"},
          {"nodes", Kind::Objects, "node"},
          {"samplers", Kind::Objects, "sampler"},
          {"scene", Kind::Index, "scenes"},
          {"scenes", Kind::Objects, "scene"},
          {"skins", Kind::Objects, "skin"},
          {"textures", Kind::Objects, "texture"}}},
        {"accessor",
         {{"bufferView", Kind::Index, "bufferViews"},
          {"byteOffset", Kind::Integer},
          {"componentType", Kind::Choice, "5120|5121|5122|5123|5125|5126", true},
          {"normalized", Kind::Bool},
          {"count", Kind::Integer, {}, true, 1},
          {"type", Kind::Choice, "SCALAR|VEC2|VEC3|VEC4|MAT2|MAT3|MAT4", true},
          {"max", Kind::Numbers},
          {"min", Kind::Numbers},
          {"sparse", Kind::Object, "sparse"},
          {"name", Kind::String}}},
        {"sparse",
         {{"count", Kind::Integer, {}, true, 1},
          {"indices", Kind::Object, "sparseIndices", true},
          {"values", Kind::Object, "sparseValues", true}}},
        {"sparseIndices",
         {{"bufferView", Kind::Index, "bufferViews", true},
          {"byteOffset", Kind::Integer},
          {"componentType", Kind::Choice, "5121|5123|5125", true}}},
        {"sparseValues", {{"bufferView", Kind::Index, "bufferViews", true}, {"byteOffset", Kind::Integer}}},
        {"animation",
         {{"channels", Kind::Objects, "channel", true},
          {"samplers", Kind::Objects, "animationSampler", true},
          {"name", Kind::String}}},
        {"channel", {{"sampler", Kind::Index, "@samplers", true}, {"target", Kind::Object, "target", true}}},
        {"target",
         {{"node", Kind::Index, "nodes"}, {"path", Kind::Choice, "translation|rotation|scale|weights", true}}},
        {"animationSampler",
         {{"input", Kind::Index, "accessors", true},
          {"interpolation", Kind::Choice, "LINEAR|STEP|CUBICSPLINE"},
          {"output", Kind::Index, "accessors", true}}},
        {"asset",
         {{"copyright", Kind::String},
          {"generator", Kind::String},
          {"version", Kind::String, {}, true},
          {"minVersion", Kind::String}}},
        {"buffer", {{"uri", Kind::Uri}, {"byteLength", Kind::Integer, {}, true, 1}, {"name", Kind::String}}},
        {"bufferView",
         {{"buffer", Kind::Index, "buffers", true},
          {"byteOffset", Kind::Integer},
          {"byteLength", Kind::Integer, {}, true, 1},
          {"byteStride", Kind::Integer, {}, false, 4},
          {"target", Kind::Choice, "34962|34963"},
          {"name", Kind::String}}},
        {"camera",
         {{"orthographic", Kind::Object, "orthographic"},
          {"perspective", Kind::Object, "perspective"},
          {"type", Kind::Choice, "perspective|orthographic", true},
          {"name", Kind::String}}},
        {"orthographic",
         {{"xmag", Kind::Number, {}, true},
          {"ymag", Kind::Number, {}, true},
          {"zfar", Kind::Number, {}, true},
          {"znear", Kind::Number, {}, true}}},
        {"perspective",
         {{"aspectRatio", Kind::Number},
          {"yfov", Kind::Number, {}, true},
          {"zfar", Kind::Number},
          {"znear", Kind::Number, {}, true}}},
        {"image",
         {{"uri", Kind::Uri},
          {"mimeType", Kind::String},
          {"bufferView", Kind::Index, "bufferViews"},
          {"name", Kind::String}}},
        {"material",
         {{"name", Kind::String},
          {"pbrMetallicRoughness", Kind::Object, "pbrMetallicRoughness"},
          {"normalTexture", Kind::Object, "normalTextureInfo", false, 0, 0, kOnlyBaseColor},
          {"occlusionTexture", Kind::Object, "occlusionTextureInfo", false, 0, 0, kOnlyBaseColor},
          {"emissiveTexture", Kind::Object, "textureInfo", false, 0, 0, kOnlyBaseColor},
          {"emissiveFactor", Kind::Numbers, {}, false, 0, 3},
          {"alphaMode", Kind::Choice, "OPAQUE|MASK|BLEND"},
          {"alphaCutoff", Kind::Number},
          {"doubleSided", Kind::Bool}}},
        {"pbrMetallicRoughness",
         {{"baseColorFactor", Kind::Numbers, {}, false, 0, 4},
          {"baseColorTexture", Kind::Object, "textureInfo"},
          {"metallicFactor", Kind::Number},
          {"roughnessFactor", Kind::Number},
          {"metallicRoughnessTexture", Kind::Object, "textureInfo", false, 0, 0, kOnlyBaseColor}}},
        {"textureInfo", {{"index", Kind::Index, "textures", true}, {"texCoord", Kind::Integer}}},
        {"normalTextureInfo",
         {{"index", Kind::Index, "textures", true}, {"texCoord", Kind::Integer}, {"scale", Kind::Number}}},
        {"occlusionTextureInfo",
         {{"index", Kind::Index, "textures", true}, {"texCoord", Kind::Integer}, {"strength", Kind::Number}}},
        {"mesh",
         {{"primitives", Kind::Objects, "primitive", true}, {"weights", Kind::Numbers}, {"name", Kind::String}}},
        {"primitive",
         {{"attributes", Kind::IndexMap, "accessors", true},
          {"indices", Kind::Index, "accessors"},
          {"material", Kind::Index, "materials"},
          {"mode", Kind::Choice, "0|1|2|3|4|5|6"},
          {"targets", Kind::IndexMaps, "accessors", false, 0, 0, "morph targets are left out"}}},
        {"node",
         {{"camera", Kind::Index, "cameras"},
          {"children", Kind::Indices, "nodes"},
          {"skin", Kind::Index, "skins"},
          {"matrix", Kind::Numbers, {}, false, 0, 16},
          {"mesh", Kind::Index, "meshes"},
          {"rotation", Kind::Numbers, {}, false, 0, 4},
          {"scale", Kind::Numbers, {}, false, 0, 3},
          {"translation", Kind::Numbers, {}, false, 0, 3},
          {"weights", Kind::Numbers},
          {"name", Kind::String}}},
        {"sampler",
         {{"magFilter", Kind::Choice, "9728|9729"},
          {"minFilter", Kind::Choice, "9728|9729|9984|9985|9986|9987"},
          {"wrapS", Kind::Choice, "33071|33648|10497"},
          {"wrapT", Kind::Choice, "33071|33648|10497"},
          {"name", Kind::String}}},
        {"scene", {{"nodes", Kind::Indices, "nodes"}, {"name", Kind::String}}},
        {"skin",
         {{"inverseBindMatrices", Kind::Index, "accessors"},
          {"skeleton", Kind::Index, "nodes"},
          {"joints", Kind::Indices, "nodes", true},
          {"name", Kind::String}}},
        {"texture", {{"sampler", Kind::Index, "samplers"}, {"source", Kind::Index, "images"}, {"name", Kind::String}}},
        // Extensions, under their own names.
        {"KHR_texture_transform",
         {{"offset", Kind::Numbers, {}, false, 0, 2},
          {"rotation", Kind::Number},
          {"scale", Kind::Numbers, {}, false, 0, 2},
          {"texCoord", Kind::Integer}}},
        {"KHR_lights_punctual",
         {{"light", Kind::Integer}, {"lights", Kind::Any, {}, false, 0, 0, "lights are left out"}}},
    };
    return s_Shapes;
}

// A miss is a mistake in the table, not in the model. CheckExtensions does its own search instead,
// since an extension without a shape is allowed.
const Shape& ShapeNamed(std::string_view name) {
    for (const Shape& shape : Shapes())
        if (shape.name == name) return shape;
    Fail("there is no shape {}", name);
}

// Accepts a whole number however it is written: 3 and 3.0 both give 3, while 3.5 and values that
// are not numbers give nothing.
std::optional<int64_t> WholeNumber(const Json& json) {
    if (json.IsInteger()) return json.AsInt64();
    // Below 1e15 a double holds each whole number exactly and the cast to int64_t cannot overflow.
    // The bound also keeps out infinity, which equals its own truncation.
    if (json.IsNumber() && std::trunc(json.AsDouble()) == json.AsDouble() && std::abs(json.AsDouble()) < 1e15)
        return static_cast<int64_t>(json.AsDouble());
    return std::nullopt;
}

// Holds references to the document, the file test and the warnings, so all three must outlive it.
// Meant for a single Run: the collected files and notes are not cleared, and a second one would
// report them again with higher counts.
class Check {
public:
    Check(const Json& document, const std::function<bool(const std::string&)>& fileExists,
          std::vector<std::string>& warnings)
        : m_Document(document), m_FileExists(fileExists), m_Warnings(warnings) {}

    // Warnings are handed over last, so a document that fails, in the walk or for a missing file,
    // adds none.
    void Run() {
        m_Path.Report([&] {
            // Tested here although CheckObject tests it too, because CheckRequiredExtensions looks
            // up a member before CheckObject is reached.
            if (!m_Document.IsObject()) Fail("expected an object");
            CheckRequiredExtensions();
            CheckObject(m_Document, ShapeNamed("glTF"));
            // The walk has already shown this to be an array of texts, so the names are read
            // without further tests. It has to stay after CheckObject for that reason.
            if (const Json* used = m_Document.Find("extensionsUsed"))
                m_Path.InMember("extensionsUsed", [&] {
                    m_Path.ForEachItem(*used, [&](const Json& name) {
                        if (!IsKnownExtension(name.AsString()))
                            Note(fmt::format("the extension {} is not supported, and what it adds is left out",
                                             name.AsString()));
                    });
                });
        });
        // The walk has left these places by now, so each path was saved with its file and is
        // written into the message by hand. The address is passed on just as the document spells
        // it, escapes included.
        for (const auto& [where, uri] : m_Files)
            if (!m_FileExists(uri)) Fail("{}: there is no file \"{}\" beside the model", where, uri);
        // The map is ordered by the text of the note, so the warnings come out in that order and
        // not by their place in the document. A count of 3 reads "(and in 2 more places)".
        for (const auto& [note, places] : m_Notes)
            m_Warnings.push_back(
                places.second > 1 ? fmt::format("{}: {} (and in {} more places)", places.first, note, places.second - 1)
                                  : fmt::format("{}: {}", places.first, note));
    }

private:
    /// The reader cannot make sense of a model whose required extensions it lacks, so these come first.
    void CheckRequiredExtensions() {
        const Json* required = m_Document.Find("extensionsRequired");
        if (!required) return;
        // This runs before the table has checked anything, so the array and its items are tested
        // by hand.
        m_Path.InMember("extensionsRequired", [&] {
            if (!required->IsArray()) Fail("expected an array, not {}", required->kindName());
            m_Path.ForEachItem(*required, [&](const Json& name) {
                if (!name.IsString()) Fail("expected a text, not {}", name.kindName());
                // An unknown extension that is required ends the import; one that is merely used
                // gets a note in Run.
                if (!IsKnownExtension(name.AsString()))
                    Fail("it needs the extension {}; export it without", name.AsString());
            });
        });
    }

    // Checks the listed fields first, then the rules about single values that the table cannot
    // express, then the extensions. The caller must already have entered the object's place in
    // m_Path, as the messages do not name it.
    void CheckObject(const Json& json, const Shape& shape) {
        if (!json.IsObject()) Fail("expected an object, not {}", json.kindName());
        // Kept so that the count holds only within its animation and is put back at the end.
        std::optional<size_t> outerSamplers = m_Samplers;
        // Counted before the fields are walked, because "channels" comes before "samplers" in the
        // shape and its indices need the count.
        if (shape.name == "animation")
            if (const Json* samplers = json.Find("samplers"); samplers && samplers->IsArray())
                m_Samplers = samplers->size();
        // Goes in the table's order, not the document's, so with several mistakes the one reported
        // is the first by the table.
        for (const Field& field : shape.fields) {
            const Json* value = json.Find(field.key);
            if (!value) {
                // Reported at the object itself, with the key in the message, since there is no
                // member to step into.
                if (field.isRequired) Fail("it lacks the member \"{}\"", field.key);
                continue;
            }
            m_Path.InMember(field.key, [&] {
                // Checked even when the import leaves the field out, so a malformed camera is a
                // failure and only a valid one is a warning.
                CheckValue(*value, field);
                if (!field.leftOut.empty()) Note(field.leftOut);
            });
        }
        if (shape.name == "primitive") {
            const Json* mode = json.Find("mode");
            // Modes 0 to 3 are points and lines, 4 to 6 are made of triangles. A primitive without
            // a mode is a list of triangles, so it gets no note.
            if (mode && WholeNumber(*mode).value_or(4) < 4)
                m_Path.InMember("mode", [&] { Note("points and lines are left out"); });
        }
        // `leftOut` speaks for a whole field, whereas here just one of the allowed values is left
        // out.
        if (shape.name == "target" && json.GetString("path") == "weights")
            m_Path.InMember("path", [&] { Note("morph weights are left out"); });
        // Looked for on each object that is checked, whatever its shape, so an extension is found
        // on a texture reference as well as on the root.
        if (const Json* extensions = json.Find("extensions"))
            m_Path.InMember("extensions", [&] { CheckExtensions(*extensions); });
        m_Samplers = outerSamplers;
    }

    void CheckExtensions(const Json& extensions) {
        if (!extensions.IsObject()) Fail("expected an object, not {}", extensions.kindName());
        m_Path.ForEachMember(extensions, [&](const std::string& name, const Json& value) {
            if (!value.IsObject()) Fail("expected an object, not {}", value.kindName());
            // An extension without a shape, such as KHR_materials_unlit, only has to be an object.
            // KHR_lights_punctual has one shape for two places, `lights` on the root and `light`
            // on a node, which is why neither is required.
            for (const Shape& shape : Shapes())
                if (shape.name == name) CheckObject(value, shape);
        });
    }

    // Reads the kind and its limits, but not `isRequired` or `leftOut`, which are CheckObject's
    // concern. That lets the list kinds call it for each item with a field made on the spot that
    // has no key.
    void CheckValue(const Json& json, const Field& field) {
        switch (field.kind) {
        case Kind::Bool:
            if (!json.IsBool()) Fail("expected true or false, not {}", json.kindName());
            return;
        case Kind::Number:
            if (!json.IsNumber()) Fail("expected a number, not {}", json.kindName());
            return;
        case Kind::Integer: {
            const std::optional<int64_t> number = WholeNumber(json);
            if (!number) Fail("expected a whole number, not {}", json.kindName());
            // A byteStride of 2 fails with "2 is less than 4".
            if (*number < field.least) Fail("{} is less than {}", *number, field.least);
            return;
        }
        case Kind::Choice: {
            // Numbers and words are compared as text, so 5126 and 5126.0 both become "5126". A
            // value that is neither a text nor a whole number becomes an empty text, which is
            // refused below before the search.
            const std::string text = json.IsString()     ? json.AsString()
                                     : WholeNumber(json) ? std::to_string(*WholeNumber(json))
                                                         : std::string();
            if (text.empty() || !std::ranges::count(Strings::Split(std::string(field.detail), '|'), text))
                Fail("expected one of {}, not {}", Strings::Replace(std::string(field.detail), "|", ", "), json.Dump());
            return;
        }
        case Kind::String:
            if (!json.IsString()) Fail("expected a text, not {}", json.kindName());
            return;
        case Kind::Uri: return CheckUri(json);
        case Kind::Any: return;
        case Kind::Strings: return ForEachItem(json, [&](const Json& item) { CheckValue(item, {{}, Kind::String}); });
        case Kind::Numbers:
            // The length is compared only for an array; anything else falls through to
            // ForEachItem, which names the kind it found. A rotation of three numbers fails with
            // "expected 4 numbers, not 3".
            if (json.IsArray() && field.size && json.size() != field.size)
                Fail("expected {} numbers, not {}", field.size, json.size());
            return ForEachItem(json, [&](const Json& item) { CheckValue(item, {{}, Kind::Number}); });
        case Kind::Index: return CheckIndex(json, field.detail);
        case Kind::Indices: return ForEachItem(json, [&](const Json& item) { CheckIndex(item, field.detail); });
        // The names are free and not checked: in {"POSITION": 0, "NORMAL": 1} just the 0 and the 1
        // are tested against the list.
        case Kind::IndexMap:
            if (!json.IsObject()) Fail("expected an object, not {}", json.kindName());
            return m_Path.ForEachMember(json,
                                        [&](const std::string&, const Json& item) { CheckIndex(item, field.detail); });
        case Kind::IndexMaps:
            return ForEachItem(json, [&](const Json& item) { CheckValue(item, {{}, Kind::IndexMap, field.detail}); });
        case Kind::Object: return CheckObject(json, ShapeNamed(field.detail));
        case Kind::Objects:
            return ForEachItem(json, [&](const Json& item) { CheckObject(item, ShapeNamed(field.detail)); });
        }
    }

    // Adds the test for an array to the walk of the same name in m_Path, which keeps the path at
    // the current item.
    template <class Visit> void ForEachItem(const Json& json, Visit&& visit) {
        if (!json.IsArray()) Fail("expected an array, not {}", json.kindName());
        m_Path.ForEachItem(json, visit);
    }

    // A list that the document lacks counts as empty, so an index into it fails with "there is no
    // meshes[0]; there are 0". A document says "none" by leaving the member out, so a written -1
    // fails too.
    void CheckIndex(const Json& json, std::string_view list) {
        const std::optional<int64_t> index = WholeNumber(json);
        if (!index) Fail("expected the index of one of the {}, not {}", list, json.kindName());
        // An animation's samplers are not at the root, and looking up "samplers" there would find
        // those of the textures.
        const Json* items = list == "@samplers" ? nullptr : m_Document.Find(list);
        // The list may not have been checked yet, as accessors come before bufferViews in the
        // root's shape, so its type is tested here before its size is used.
        const size_t count = list == "@samplers"         ? m_Samplers.value_or(0)
                             : items && items->IsArray() ? items->size()
                                                         : 0;
        if (*index < 0 || static_cast<size_t>(*index) >= count)
            Fail("there is no {}[{}]; there are {}", list == "@samplers" ? "samplers" : list, *index, count);
    }

    void CheckUri(const Json& json) {
        if (!json.IsString()) Fail("expected a text, not {}", json.kindName());
        // Once the document is known to be sound, since a missing file is the lesser mistake.
        if (!json.AsString().starts_with("data:")) m_Files.emplace_back(m_Path.text(), json.AsString());
    }

    /// One warning for each thing that is left out, at the first place that has it.
    void Note(std::string_view note) {
        // The first use of a note creates an entry with a count of 0, and that zero is what marks
        // the place as the first. Later uses only raise the count.
        auto& [path, count] = m_Notes[std::string(note)];
        if (count++ == 0) path = m_Path.text();
    }

    // The whole document, because indices found at any depth refer to lists at its root.
    const Json& m_Document;
    const std::function<bool(const std::string&)>& m_FileExists;
    std::vector<std::string>& m_Warnings;
    // Where the walk is. It must be entered before a failure or a note, since both take their
    // place from it.
    JsonPath m_Path;
    // How many samplers the animation being walked has; without a value outside an animation.
    std::optional<size_t> m_Samplers;
    /// The files that the model refers to, by JSON path.
    std::vector<std::pair<std::string, std::string>> m_Files;
    // By the text of the note: the first place that has it, and how often it came up.
    std::map<std::string, std::pair<std::string, int>> m_Notes;
};

} // namespace

bool IsKnownExtension(std::string_view name) {
    return std::ranges::count(kKnownExtensions, name) > 0;
}

// A binary model has a header of 12 bytes, then chunks that each start with 4 bytes of size and 4
// of type. The type of the first chunk is thus at 16 and its JSON at 20. The result points into
// `bytes` and lives no longer than they do.
std::string_view GltfJsonOf(std::string_view bytes) {
    if (!bytes.starts_with("glTF")) return bytes;
    constexpr size_t kHeader = 12, kChunkHead = 8;
    // The size is tested first, which keeps both the look at the type and the copy below within
    // the bytes.
    if (bytes.size() < kHeader + kChunkHead || bytes.substr(kHeader + 4, 4) != "JSON") return {};
    uint32_t size;
    // Copied rather than read through a cast pointer, as the view need not be aligned for a
    // uint32_t.
    std::memcpy(&size, bytes.data() + kHeader, sizeof(size));
    // substr stops at the end of the bytes: a stated size of 100 in a file of 60 bytes gives the
    // 40 that are there.
    return bytes.substr(kHeader + kChunkHead, size);
}

// Returning at all means that the document passed. Warnings are added to those already in the
// list.
void CheckGltf(const Json& document, const std::function<bool(const std::string& uri)>& fileExists,
               std::vector<std::string>& warnings) {
    Check(document, fileExists, warnings).Run();
}

} // namespace Pack
