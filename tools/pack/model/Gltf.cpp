#include "tools/pack/model/Gltf.h"

#include "engine/base/Encoding.h"
#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "engine/base/Utf8.h"
#include "engine/reflect/Serializer.h"
#include "tools/pack/model/GltfCheck.h"

namespace Pack {

using namespace Engine;

namespace {

constexpr size_t kMostItems = 1 << 24;

/// Pictures stay as files; those in a buffer are read later, with their bounds checked.
bool KeepPictureFile(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes,
                     int size, void*) {
    if (image->bufferView < 0) image->image.assign(bytes, bytes + size);
    return true;
}

/// Where the items of an accessor lie.
struct Layout {
    ByteView bytes;
    size_t offset;
    /// 0 when they are packed tightly.
    size_t stride;
    int componentType;
    bool isNormalised;
};

template <class T> void ReadAs(const Layout& layout, size_t width, std::span<double> values) {
    const size_t count = values.size() / width, itemSize = width * sizeof(T);
    const size_t stride = layout.stride ? layout.stride : itemSize, size = layout.bytes.size();
    if (count > 0 && (layout.offset > size || (count - 1) * stride + itemSize > size - layout.offset))
        Fail("it reaches beyond its buffer view");
    for (size_t index = 0; index < values.size(); ++index) {
        T value;
        std::memcpy(&value, &layout.bytes[layout.offset + index / width * stride + index % width * sizeof(T)],
                    sizeof(T));
        values[index] = layout.isNormalised ? std::max(double(value) / std::numeric_limits<T>::max(), -1.0) : value;
        if (!std::isfinite(values[index])) Fail("it holds a number that is not finite");
    }
}

void Read(const Layout& layout, size_t width, std::span<double> values) {
    switch (layout.componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: return ReadAs<int8_t>(layout, width, values);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return ReadAs<uint8_t>(layout, width, values);
    case TINYGLTF_COMPONENT_TYPE_SHORT: return ReadAs<int16_t>(layout, width, values);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return ReadAs<uint16_t>(layout, width, values);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return ReadAs<uint32_t>(layout, width, values);
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return ReadAs<float>(layout, width, values);
    default: Fail("it has the unknown component type {}", layout.componentType);
    }
}

} // namespace

Matrix4x4 MirrorMatrix(std::span<const double> numbers) {
    if (numbers.size() != 16) Fail("a matrix has {} numbers", numbers.size());
    const auto column = [&](size_t index) {
        const auto n = numbers.subspan(index * 4);
        return MirrorVector({float(n[0]), float(n[1]), float(n[2]), float(n[3])});
    };
    return {column(0) * -1.0f, column(1), column(2), column(3)};
}

float ToDisplayColor(double linear) {
    const double shown = linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return static_cast<float>(shown);
}

Vector2 TextureTransform::Apply(const Vector2& uv) const {
    const float cos = std::cos(rotation), sin = std::sin(rotation);
    const Vector2 scaled{uv.x * scale.x, uv.y * scale.y};
    return {offset.x + cos * scaled.x + sin * scaled.y, offset.y - sin * scaled.x + cos * scaled.y};
}

std::string UniqueNames::Take(const std::string& wanted, const std::string& fallback) {
    // A picture's name may come from an address whose escapes are not UTF-8, which the lists cannot hold.
    const bool isUsable = !wanted.empty() && wanted != "." && wanted != ".." && Utf8::IsValid(wanted);
    const std::string plain = isUsable ? Strings::Replace(wanted, "/", "_") : fallback;
    std::string name = plain;
    for (int number = 2; !m_Taken.insert(Strings::ToLower(name)).second; ++number)
        name = fmt::format("{}_{}", plain, number);
    return name;
}

Gltf::Gltf(const ModelFile& file) : file(file) {
    tinygltf::TinyGLTF reader;
    reader.SetImageLoader(KeepPictureFile, nullptr);
    const Bytes& bytes = file.source.bytes;
    const std::string folder = Paths::Folder(file.content.PathOnDisk(file.path));
    // The binary file's header has its major version.
    if (uint32_t version = 2; AsText(bytes).starts_with("glTF") && bytes.size() >= 8) {
        std::memcpy(&version, bytes.data() + 4, sizeof version);
        if (version != 2) Fail("it is binary glTF of version {}, and only glTF 2.0 is read", version);
    }
    const std::string_view text = GltfJsonOf(AsText(bytes));
    const std::optional<Json> document = Json::TryParse(text);
    if (const Json* version = document ? document->Find("asset") : nullptr; version && version->IsObject())
        if (const Json* given = version->Find("version");
            given && given->IsString() && !given->AsString().starts_with("2."))
            Fail("it is glTF {}, and only glTF 2.0 is read", given->AsString());
    if (document)
        CheckGltf(
            *document,
            [&](const std::string& uri) { return Files::Exists(Paths::Join(folder, Url::UnescapePath(uri))); },
            warnings);
    std::string error, warning;
    const bool isRead =
        AsText(bytes).starts_with("glTF")
            ? reader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(), bytes.size(), folder)
            : reader.LoadASCIIFromString(&model, &error, &warning, AsText(bytes).data(), bytes.size(), folder);
    if (!isRead) Fail("it is not valid glTF: {}", Strings::Replace(Strings::Trim(error), "\n", " "));
}

ByteView Gltf::ViewBytes(int bufferView) const {
    const tinygltf::BufferView& view = ItemOf(model.bufferViews, bufferView, "buffer view");
    const ByteView buffer = ItemOf(model.buffers, view.buffer, "buffer").data;
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
        Fail("$.bufferViews[{}]: it reaches beyond its buffer", bufferView);
    return buffer.subspan(view.byteOffset, view.byteLength);
}

Gltf::Numbers Gltf::ReadNumbers(int index) const {
    const tinygltf::Accessor& accessor = ItemOf(model.accessors, index, "accessor");
    Numbers numbers;
    JsonPath(fmt::format("$.accessors[{}]", index)).Report([&] {
        const int width = tinygltf::GetNumComponentsInType(accessor.type);
        if (width <= 0 || accessor.count > kMostItems) Fail("it has a bad type or count");
        numbers = {std::vector<double>(accessor.count * width), static_cast<size_t>(width)};
        if (accessor.bufferView >= 0) {
            const ByteView bytes = ViewBytes(accessor.bufferView);
            const size_t stride = model.bufferViews[accessor.bufferView].byteStride;
            Read({bytes, accessor.byteOffset, stride, accessor.componentType, accessor.normalized}, width,
                 numbers.values);
        }
        if (accessor.sparse.isSparse) ApplySparse(accessor, numbers);
    });
    return numbers;
}

void Gltf::ApplySparse(const tinygltf::Accessor& accessor, Numbers& numbers) const {
    const auto& sparse = accessor.sparse;
    const size_t count = CheckedIndex(sparse.count, accessor.count + 1), width = numbers.width;
    std::vector<double> places(count), values(count * width);
    Read({ViewBytes(sparse.indices.bufferView), size_t(sparse.indices.byteOffset), 0, sparse.indices.componentType,
          false},
         1, places);
    Read({ViewBytes(sparse.values.bufferView), size_t(sparse.values.byteOffset), 0, accessor.componentType,
          accessor.normalized},
         width, values);
    for (size_t item = 0; item < count; ++item)
        std::copy_n(&values[item * width], width,
                    &numbers.values[CheckedIndex(std::llround(places[item]), accessor.count) * width]);
}

std::vector<Vector4> Gltf::ReadVectors(int accessor, float w) const {
    const Numbers numbers = ReadNumbers(accessor);
    std::vector<Vector4> vectors;
    for (size_t at = 0; at < numbers.values.size(); at += numbers.width) {
        const auto part = [&](size_t index, float absent) {
            return index < numbers.width ? float(numbers.values[at + index]) : absent;
        };
        vectors.emplace_back(part(0, 0), part(1, 0), part(2, 0), part(3, w));
    }
    return vectors;
}

TextureTransform Gltf::BaseColorTransform(int material) const {
    if (material < 0) return {};
    const tinygltf::TextureInfo& texture =
        ItemOf(model.materials, material, "material").pbrMetallicRoughness.baseColorTexture;
    TextureTransform transform{.texCoord = texture.texCoord};
    const auto found = texture.extensions.find("KHR_texture_transform");
    if (found == texture.extensions.end()) return transform;
    const tinygltf::Value& given = found->second;
    const auto pair = [&](const char* key, Vector2 absent) {
        if (!given.Has(key)) return absent;
        const tinygltf::Value& numbers = given.Get(key);
        return Vector2(float(numbers.Get(0).GetNumberAsDouble()), float(numbers.Get(1).GetNumberAsDouble()));
    };
    transform.offset = pair("offset", transform.offset);
    transform.scale = pair("scale", transform.scale);
    if (given.Has("rotation")) transform.rotation = float(given.Get("rotation").GetNumberAsDouble());
    if (given.Has("texCoord")) transform.texCoord = given.Get("texCoord").GetNumberAsInt();
    return transform;
}

std::string Gltf::NamePiece(const std::string& name, const std::string& fallback, const std::string& extension) {
    return fmt::format("{}_{}{}", Paths::Stem(file.source.name), m_NamesByExtension[extension].Take(name, fallback),
                       extension);
}

} // namespace Pack
