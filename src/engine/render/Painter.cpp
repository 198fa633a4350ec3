/*
 * Turns draw calls into OpenGL ES draws for one view and one target at a time. Begin remembers the
 * view and publishes the values its shaders share; the Draw methods then pick a shader for each
 * call and, for each pass, a program, its uniforms and the render state; End lets go of the view
 * and logs the errors. A number is looked for in the draw itself, its properties, the material,
 * the shader's defaults, the view and the globals, in that order. Without a device the draws are
 * still counted but not issued.
 */
#include "engine/render/Painter.h"

#include "engine/render/DrawErrors.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Mesh.h"
#include "engine/render/Picture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/ShaderSource.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/SpriteMask.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "engine/scene/TransformArrays.h"

#include <GLES3/gl3.h>

namespace Engine {
namespace {

// Names become ids once, as the program starts, so that feeding a uniform compares integers.
const int kObjectToWorld = PropertyNames::IdOf("_ObjectToWorld");
const int kView = PropertyNames::IdOf("_View");
const int kProjection = PropertyNames::IdOf("_Projection");
const int kViewProjection = PropertyNames::IdOf("_ViewProjection");
const int kCameraPosition = PropertyNames::IdOf("_CameraPosition");
const int kProjectionParams = PropertyNames::IdOf("_ProjectionParams");
const int kScreenParams = PropertyNames::IdOf("_ScreenParams");
const int kTime = PropertyNames::IdOf("_Time");
const int kFogColor = PropertyNames::IdOf("_FogColor");
const int kFogParams = PropertyNames::IdOf("_FogParams");
const int kAmbientSky = PropertyNames::IdOf("_AmbientSky");
const int kAmbientGround = PropertyNames::IdOf("_AmbientGround");
const int kLightDirection = PropertyNames::IdOf("_LightDirection");
const int kLightColor = PropertyNames::IdOf("_LightColor");
const int kSunColor = PropertyNames::IdOf("_SunColor");
const int kLightmap = PropertyNames::IdOf("_Lightmap");
const int kLightmapScaleOffset = PropertyNames::IdOf("_LightmapScaleOffset");
const int kDrawColor = PropertyNames::IdOf("_DrawColor");
const int kClipRect = PropertyNames::IdOf("_ClipRect");
const int kMainTex = PropertyNames::IdOf("_MainTex");
const int kCutoff = PropertyNames::IdOf("_Cutoff");
const int kSkinnedKeyword = PropertyNames::IdOf("SKINNED");
const int kLightmapKeyword = PropertyNames::IdOf("LIGHTMAP");
const int kClipRectKeyword = PropertyNames::IdOf("CLIP_RECT");
const int kShadowsKeyword = PropertyNames::IdOf("SHADOWS");
const int kShadowCasterKeyword = PropertyNames::IdOf("SHADOW_CASTER");

// The stencil bit that sprite masks write and that masked draws test. The lower seven stay free
// for the materials' own tests.
constexpr uint8_t kMaskBit = 0x80;
// Keeps the division in FogParameters finite when fog ends where it starts, or before.
constexpr float kShortestFog = 1e-4f;

EngineStatic<Painter> s_Painter;

// A negative determinant means that the matrix swaps handedness, which also reverses the winding
// of triangles.
bool Mirrors(const Matrix4x4& m) {
    return m.axesDeterminant() < 0;
}

/// Visibility is depth times x plus y.
Vector4 FogParameters(const Surroundings& surroundings) {
    // Zero times the depth plus 1 is full visibility at any distance.
    if (!surroundings.fog) return {0, 1};
    const float length = std::max(surroundings.fogEndDistance - surroundings.fogStartDistance, kShortestFog);
    // Fog from 10 to 60 gives x = -0.02 and y = 1.2: visibility 1 at depth 10, 0.5 at 35 and 0 at
    // 60. Nearer or farther the result leaves that range.
    return {-1 / length, surroundings.fogEndDistance / length};
}

/// Whether `next` continues a run of a static batch.
bool Continues(const DrawList& list, const DrawCall& run, const DrawCall& next) {
    // The merged run is drawn with a single range of indices, so the next call must start exactly
    // where the run ends: a run of 60 from index 300 goes on only at 360. That `run` itself is
    // batched is up to the caller.
    if (!next.isBatched || next.geometry != run.geometry || next.firstIndex != run.firstIndex + run.indexCount ||
        next.material != run.material || next.properties != run.properties || next.layer != run.layer ||
        next.receivesShadows != run.receivesShadows)
        return false;
    // Masked draws stay apart, because Draw marks the masks for each one's sorting order before
    // drawing it.
    const DrawDetails& runDetails = list.DetailsOf(run);
    const DrawDetails& nextDetails = list.DetailsOf(next);
    return nextDetails.lightmapIndex == runDetails.lightmapIndex &&
           nextDetails.maskInteraction == SpriteMaskInteraction::None &&
           runDetails.maskInteraction == SpriteMaskInteraction::None;
}

// Both shaders must carry the tag, and one common element in its values is enough.
bool SharesTag(const ShaderSource& a, const ShaderSource& b, const std::string& tag) {
    const auto inA = a.tags.find(tag);
    const auto inB = b.tags.find(tag);
    return inA != a.tags.end() && inB != b.tags.end() &&
           std::ranges::find_first_of(inA->second, inB->second) != inA->second.end();
}

/// One comparison can serve both a sprite mask and the material's own test for equality; any other test gives way.
StencilState WithSpriteMask(StencilState stencil, SpriteMaskInteraction interaction) {
    // A read mask of 0 takes the replaced test out of the comparison before the mask's bit joins
    // it. A material's test for 1 under 0x0F is kept and, inside a mask, becomes a test for 0x81
    // under 0x8F.
    if (stencil.compare != CompareFunction::Equal) stencil = {.compare = CompareFunction::Equal, .readMask = 0};
    stencil.readMask |= kMaskBit;
    if (interaction == SpriteMaskInteraction::VisibleInsideMask) stencil.reference |= kMaskBit;
    return stencil;
}

// Made on first use, and made again if the material has no shader, so a shader that was not found
// is looked for anew the next time.
Material& OwnMaterial(Ref<Material>& material, const char* shaderName) {
    if (!material || !material->shader()) material = New<Material>(Shader::Find(shaderName));
    return *material;
}

} // namespace

Painter::Painter() : m_Globals(Shader::globals()), m_Quad(std::make_unique<Geometry>()) {
    m_Quad->AddQuad(Rect(0, 0, 1, 1), Rect(0, 0, 1, 1));
}

Painter::~Painter() = default;

Painter& Painter::Shared() {
    return *s_Painter;
}

Material& Painter::copyMaterial() {
    return OwnMaterial(m_CopyMaterial, "Engine/Copy");
}

// Only the address of the view is kept, so the view must live until End. The options are copied.
void Painter::Begin(const RenderView& view, RenderTexture& target, const Options& options) {
    m_View = &view;
    m_Options = options;
    // An ordinary view turns z round, so it is the one that does not that mirrors.
    m_IsViewMirrored = !Mirrors(view.worldToView);
    // No layer is -1, so the first draw publishes its light even if the view before ended on the
    // same layer.
    m_LitLayer = -1;
    // Marks left by an earlier view say nothing about this target, so the first masked draw marks
    // again.
    m_AreMasksMarked = false;
    PublishView(target);
    if (options.shadows) options.shadows->Publish(m_ViewValues);
    if (GraphicsDevice::isAttached()) target.BindAsTarget();
}

// Draws the calls from `first` up to but not including `last`, in list order.
void Painter::Draw(const DrawList& list, size_t first, size_t last) {
    for (size_t i = first; i < last; ++i) {
        const DrawDetails& details = list.DetailsOf(list[i]);
        // The marks must be in the stencil before the draw that tests them.
        if (details.maskInteraction != SpriteMaskInteraction::None) MarkSpriteMasks(details.sortingOrder);
        if (!list[i].isBatched) {
            DrawPasses(list[i], details, -1);
            continue;
        }
        // A copy, so that the list stays as it is while the run grows. Three matching calls of 36
        // indices from 0, 36 and 72 become one draw of 108.
        DrawCall run = list[i];
        while (i + 1 < last && Continues(list, run, list[i + 1])) run.indexCount += list[++i].indexCount;
        DrawPasses(run, details, -1);
    }
}

// Draws a single item at once. Its details belong to no list, so they are handed on directly. A
// negative pass means all passes.
void Painter::Draw(const DrawItem& item, int pass) {
    const DrawDetails details = DrawDetails::Of(item);
    DrawPasses(DrawCall(item, DrawCall::kNoDetails), details, pass);
}

// Without a `mainTexture`, _MainTex comes from the material as for any other draw.
void Painter::DrawQuad(Material& material, Texture* mainTexture, int pass) {
    DrawItem item;
    item.geometry = m_Quad.get();
    item.indexCount = uint32_t(m_Quad->indices.size());
    item.material = &material;
    item.mainTexture = mainTexture;
    Draw(item, pass);
}

void Painter::End() {
    m_View = nullptr;
    DrawErrors::LogAll();
}

void Painter::PublishView(const RenderTexture& target) {
    m_ViewValues.matrices.Set(kView, m_View->worldToView);
    m_ViewValues.matrices.Set(kProjection, m_View->projection);
    // The view matrix stands on the right because it is applied first.
    m_ViewValues.matrices.Set(kViewProjection, m_View->projection * m_View->worldToView);

    PropertyColumn<Vector4>& numbers = m_ViewValues.numbers;
    const Vector2 texel = target.texelSize();
    const float time = Time::time();
    numbers.Set(kCameraPosition, Vector4(m_View->position, 1));
    numbers.Set(kProjectionParams, {m_View->nearPlane, m_View->farPlane, float(m_View->orthographic), 0});
    numbers.Set(kScreenParams, {float(target.width()), float(target.height()), texel.x, texel.y});
    // Ten seconds in, this is 0.5, 10, 20 and 30.
    numbers.Set(kTime, {time / 20, time, time * 2, time * 3});

    const Surroundings& surroundings = RenderSettings::Current();
    const bool isGradient = surroundings.ambientMode == AmbientMode::Gradient;
    numbers.Set(kFogColor, surroundings.fogColor.ToVector4());
    numbers.Set(kFogParams, m_Options.flat ? Vector4(0, 1) : FogParameters(surroundings));
    numbers.Set(kAmbientSky, surroundings.ambientLight.ToVector4());
    // Outside gradient mode the ground gets the sky's colour, so a blend between the two is the
    // same in every direction.
    numbers.Set(kAmbientGround, (isGradient ? surroundings.ambientGroundColor : surroundings.ambientLight).ToVector4());
}

void Painter::PublishLight(int layer) {
    // Draws of one layer in a row share what was published. A light that changes in between is not
    // noticed until the layer changes or a new view begins.
    if (std::exchange(m_LitLayer, layer) == layer) return;
    const Light* light = Light::ForLayer(layer);
    // The shadow map belongs to one light, so only layers lit by that light may use it.
    m_HasLitLayerShadows = m_Options.shadows && m_Options.shadows->light() == light;
    // Points towards the light. Without a light it points up, and the colour below is zero.
    m_ViewValues.numbers.Set(kLightDirection, Vector4(light ? -light->transform()->forward() : Vector3::up()));
    // Also under a second name, for shaders whose materials have a "_LightColor" of their own.
    for (const int id : {kLightColor, kSunColor})
        m_ViewValues.numbers.Set(id, light ? (light->color * light->intensity).ToVector4() : Vector4());
}

// Counts before asking for a device, so the numbers are the same with or without one. Each pass
// counts: 36 indices in two passes add two draw calls and 24 triangles. A material for which
// ShaderFor gives null adds nothing.
void Painter::DrawPasses(const DrawCall& call, const DrawDetails& details, int onlyPass) {
    Shader* shader = ShaderFor(*call.material);
    for (int pass = 0; shader && pass < shader->passCount(); ++pass) {
        if (onlyPass >= 0 && pass != onlyPass) continue;
        ++m_Counts.drawCalls;
        if (!call.drawsLines) m_Counts.triangles += int(call.indexCount / 3);
        if (GraphicsDevice::isAttached()) DrawPass(call, details, *shader, pass);
    }
}

Shader* Painter::ShaderFor(const Material& material) {
    const Ref<Shader>& own = material.shader();
    Shader* replacement = m_Options.replacement;
    // The mask material keeps its own shader even under a replacement, since its draws exist to
    // mark the stencil.
    if (!replacement || &material == m_MaskMaterial.get())
        return (own ? own : OwnMaterial(m_ErrorMaterial, "Engine/Error").shader()).get();
    const std::string& tag = *m_Options.replacementTag;
    // An empty tag replaces every shader. With a tag, null leaves out the draws whose shader does
    // not match.
    return tag.empty() || (own && SharesTag(own->source(), replacement->source(), tag)) ? replacement : nullptr;
}

void Painter::DrawPass(const DrawCall& call, const DrawDetails& details, Shader& shader, int pass) {
    // A skinned mesh's draw points at its own world matrix unsettled, which only a device reads.
    TransformArrays::All().Settle(call.localToWorld);
    // Held here for the whole draw, because the job has only a bare pointer to it.
    const Ref<Texture2D> lightmap = Lightmaps::Get(details.lightmapIndex);
    const Job job{call, details, shader.source(), lightmap ? lightmap.get() : nullptr};
    PublishLight(call.layer);
    uint64_t keywords = shader.KeywordMask(call.material->keywords());
    // Sets or clears the bit whatever the material's keywords say, so a material cannot switch on
    // skinning, for example, for a draw without bones.
    const auto decide = [&](int keyword, bool enabled) {
        const uint64_t bit = job.source.KeywordBit(keyword);
        keywords = enabled ? keywords | bit : keywords & ~bit;
    };
    decide(kSkinnedKeyword, call.boneCount > 0);
    decide(kLightmapKeyword, job.lightmap != nullptr);
    decide(kClipRectKeyword, details.clipRect.has_value());
    decide(kShadowsKeyword, m_HasLitLayerShadows && call.receivesShadows);
    decide(kShadowCasterKeyword, m_Options.castsShadows);

    ShaderProgram* program = shader.Program(pass, keywords);
    if (!program) {
        const Ref<Shader> error = OwnMaterial(m_ErrorMaterial, "Engine/Error").shader();
        // The error shader stands in with its first pass. If it is the one that failed, the draw
        // is given up, as it would otherwise call itself without end.
        if (error && error.get() != &shader) DrawPass(call, details, *error, 0);
        return;
    }
    // Must come before the uniforms are set, since OpenGL writes them to the program in use.
    program->Use();
    for (ShaderProgram::Uniform& uniform : program->uniforms()) Feed(uniform, job);
    if (call.boneCount > 0) UploadBones(call);
    GraphicsDevice::Apply(StateFor(job, job.source.passes[size_t(pass)]));
    // OpenGL takes the start as an offset in bytes: index 36 is byte 144.
    if (call.geometry->Bind())
        glDrawElements(call.drawsLines ? GL_LINES : GL_TRIANGLES, GLsizei(call.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(call.firstIndex * sizeof(uint32_t)));
}

RenderState Painter::StateFor(const Job& job, const ShaderPass& pass) const {
    const DrawDetails& details = job.details;
    // A number in the state that refers to a property comes from the material, or else from the
    // shader's default; only x is used. Per-draw properties have no say here.
    RenderState state = pass.State([&](int id) {
        const Vector4* value = job.call.material->values().numbers.Find(id);
        return (value ? value : job.source.numbers.Find(id))->x;
    });
    // Two mirrorings cancel out: a mirrored object in a mirrored view keeps the usual winding.
    state.mirrored = (job.call.localToWorld && Mirrors(*job.call.localToWorld)) != m_IsViewMirrored;
    if (m_Options.flat) {
        state.cull = CullMode::Off;
        state.depthTest = CompareFunction::Disabled;
    }
    if (!details.writesColor) state.colorMask = 0;
    // The draw's own stencil replaces that of the pass first, so that the sprite mask is then
    // combined with the one that really applies.
    if (details.stencil) state.stencil = *details.stencil;
    if (details.maskInteraction != SpriteMaskInteraction::None)
        state.stencil = WithSpriteMask(state.stencil, details.maskInteraction);
    return m_Options.castsShadows ? ShadowMap::CasterState(state) : state;
}

void Painter::Feed(ShaderProgram::Uniform& uniform, const Job& job) {
    using Kind = ShaderProgram::Uniform::Kind;
    if (uniform.kind == Kind::Number) {
        uniform.Set(NumberFor(uniform.id, job));
    } else if (uniform.kind == Kind::Texture) {
        TextureFor(uniform.id, job).Bind(uniform.textureUnit);
    } else if (uniform.kind == Kind::TexelSize) {
        const Texture& texture = TextureFor(uniform.id, job);
        const Vector2 texel = texture.texelSize();
        uniform.Set(Vector4(texel.x, texel.y, float(texture.width()), float(texture.height())));
    } else if (uniform.id == kObjectToWorld) {
        uniform.Set(job.call.localToWorld ? *job.call.localToWorld : Matrix4x4::identity());
    } else {
        // Unlike numbers, matrices have no defaults in the shader. One that is found nowhere
        // becomes zero.
        const Matrix4x4* value = Lookup(&PropertyTable::matrices, uniform.id, job.call);
        if (!value) value = LookupShared(&PropertyTable::matrices, uniform.id);
        uniform.Set(value ? *value : Matrix4x4::zero());
    }
}

template <class Value>
const Value* Painter::Lookup(PropertyColumn<Value> PropertyTable::*column, int id, const DrawCall& call) const {
    // Per-draw properties win over the material.
    const Value* value = call.properties ? (call.properties->*column).Find(id) : nullptr;
    return value ? value : (call.material->values().*column).Find(id);
}

template <class Value> const Value* Painter::LookupShared(PropertyColumn<Value> PropertyTable::*column, int id) const {
    // The view's values win over the globals of the same name.
    const Value* value = (m_ViewValues.*column).Find(id);
    return value ? value : (m_Globals->values().*column).Find(id);
}

Vector4 Painter::NumberFor(int id, const Job& job) const {
    const DrawDetails& details = job.details;
    // These belong to the draw, so neither properties nor materials can override them.
    if (id == kDrawColor) return details.color.ToVector4();
    if (id == kLightmapScaleOffset) return details.lightmapScaleOffset;
    // Passed as two corners: a rectangle at (10, 20) that is 30 wide and 40 high becomes 10, 20,
    // 40, 60.
    if (id == kClipRect && details.clipRect)
        return {details.clipRect->x, details.clipRect->y, details.clipRect->xMax(), details.clipRect->yMax()};

    const Vector4* value = Lookup(&PropertyTable::numbers, id, job.call);
    // The shader's default comes before the shared values, so a property that a shader declares
    // hides a view value or global of that name.
    if (!value) value = job.source.numbers.Find(id);
    if (!value) value = LookupShared(&PropertyTable::numbers, id);
    return value ? *value : Vector4();
}

Texture& Painter::TextureFor(int id, const Job& job) {
    if (id == kMainTex && job.call.mainTexture && !job.call.mainTexture->IsDestroyed()) return *job.call.mainTexture;
    if (id == kLightmap && job.lightmap) return *job.lightmap;

    const Color32* declared = job.source.textures.Find(id);
    const Ref<Texture>* value = Lookup(&PropertyTable::textures, id, job.call);
    // Only a texture that the shader does not declare can come from the view or the globals. A
    // declared one that is unset becomes a texel of its declared colour.
    if (!value && !declared) value = LookupShared(&PropertyTable::textures, id);
    return value && *value ? **value : TexelOf(declared ? *declared : Color32());
}

// One texture for each colour, made on demand and kept in m_Texels, which owns what the returned
// reference points to.
Texture& Painter::TexelOf(Color32 color) {
    for (const Ref<Texture2D>& texel : m_Texels) {
        if (std::memcmp(texel->pixelData().data(), &color, sizeof color) == 0) return *texel;
    }
    const auto texel = m_Texels.emplace_back(New<Texture2D>(Picture{1, 1, true, {color}}));
    texel->set_filterMode(FilterMode::Point);
    return *texel;
}

void Painter::UploadBones(const DrawCall& call) {
    // Room for 256 bones of three rows each, 768 rows in all.
    constexpr size_t kCapacity = Mesh::kMaxBones * 3 * sizeof(Vector4);
    // The shader takes three rows a bone, side by side; a draw holds at most kMaxBones. Bones that do not move their
    // vertices leave them at rest on the draw's own matrix.
    if (m_BoneRows.capacity() == 0) m_BoneRows.reserve(Mesh::kMaxBones * 3);
    m_BoneRows.clear();
    const Matrix4x4& rest = call.localToWorld ? *call.localToWorld : Matrix4x4::identity();
    for (const SkinnedBone& bone : call.skin()) {
        // The fourth row is left out below, which suits matrices that only move, turn, scale or
        // shear.
        const Matrix4x4 m = bone.isPosed() ? bone.Matrix() : rest;
        m_BoneRows.insert(m_BoneRows.end(),
                          {{m.m00, m.m01, m.m02, m.m03}, {m.m10, m.m11, m.m12, m.m13}, {m.m20, m.m21, m.m22, m.m23}});
    }
    glBindBufferBase(GL_UNIFORM_BUFFER, ShaderProgram::kBonesBinding,
                     m_BoneBuffer ? m_BoneBuffer.name() : m_BoneBuffer.Create());
    // Fresh storage, so that the device need not finish the draw before.
    glBufferData(GL_UNIFORM_BUFFER, kCapacity, nullptr, GL_STREAM_DRAW);
    m_BoneBuffer.set_deviceBytes(kCapacity);
    // Only the rows in use are sent: 20 bones make 60 rows.
    glBufferSubData(GL_UNIFORM_BUFFER, 0, GLsizeiptr(std::min(m_BoneRows.size() * sizeof(Vector4), kCapacity)),
                    m_BoneRows.data());
}

// Marks the stencil wherever a mask covers draws of this sorting order. Needs the view, so it may
// run only between Begin and End.
void Painter::MarkSpriteMasks(int sortingOrder) {
    m_WantedMasks.clear();
    for (SpriteMask* mask : SpriteMask::enabledMasks()) {
        if (mask->sprite && mask->Affects(sortingOrder) && m_View->SeesLayer(mask->sceneObject()->layer()))
            m_WantedMasks.push_back(mask);
    }
    // The first call in a view goes on even with no masks, so that old marks are cleared. Later
    // calls stop here while the same masks apply.
    if (std::exchange(m_AreMasksMarked, true) && m_WantedMasks == m_MarkedMasks) return;
    m_MarkedMasks = m_WantedMasks;

    // Marking only sets the bit, so the marks of the previous set have to go first.
    if (GraphicsDevice::isAttached()) GraphicsDevice::Clear(std::nullopt, false, kMaskBit);
    DrawItem shape;
    shape.material = &OwnMaterial(m_MaskMaterial, "Engine/SpriteMask");
    shape.properties = &m_MaskValues;
    // Passes everywhere and writes nothing but the mask's bit.
    shape.stencil = {kMaskBit, CompareFunction::Always, StencilOperation::Replace, kMaskBit, kMaskBit};
    for (SpriteMask* mask : m_MarkedMasks) {
        shape.geometry = &mask->sprite->quad();
        shape.indexCount = uint32_t(shape.geometry->indices.size());
        shape.mainTexture = mask->sprite->texture().get();
        shape.localToWorld = &mask->transform()->localToWorldMatrix();
        // One table serves all masks, because each shape is drawn before the next cutoff is set.
        m_MaskValues.numbers.Set(kCutoff, Vector4(mask->alphaCutoff, 0));
        Draw(shape, -1);
    }
}

} // namespace Engine
