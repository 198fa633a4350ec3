/*
 * Adds the characters before the highlights, so that highlights never shift their vertices.
 */
#include "engine/ui/text/Text.h"

#include "engine/ui/text/TextGenerator.h"

namespace Engine {

void Text::OnPopulateMesh(MeshBuilder& mesh) {
    FinishMesh(mesh, TextGenerator::AddQuads(mesh, layout(), GetSettings()));
}

} // namespace Engine
