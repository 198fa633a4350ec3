// The renderer's kinds of asset. docs/rendering.md describes their source files.

#include "engine/content/AssetKind.h"
#include "engine/reflect/Serializer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Picture.h"
#include "engine/render/PictureOptions.h"
#include "engine/render/Sprite.h"

namespace Engine {
namespace {

// A misspelt option then fails the load instead of being silently ignored.
const JsonReading kStrict{.refuseUnknownKeys = true, .resolve = {}, .integerOf = {}};

/// A packed picture is its import options as one line of JSON, then the PNG or JPEG file.
Bytes ImportPicture(const AssetSource& source) {
    // The options must dump without a line break, because LoadPicture ends the header at the first
    // one.
    return ToBytes(source.options.Dump() + '\n' + std::string(source.bytes));
}

// Undoes ImportPicture's packing, then makes a texture and a sprite that covers all of it,
// whichever of the two the file is meant for.
void LoadPicture(AssetLoad& load) {
    // Only the first line break counts; the picture's own bytes may hold more, as a PNG's
    // signature does.
    const size_t lineEnd = load.bytes().find('\n');
    if (lineEnd == std::string_view::npos) Fail("the picture has no header");
    const auto options = Serializer::Read<PictureOptions>(Json::Parse(load.bytes().substr(0, lineEnd)), kStrict);

    const Picture picture = Picture::Decode(AsBytes(load.bytes().substr(lineEnd + 1)));
    // An option that is left out follows `sprite`: false gives mipmaps and repeating, true gives
    // no mipmaps and clamping. An explicit value wins either way.
    const auto texture = New<Texture2D>(picture, options.mipmaps.value_or(!options.sprite));
    texture->set_filterMode(options.filter);
    texture->set_wrapMode(options.wrap.value_or(options.sprite ? TextureWrapMode::Clamp : TextureWrapMode::Repeat));
    const Rect whole(0, 0, float(picture.width), float(picture.height));
    const auto sprite = New<Sprite>(texture, whole, options.pivot, options.pixelsPerUnit, options.border);

    // The order matters: what is added first is the main object, so a sprite picture adds its
    // sprite before the texture.
    if (options.sprite) load.Add(sprite);
    load.Add(texture);
    if (!options.sprite) load.Add(sprite);
}

void LoadMesh(AssetLoad& load) {
    // An opening brace marks JSON that names a primitive shape; anything else is decoded as mesh
    // data.
    if (!load.bytes().starts_with('{')) return load.Add(Mesh::Decode(AsBytes(load.bytes())));
    // A copy, because an asset is destroyed with its archive.
    load.Add(Instantiate(Mesh::Primitive(Serializer::Read<PrimitiveShape>(load.ParseJson().At("primitive")))));
}

void LoadShader(AssetLoad& load) {
    const auto shader = New<Shader>(std::string(load.bytes()));
    shader->Publish();
    load.AddNamed(shader);
}

void CheckShader(Object& shader) {
    static_cast<Shader&>(shader).Check();
}

// Built-in shaders are looked up first, so one of them wins over an asset with the same reference.
Ref<Shader> ResolveShader(AssetLoad& load, const std::string& reference) {
    if (const Ref<Shader> builtin = Shader::FindBuiltin(reference)) return builtin;
    return load.Resolve<Shader>(reference);
}

// The form of the JSON value picks the type: 0.5 is a float, "#ff0000" a colour, any other string
// a reference to a texture, [1, 0, 0] a colour and [1, 0, 0, 1] a vector.
void ReadProperty(AssetLoad& load, Material& material, const std::string& name, const Json& value) {
    if (value.IsNumber())
        material.SetFloat(name, value.AsFloat());
    else if (value.IsString() && !value.AsString().starts_with('#'))
        material.SetTexture(name, load.Resolve<Texture2D>(value.AsString()));
    else if (value.IsString() || value.size() == 3)
        material.SetColor(name, Serializer::Read<Color>(value));
    else
        material.SetVector(name, Serializer::Read<Vector4>(value, kStrict));
}

void LoadMaterial(AssetLoad& load) {
    constexpr std::string_view kKeys[] = {"shader", "queue", "keywords", "properties"};
    const Json json = load.ParseJson();
    // Starts without a shader; `read` sets it when it comes to that key.
    const auto material = New<Material>(Ref<Shader>());
    JsonPath path;
    // The last branch takes "properties" without testing for it, so a key added to `kKeys` needs a
    // branch of its own here.
    const auto read = [&](std::string_view key, const Json& value) {
        if (key == "shader")
            material->set_shader(ResolveShader(load, value.AsString()));
        else if (key == "queue")
            material->set_renderQueue(value.AsInt());
        else if (key == "keywords")
            path.ForEachItem(value, [&](const Json& keyword) { material->EnableKeyword(keyword.AsString()); });
        else
            path.ForEachMember(
                value, [&](const std::string& name, const Json& each) { ReadProperty(load, *material, name, each); });
    };
    // The shader is asked for first, so a file without one fails before any texture is resolved.
    path.Report([&] {
        if (!json.Contains("shader")) Fail("a material needs a \"shader\"");
        path.ForEachKnown(json, kKeys, read);
    });
    load.Add(material);
}

// Initialising this constant does the registering. A call that returned false would skip those
// after it.
const bool kRegistered =
    AssetKinds::Register(
        {.name = "picture", .extensions = {".png", ".jpg", ".jpeg"}, .import = ImportPicture, .load = LoadPicture}) &&
    AssetKinds::Register({.name = "mesh", .extensions = {".mesh"}, .load = LoadMesh}) &&
    AssetKinds::Register({.name = "shader", .extensions = {".shader"}, .load = LoadShader, .check = CheckShader}) &&
    AssetKinds::Register(
        {.name = "material", .extensions = {".mat"}, .import = AssetKinds::ImportJson, .load = LoadMaterial});

} // namespace
} // namespace Engine
