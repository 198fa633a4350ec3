#include "ui/text/TextSpacing.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/base/Utf16.h"
#include "engine/ui/graphics/MeshBuilder.h"
#include "engine/ui/text/Text.h"

using namespace Engine;

namespace {

/// A character's quad, as two triangles.
constexpr int kStreamPerCharacter = 6;

} // namespace

Line::Line(int startVertexIndex, int length)
    : _startVertexIndex(startVertexIndex), _endVertexIndex(startVertexIndex + kStreamPerCharacter * length - 1),
      _vertexCount(kStreamPerCharacter * length) {}

void TextSpacing::OnCreate() {
    MeshEffect::OnCreate();
    text = GetComponent<Text>();
}

std::vector<Line> TextSpacing::Lines(const std::string& content) {
    std::vector<int> lengths;
    for (const std::string& line : Strings::Split(content, '\n')) lengths.push_back(Utf16::Length(line));
    std::vector<Line> lines;
    for (size_t i = 0; i < lengths.size(); ++i) {
        const int start = i == 0 ? 0 : lines.back().EndVertexIndex() + 1;
        // Every line but the last counts its line feed; a text of one line counts one more all the same.
        const bool last = i + 1 == lengths.size() && i > 0;
        lines.emplace_back(start, lengths[i] + (last ? 0 : 1));
    }
    return lines;
}

void TextSpacing::ModifyMesh(MeshBuilder& mesh) {
    if (!IsActive() || mesh.vertexCount() == 0) return;
    if (!text) return Log::Warning("Missing Text component");
    const int stream = mesh.vertexCount() / 4 * kStreamPerCharacter;
    for (const Line& line : Lines(text->text())) {
        for (int k = line.StartVertexIndex() + kStreamPerCharacter; k <= line.EndVertexIndex() && k < stream; ++k) {
            const int corner = k % kStreamPerCharacter;
            // The stream repeats corners 2 and 0 of the quad as its fourth and sixth vertex.
            if (corner == 3 || corner == 5) continue;
            const int vertex = 4 * (k / kStreamPerCharacter) + (corner == 4 ? 3 : corner);
            Vertex moved = mesh.GetVertex(vertex);
            moved.position.x += _textSpacing * float((k - line.StartVertexIndex()) / kStreamPerCharacter);
            mesh.SetVertex(vertex, moved);
        }
    }
}
