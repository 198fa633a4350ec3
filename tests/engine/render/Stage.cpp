/*
 * Builds the objects that render tests share and turns world points into pixels. The constructor
 * fixes a 64 by 64 screen and a camera of half height 4, and At relies on both, so a test that
 * changes either can't use At as it stands for points off the centre.
 */
#include "tests/engine/render/Stage.h"

namespace Testing {

using namespace Engine;

Stage::Stage() {
    Screen::SetResolution(64, 64);
    camera = AddCamera();
}

Ref<Camera> Stage::AddCamera() {
    const auto added = SceneObject::Create("Camera")->AddComponent<Camera>();
    added->transform()->set_position({0, 0, -10});
    added->orthographic = true;
    added->orthographicSize = 4;
    added->backgroundColor = Color::black();
    return added;
}

Ref<MeshRenderer> Stage::AddQuad(const Ref<Material>& material, Vector3 position) {
    const auto renderer = MeshRenderer::CreatePrimitive(PrimitiveShape::Quad)->GetComponent<MeshRenderer>();
    // Sets the scale too, so a test that wants another size must change it afterwards.
    renderer->transform()->SetLocalPose(position, Quaternion::identity(), Vector3::one() * 2);
    renderer->set_sharedMaterial(material);
    return renderer;
}

Ref<Material> Stage::Unlit(Color color, int queue) {
    const auto material = New<Material>(Shader::Find("Engine/Unlit"));
    material->set_color(color);
    material->set_renderQueue(queue);
    return material;
}

Ref<Material> Stage::Custom(const std::string& head, const std::string& fragment) {
    return New<Material>(
        New<Shader>("@shader Test/Custom\n" + head +
                    "\nvarying vec2 vUv;\nvarying vec3 vWorld;\n@vertex\n"
                    "void main() { gl_Position = ClipPosition(); vUv = aUv0; vWorld = WorldPosition(); }\n"
                    "@fragment\nvoid main() {\n" +
                    fragment + "\n}"));
}

Color32 Stage::At(float x, float y) {
    // Eight pixels to a unit from the centre at 32: x = 1.3 gives 42.4, so pixel 42. An x or y of
    // 4 gives 64, one past the last pixel.
    return ScreenPixel(int(32 + x * 8), int(32 + y * 8));
}

Color32 Stage::Next(float x, float y) {
    Step();
    return At(x, y);
}

} // namespace Testing
