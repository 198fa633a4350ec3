#pragma once

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/RenderFixture.h"

namespace Testing {

constexpr Engine::Color32 kBlack(0, 0, 0);
constexpr Engine::Color32 kWhite(255, 255, 255);
constexpr Engine::Color32 kRed(255, 0, 0);
constexpr Engine::Color32 kGreen(0, 255, 0);
constexpr Engine::Color32 kBlue(0, 0, 255);

/// A small black screen that shows the world from -4 to 4 in x and y, through an orthographic camera at z = -10.
class HOST_ONLY Stage : public RenderFixture {
public:
    Stage();

    Ref<Engine::Camera> AddCamera();
    /// A square of side 2 that faces the camera.
    Ref<Engine::MeshRenderer> AddQuad(const Ref<Engine::Material>& material, Engine::Vector3 position = {});

    static Ref<Engine::Material> Unlit(Engine::Color color, int queue = -1);
    /// A material on a shader with these directives and this body for its fragment stage, which has `vUv`.
    static Ref<Engine::Material> Custom(const std::string& head, const std::string& fragment);

    /// The colour at a world point in the last frame.
    static Engine::Color32 At(float x, float y = 0);
    /// The same after one more frame.
    Engine::Color32 Next(float x = 0, float y = 0);

    Ref<Engine::Camera> camera;
};

} // namespace Testing
