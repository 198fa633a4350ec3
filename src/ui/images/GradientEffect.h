#pragma once

#include "engine/ui/graphics/MeshEffect.h"

#include <optional>

/// Replaces the colours of its graphic by a gradient across the whole mesh. No change asks for a rebuild: the caller
/// marks the graphic.
class GradientEffect : public Engine::MeshEffect {
public:
    /// A horizontal gradient has the top colour on the left.
    enum class Direction { Horizontal, Vertical };

    static constexpr Engine::Color _garyTopColor = {0.88235295f, 0.88235295f, 0.88235295f, 1};
    static constexpr Engine::Color _garyBottomColor = {0.9490196f, 0.9490196f, 0.9490196f, 1};

    STORED Direction direction = Direction::Vertical;

    /// The colours in use. One that is written shows even while grey, and is the one to return to.
    Engine::Color topColor() const { return _topColor; }
    void set_topColor(Engine::Color color) { _topCacheColor = _topColor = color; }
    Engine::Color bottomColor() const { return _bottomColor; }
    void set_bottomColor(Engine::Color color) { _bottomCacheColor = _bottomColor = color; }

    void SetGray(bool res);
    void ModifyMesh(Engine::MeshBuilder& mesh) override;

private:
    STORED SCRIPT_NAME("topColor") Engine::Color _topColor = Engine::Color::white();
    STORED SCRIPT_NAME("bottomColor") Engine::Color _bottomColor = Engine::Color::black();
    /// What grey returns to; none while that is still the template's colour in use.
    std::optional<Engine::Color> _topCacheColor;
    std::optional<Engine::Color> _bottomCacheColor;
};
