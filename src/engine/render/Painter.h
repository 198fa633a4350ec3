#pragma once

#include "engine/base/Color32.h"
#include "engine/render/DrawList.h"
#include "engine/render/GraphicsHandle.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProgram.h"

namespace Engine {

class Light;
class RenderTexture;
class ShadowMap;
class SpriteMask;
class Texture2D;
struct ShaderPass;

/// Turns draw items into calls of the graphics device; without a context it only counts them. Nothing that it does
/// between Begin and End runs other code, so one painter serves all cameras, nested or not.
class HOST_ONLY Painter {
public:
    struct Options {
        /// Null for each material's own shader.
        Shader* replacement = nullptr;
        const std::string* replacementTag = nullptr;
        /// Null for no shadows.
        const ShadowMap* shadows = nullptr;
        /// The target is a shadow map, which takes only depth.
        bool castsShadows = false;
        /// No depth test and no culling, for the overlay and full-screen copies.
        bool flat = false;
    };

    struct Counts {
        int drawCalls = 0;
        int triangles = 0;
    };

    static Painter& Shared();

    /// Reads fog, ambient light and the clock as they are now. The view must last until End.
    void Begin(const RenderView& view, RenderTexture& target, const Options& options);
    /// Draws the items from `first` up to, but not including, `last`.
    void Draw(const DrawList& list, size_t first, size_t last);
    /// Draws one item by itself, in one pass of its material or, with -1, in all.
    void Draw(const DrawItem& item, int pass);
    /// Draws one pass, or with -1 all, of a material on a quad from (0, 0) to (1, 1).
    void DrawQuad(Material& material, Texture* mainTexture, int pass = -1);
    /// Logs what went wrong.
    void End();

    /// What was drawn since the last call.
    Counts TakeCounts() { return std::exchange(m_Counts, {}); }
    /// A material that copies "_MainTex".
    Material& copyMaterial();

    Painter();
    ~Painter();

private:
    /// A draw on its way through one program.
    struct Job {
        const DrawCall& call;
        const DrawDetails& details;
        const ShaderSource& source;
        Texture* lightmap;
    };

    void PublishView(const RenderTexture& target);
    void PublishLight(int layer);
    void DrawPasses(const DrawCall& call, const DrawDetails& details, int onlyPass);
    Shader* ShaderFor(const Material& material);
    void DrawPass(const DrawCall& call, const DrawDetails& details, Shader& shader, int pass);
    RenderState StateFor(const Job& job, const ShaderPass& pass) const;
    void Feed(ShaderProgram::Uniform& uniform, const Job& job);
    template <class Value>
    const Value* Lookup(PropertyColumn<Value> PropertyTable::*column, int id, const DrawCall& call) const;
    template <class Value> const Value* LookupShared(PropertyColumn<Value> PropertyTable::*column, int id) const;
    Vector4 NumberFor(int id, const Job& job) const;
    Texture& TextureFor(int id, const Job& job);
    Texture& TexelOf(Color32 color);
    void UploadBones(const DrawCall& call);
    void MarkSpriteMasks(int sortingOrder);

    const RenderView* m_View = nullptr;
    Options m_Options;
    bool m_IsViewMirrored = false;
    /// The values that the engine gives to shaders.
    PropertyTable m_ViewValues;
    Ref<MaterialPropertyBlock> m_Globals;
    int m_LitLayer = -1;
    bool m_HasLitLayerShadows = false;
    Counts m_Counts;

    /// The masks whose shapes are in the stencil buffer, if that is known.
    std::vector<SpriteMask*> m_MarkedMasks;
    std::vector<SpriteMask*> m_WantedMasks;
    bool m_AreMasksMarked = false;
    PropertyTable m_MaskValues;

    std::unique_ptr<Geometry> m_Quad;
    GraphicsHandle m_BoneBuffer{GraphicsHandle::Kind::Buffer};
    /// The rows of the bones being uploaded, side by side as the shader takes them.
    std::vector<Vector4> m_BoneRows;
    std::vector<Ref<Texture2D>> m_Texels;
    Ref<Material> m_CopyMaterial;
    Ref<Material> m_MaskMaterial;
    Ref<Material> m_ErrorMaterial;
};

} // namespace Engine
