/*
 * Turns glTF materials into the engine's material assets, written as JSON, and returns the names
 * that refer to them. ReferenceTo imports a material once and remembers its name; Import picks the
 * shader, fills in the properties and asks ReferenceToPicture for the base colour's picture, which
 * brings its sampler's options along. New assets are added to the shared m_Gltf.pieces, a picture
 * before the material that names it.
 */
#include "tools/pack/model/MaterialImport.h"

#include "engine/base/Encoding.h"
#include "engine/base/Files.h"
#include "engine/reflect/Serializer.h"
#include "engine/render/RenderState.h"

namespace Pack {

using namespace Engine;

namespace {

constexpr int kCutOutQueue = 2450;
constexpr int kBlendedQueue = 3000;

// Any other mode, OPAQUE included, writes nothing and leaves the shader's own settings. Import
// must call this before it moves `properties` into the JSON.
void WriteAlphaMode(const tinygltf::Material& material, Json& json, Json& properties) {
    if (material.alphaMode == "MASK") {
        json.Set("queue", kCutOutQueue);
        json.Set("keywords", Json::Array{"_ALPHATEST_ON"});
        properties.Set("_Cutoff", material.alphaCutoff);
    } else if (material.alphaMode == "BLEND") {
        json.Set("queue", kBlendedQueue);
        // Source times alpha plus target times one minus alpha: at an alpha of 0.25, a quarter of
        // the surface over three quarters of what is behind it.
        properties.Set("_SrcBlend", static_cast<int>(BlendFactor::SrcAlpha));
        properties.Set("_DstBlend", static_cast<int>(BlendFactor::OneMinusSrcAlpha));
        properties.Set("_ZWrite", 0);
    }
}

} // namespace

std::string MaterialImport::ReferenceTo(int material) {
    if (material < 0) return "builtin:Default.mat";
    // The right side of the assignment runs first, so a failed import leaves no entry behind.
    if (!m_Materials.contains(material))
        JsonPath(fmt::format("$.materials[{}]", material)).Report([&] { m_Materials[material] = Import(material); });
    return m_Materials[material];
}

std::string MaterialImport::Import(int index) {
    const tinygltf::Material& material = ItemOf(m_Gltf.model.materials, index, "material");
    const Json& replacements = m_Gltf.file.source.options["materials"];
    // A replacement under the material's name goes before "*", which stands for the rest. Either
    // is returned as it is, and neither the material nor its picture becomes a piece.
    for (const Json* replacement : {replacements.Find(material.name), replacements.Find("*")})
        if (replacement) return replacement->AsString();

    Json json, properties;
    json.Set("shader", ShaderOf(material));
    const std::vector<double>& color = material.pbrMetallicRoughness.baseColorFactor;
    // glTF's colour factors are linear, so the three colours are converted; alpha is a share, not
    // a colour, and stays.
    properties.Set("_Color", Json::Array{ToDisplayColor(color.at(0)), ToDisplayColor(color.at(1)),
                                         ToDisplayColor(color.at(2)), color.at(3)});
    const tinygltf::TextureInfo& texture = material.pbrMetallicRoughness.baseColorTexture;
    if (texture.index >= 0) properties.Set("_MainTex", ReferenceToPicture(texture.index));
    if (material.doubleSided) properties.Set("_Cull", static_cast<int>(CullMode::Off));
    WriteAlphaMode(material, json, properties);
    json.Set("properties", std::move(properties));

    const std::string name = m_Gltf.NamePiece(material.name, fmt::format("Material{}", index), ".mat");
    m_Gltf.pieces.push_back({name, ToBytes(json.Dump())});
    return name;
}

std::string MaterialImport::ShaderOf(const tinygltf::Material& material) const {
    const bool isUnlit = material.extensions.contains("KHR_materials_unlit");
    // The import option wins over the material, even over an unlit one.
    return m_Gltf.file.source.options.GetString("shader", isUnlit ? "Engine/Unlit" : "Engine/Lit");
}

std::string MaterialImport::ReferenceToPicture(int index) {
    const tinygltf::Texture& texture = ItemOf(m_Gltf.model.textures, index, "texture");
    const tinygltf::Image& image = ItemOf(m_Gltf.model.images, texture.source, "image");
    const std::filesystem::path file = Paths::Join(Paths::Folder(m_Gltf.file.path), Url::UnescapePath(image.uri));
    // A picture that is packed in its own right is referred to, not copied. The path is normalised
    // so that "a/../b.png" is found as "b.png".
    if (m_Gltf.file.packedFiles.contains(file.lexically_normal().relative_path())) return file.filename();

    // Options belong to a piece, so one image used with two samplers becomes two pieces. A new
    // entry starts empty, which is how the next line tells it from a finished one.
    std::string& name = m_Pictures[{texture.source, texture.sampler}];
    if (!name.empty()) return name;
    const ByteView bytes = image.bufferView >= 0 ? m_Gltf.ViewBytes(image.bufferView) : ByteView(image.image);
    if (bytes.empty()) Fail("the picture of $.images[{}] is empty", texture.source);
    const char* extension = AsText(bytes).starts_with("\x89PNG") ? ".png" : ".jpg";
    name = m_Gltf.NamePiece(Paths::Stem(image.name.empty() ? Url::UnescapePath(image.uri) : image.name),
                            fmt::format("Image{}", texture.source), extension);
    m_Gltf.pieces.push_back({name, Bytes(bytes.begin(), bytes.end()), OptionsOfSampler(texture.sampler)});
    return name;
}

// Sets only what differs from the defaults; no sampler, or a repeating wrap, adds nothing.
Json MaterialImport::OptionsOfSampler(int index) const {
    Json options = Json::Object();
    if (index < 0) return options;
    const tinygltf::Sampler& sampler = ItemOf(m_Gltf.model.samplers, index, "sampler");
    if (sampler.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST) options.Set("filter", "Point");
    if (sampler.minFilter == TINYGLTF_TEXTURE_FILTER_NEAREST || sampler.minFilter == TINYGLTF_TEXTURE_FILTER_LINEAR)
        options.Set("mipmaps", false);
    if (sampler.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE) options.Set("wrap", "Clamp");
    if (sampler.wrapS == TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT) options.Set("wrap", "Mirror");
    return options;
}

} // namespace Pack
