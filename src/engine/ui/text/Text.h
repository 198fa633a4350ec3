#pragma once

#include "engine/ui/text/TextGraphic.h"

namespace Engine {

/// The plain text, which any interface material and mesh effect can be used on. It understands the tags `b`, `i`,
/// `color`, `size` and `quad`.
///
/// Its mesh has one quad for each UTF-16 unit of the string, with the corners top-left, top-right, bottom-right,
/// bottom-left, so unit n begins at vertex 4n. Markup, spaces, line feeds and truncated lines have quads without area.
/// A `<quad size=24 width=1.5 />` is an invisible quad on the baseline, at the index of its '<'.
class Text : public TextGraphic {
public:
    Text() : TextGraphic(Markup::Plain) {}

protected:
    void OnPopulateMesh(MeshBuilder& mesh) override;
};

} // namespace Engine
