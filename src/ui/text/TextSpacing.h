#pragma once

#include "engine/ui/graphics/MeshEffect.h"

namespace Engine {
class Text;
}

/// The vertices of one line of a plain text, counted as six for each character (two triangles).
class Line {
public:
    Line() = default;
    Line(int startVertexIndex, int length);

    PROPERTY int StartVertexIndex() const { return _startVertexIndex; }
    PROPERTY int EndVertexIndex() const { return _endVertexIndex; }
    PROPERTY int VertexCount() const { return _vertexCount; }

private:
    int _startVertexIndex = 0;
    int _endVertexIndex = 0;
    int _vertexCount = 0;
};

/// Spreads the letters of each line of the plain text on its object: letter j of a line moves j × `_textSpacing` units
/// to the right. Line feeds and markup count as letters.
class TextSpacing : public Engine::MeshEffect {
public:
    STORED float _textSpacing = 1;

    void ModifyMesh(Engine::MeshBuilder& mesh) override;
    /// The lines of a text with their vertex ranges.
    static std::vector<Line> Lines(const std::string& text);

protected:
    void OnCreate() override;

private:
    Ref<Engine::Text> text;
};
