#pragma once

#include "engine/ui/graphics/MeshBuilder.h"
#include "engine/ui/text/TextLayout.h"

namespace Engine {

class GlyphPage;

/// Measures and meshes a string as `Text` would, without a component.
class TextGenerator : public Counted {
public:
    /// The width without wrapping.
    float GetPreferredWidth(const std::string& text, const TextSettings& settings);
    /// The height of all lines at the width of the settings' rectangle.
    float GetPreferredHeight(const std::string& text, const TextSettings& settings);

    /// Fills `mesh`. Its texture coordinates suit a `Text` of the same font that was built just before, if `text` is
    /// an em dash or has only characters of that one.
    void Populate(const std::string& text, const TextSettings& settings);
    Ref<MeshBuilder> mesh() const { return m_Mesh; }

    /// Adds the quads that `Text` describes, and gives the page that they are drawn from.
    HOST_ONLY static Ref<GlyphPage> AddQuads(MeshBuilder& mesh, const TextLayout& layout, const TextSettings& settings);

private:
    TextLayoutCache m_Layout;
    Ref<MeshBuilder> m_Mesh = New<MeshBuilder>();
};

} // namespace Engine
