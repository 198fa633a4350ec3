#pragma once

#include "engine/ui/graphics/MeshEffect.h"

namespace Engine {
class Image;
}

enum class MirrorDirection { Right, Left, Down };

/// Halves an image and adds its mirror image, so that a symmetric picture needs only one half in its sprite. `Right`
/// keeps the left half and mirrors it to the right, `Left` the right half, `Down` the upper half.
class XMirrorImage : public Engine::MeshEffect {
public:
    void ModifyMesh(Engine::MeshBuilder& mesh) override;
    void CreateMirror(Engine::MeshBuilder& mesh);
    /// Squeezes every vertex into the kept half, moved by the offset.
    void ShrinkVertex(Engine::MeshBuilder& mesh, const Engine::Rect& rect);
    /// Keeps a sliced image's right border whole: only a `Right` mirror of the nine-quad mesh with a filled centre is
    /// halved, and any other mesh is left as it is.
    void ShrinkSlicedVertex(Engine::MeshBuilder& mesh, const Engine::Rect& rect);
    /// Appends a mirrored copy of every vertex, last first, so that each copied quad keeps its facing.
    void AddMirrorVertices(Engine::MeshBuilder& mesh, const Engine::Rect& rect);
    /// Half the width, or half the height for `Down`.
    float GetAxisPos(const Engine::Rect& rect) const;
    Engine::Vertex GetMirrorVertex(float axisPos, Engine::Vertex origin, const Engine::Rect& rect) const;
    /// The right edge of the sliced middle column and the left edge of the right column.
    static bool IsSlicedShrinkPoint(int index);
    /// The right edge of the sliced right column.
    static bool IsRightBordPoint(int index);

private:
    STORED MirrorDirection m_MirrorDirection = MirrorDirection::Right;
    /// Moves the kept half: away from the mirror line for `Right`, towards the far side for the others.
    STORED float m_Offset = 0;
    Ref<Engine::Image> m_TargetImage;
};
