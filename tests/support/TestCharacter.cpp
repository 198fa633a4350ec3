/*
 * Builds, as text and encoded meshes, the source files of a character made of ellipsoids.
 * kSkeleton is the shared ground: BoneNodes turns it into the bodies' node tree, and EncodeMesh
 * takes its positions for the bind poses of the skins. AddDrawn joins mesh, material and prefab
 * under one name, and the Add functions call it for skins, weapon, wings and mount. TestCharacter
 * collects everything in one map by path and lets the caller's files win.
 */
#include "tests/support/TestCharacter.h"

#include "engine/base/Json.h"
#include "engine/base/Quaternion.h"
#include "engine/render/Mesh.h"

using namespace Engine;

namespace Testing {
namespace {

using Sources = PackedContent::Sources;

constexpr const char* kStandardShader = "PBR/Standard";

struct Bone {
    std::string name;
    // Empty for a bone at the top of the model.
    std::string parent;
    /// In the model's space.
    Vector3 position;
};

// Children find their parent by name, so a new bone needs a parent spelt exactly as here, and
// names must be unique.
const std::vector<Bone> kSkeleton = {{"Bip001", "", {0, 0.9f, 0}},
                                     {"Bip001 Spine", "Bip001", {0, 1, 0}},
                                     {"Bip001 Neck", "Bip001 Spine", {0, 1.4f, 0}},
                                     {"Bip001 Head", "Bip001 Neck", {0, 1.5f, 0}},
                                     {"Bip001 L Hand", "Bip001 Spine", {-0.45f, 1, 0}},
                                     {"Bip001 R Hand", "Bip001 Spine", {0.45f, 1, 0}},
                                     {"Bip001 L Thigh", "Bip001", {-0.14f, 0.9f, 0}},
                                     {"Bip001 R Thigh", "Bip001", {0.14f, 0.9f, 0}},
                                     {"talk_ui", "", {0, 2, 0}},
                                     {"fabao", "", {0.5f, 1.8f, -0.5f}}};

/// An ellipsoid that moves with one bone; without a bone, with the renderer.
struct Blob {
    // A name from kSkeleton, or empty.
    std::string bone;
    // In the model's space, like Bone::position.
    Vector3 center;
    // The factor for the sphere on each axis. None may be 0, because EncodeMesh divides by them
    // for the normals.
    Vector3 size;
};

Json ToJson(const Vector3& v) {
    return Json::Array{v.x, v.y, v.z};
}

// Gives the nodes below `parent`, each with its own children, by searching the skeleton again at
// every level; a bone that none names as parent ends the recursion. `origin` is the parent's
// position in the model, and subtracting it makes positions local: the head at 1.5 under the neck
// at 1.4 is written as 0.1.
Json::Array BoneNodes(const std::string& parent, const Vector3& origin) {
    Json::Array nodes;
    for (const Bone& bone : kSkeleton) {
        if (bone.parent != parent) continue;
        nodes.push_back(Json::Object{{"name", bone.name},
                                     {"position", ToJson(bone.position - origin)},
                                     {"children", BoneNodes(bone.name, bone.position)}});
    }
    return nodes;
}

// Joins one scaled sphere per blob into a single skinned mesh. Blob number k gets bind pose number
// k, and its vertices follow bone k, so the order of the blobs must be that of the "bones" list
// that AddDrawn writes.
std::string EncodeMesh(const std::vector<Blob>& blobs) {
    const Ref<Mesh> sphere = Mesh::Primitive(PrimitiveShape::Sphere);
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<BoneWeight> weights;
    std::vector<Matrix4x4> bindPoses;
    for (const Blob& blob : blobs) {
        // This comes before the blob's vertices are added, while the size is still the number of
        // its first vertex. With a sphere of N vertices, index 0 of the second blob becomes N.
        for (const uint32_t index : sphere->geometry().indices) indices.push_back(index + uint32_t(vertices.size()));
        for (Vertex vertex : sphere->geometry().vertices) {
            vertex.position = blob.center + Vector3::Scale(vertex.position, blob.size);
            // Normals scale by the inverse of the size, or they would lean off the surface of a
            // stretched sphere.
            vertex.normal =
                Vector3::Scale(vertex.normal, {1 / blob.size.x, 1 / blob.size.y, 1 / blob.size.z}).normalized();
            vertices.push_back(vertex);
            // The blob's bind pose is added after this loop, so the current size is already its
            // index. Being one byte, it allows 256 blobs at most.
            weights.push_back({.bones = {uint8_t(bindPoses.size())}});
        }
        const auto bone = std::ranges::find(kSkeleton, blob.bone, &Bone::name);
        // A bind pose takes a point from the model's space to the bone's. The bones here rest
        // without rotation or scale, so moving back by their position is enough: for the right
        // thigh at (0.14, 0.9, 0), the blob's centre (0.14, 0.45, 0) becomes (0, -0.45, 0). An
        // empty bone name is not found and leaves points where they are.
        bindPoses.push_back(
            Matrix4x4::TRS(bone == kSkeleton.end() ? Vector3() : -bone->position, Quaternion(), Vector3::one()));
    }
    const auto mesh = New<Mesh>();
    mesh->SetGeometry(vertices, indices, {}, weights);
    mesh->set_bindposes(bindPoses);
    const Bytes bytes = mesh->Encode();
    return {bytes.begin(), bytes.end()};
}

/// Adds a template with a renderer, and its mesh and material, as a bundle of their own.
void AddDrawn(Sources& files, const std::string& name, const std::string& color, const std::vector<Blob>& blobs,
              const std::string& shader = kStandardShader, Json::Array children = {}) {
    Json::Array bones;
    // The names go in blob order to match the bind poses. A blob without a bone adds no name, so
    // it must not share a mesh with blobs that have one: the numbers after it would shift.
    for (const Blob& blob : blobs)
        if (!blob.bone.empty()) bones.push_back(Json::Object{{"name", blob.bone}});
    if (!bones.empty()) children.push_back(Json::Object{{"name", "bones"}, {"children", bones}});

    const std::string path = name + "/" + name;
    // The three files share a folder and a base name, and the prefab refers to the other two by
    // file name alone.
    files[path + ".mesh"] = EncodeMesh(blobs);
    files[path + ".mat"] =
        fmt::format(R"({{"shader": "X_Shader/C_Charactar/{}", "properties": {{"_Color": "{}"}}}})", shader, color);
    files[path + ".prefab"] = fmt::format(
        R"({{"components": {{"SkinnedMeshRenderer": {{"sharedMesh": "{0}.mesh", "sharedMaterials": ["{0}.mat"]}}}},
             "children": {1}}})",
        name, Json(children).Dump());
}

// The bodies hold bones and empty slots but no renderer; what is visible comes from the skins.
void AddBodies(Sources& files) {
    Json::Array children = BoneNodes("", {});
    for (const char* slot : {"skin_body", "skin_hair", "skin_face", "skin_hand", "skin_leg", "skin_armor"})
        children.push_back(Json::Object{{"name", slot}});
    // Both bodies get the same text, so a test can swap one for the other without a change in
    // bones.
    files["hero/hero_tpose.prefab"] = files["rival/rival_tpose.prefab"] =
        Json(Json::Object{{"children", children}}).Dump();
    // The nodes are named after a bone with "_boneeff" added. kSkeleton has no "Tail", so the last
    // one is a case without a matching bone.
    files["heroeffects/hero_tpose_BoneEffs.prefab"] = R"({"children": [
        {"name": "Bip001 R Hand_boneeff", "children": [
            {"name": "Low", "layer": "Particle_Low", "components": {"ParticleSystem": {}}},
            {"name": "Mid", "layer": "Particle_Mid", "components": {"ClipPlayer": {"clip": "attack.anim"}}},
            {"name": "High", "layer": "Particle_High"}, {"name": "Stage", "layer": "Particle_SHide"}]},
        {"name": "Tail_boneeff"}]})";
}

void AddSkins(Sources& files) {
    // The red, low, blue and fur bodies share this shape and differ in colour or shader, which
    // lets a test tell them apart by a pixel.
    const std::vector<Blob> trunk = {{"Bip001 Spine", {0, 1.1f, 0}, {0.7f, 0.8f, 0.45f}},
                                     {"Bip001 L Thigh", {-0.14f, 0.45f, 0}, {0.26f, 0.9f, 0.26f}},
                                     {"Bip001 R Thigh", {0.14f, 0.45f, 0}, {0.26f, 0.9f, 0.26f}}};
    AddDrawn(files, "body_red", "#E03020", trunk);
    AddDrawn(files, "body_red_low", "#C05040", trunk);
    AddDrawn(files, "body_blue", "#2040E0", trunk);
    AddDrawn(files, "body_fur", "#C08040", trunk, "Fur/FurUnlit");
    AddDrawn(files, "face", "#F0C8A0", {{"Bip001 Head", {0, 1.6f, 0.03f}, {0.32f, 0.34f, 0.32f}}});
    AddDrawn(files, "hair", "#504030", {{"Bip001 Head", {0, 1.7f, 0}, {0.38f, 0.24f, 0.4f}}}, "Hair/CharactarNewHair");
    const Vector3 hand(0.18f, 0.18f, 0.18f);
    AddDrawn(files, "hands", "#F0C8A0",
             {{"Bip001 L Hand", {-0.45f, 1, 0}, hand}, {"Bip001 R Hand", {0.45f, 1, 0}, hand}});
}

// These parts name no bone, so their prefabs get no "bones" node and their meshes move with the
// renderer. The horse's two extra nodes are passed in as children.
void AddOtherParts(Sources& files) {
    AddDrawn(files, "sword_tpose", "#D0D8E0", {{"", {0, 0.4f, 0}, {0.08f, 1, 0.04f}}});
    for (const char* wings : {"wings_tpose", "wings_tpose_low"})
        AddDrawn(files, wings, "#FFFFFF", {{"", {0, 0.2f, -0.3f}, {1.6f, 0.5f, 0.05f}}});
    AddDrawn(files, "horse_tpose", "#806040", {{"", {0, 0.6f, 0}, {0.8f, 1.2f, 2}}}, kStandardShader,
             {Json::Object{{"name", "seat"}, {"position", ToJson({0, 1.1f, 0})}},
              Json::Object{{"name", "zuoqidian1"}, {"position", ToJson({0, 1.1f, -0.6f})}}});
}

void AddAnimations(Sources& files) {
    // Makes a clip that turns one bone by `degrees` at half a second and back to 0 at one second,
    // so a looping clip joins without a jump. The path names the bone from the top of the body
    // down, and must follow the parents in kSkeleton.
    const auto swing = [](const char* bone, int degrees) {
        return fmt::format(R"({{"bones": {{"{}": {{"rotation": [[0, 0, 0, 0], [0.5, {}, 0, 0], [1, 0, 0, 0]]}}}}}})",
                           bone, degrees);
    };
    // At 0 degrees the clip holds still but keeps its length of one second.
    files["moves/stand.anim"] = swing("Bip001/Bip001 L Thigh", 0);
    files["moves/run.anim"] = swing("Bip001/Bip001 L Thigh", 60);
    files["moves/attack.anim"] = swing("Bip001/Bip001 Spine", 40);
    // The attack state lasts until stateInt is no longer 1. From "run" there is no direct way to
    // "attack": move must be 0 first, which leads to "stand", and from there stateInt 1 attacks.
    // With "toSelf", the trigger also applies when "stand" is already the current state.
    files["moves/hero.controller"] = R"({
        "parameters": {"move": "int", "stateInt": "int", "standTrigger": "trigger"},
        "states": {
            "stand": {"clip": "stand.anim", "loop": true,
                      "transitions": [{"to": "run", "when": ["move != 0"], "duration": 0.1},
                                      {"to": "attack", "when": ["stateInt == 1"], "duration": 0.1}]},
            "run": {"clip": "run.anim", "loop": true,
                    "transitions": [{"to": "stand", "when": ["move == 0"], "duration": 0.1}]},
            "attack": {"clip": "attack.anim", "transitions": [{"to": "stand", "when": ["stateInt != 1"]}]}},
        "fromAnyState": [{"to": "stand", "when": ["standTrigger"], "toSelf": true}]})";
    files["moves/hero_oc.overrideController"] = files["moves/hero_oc_fight.overrideController"] =
        R"({"base": "hero.controller", "overrides": {"stand": "stand.anim", "run": "run.anim", "attack": "attack.anim"}})";
    // The spine turns the opposite way from "attack", so the pose shows which of the two clips is
    // playing.
    files["moremoves/attack_ex.anim"] = swing("Bip001/Bip001 Spine", -40);
    files["moremoves/hero_oc_fight_ex.overrideController"] =
        R"({"base": "hero.controller", "overrides": {"attack": "attack_ex.anim"}})";
}

} // namespace

Sources TestCharacter(Sources more) {
    Sources files;
    AddBodies(files);
    AddSkins(files);
    AddOtherParts(files);
    AddAnimations(files);
    // merge moves over just the paths that `more` lacks, so a caller's file replaces the standard
    // one of the same path. Passing "moves/run.anim" changes that clip and leaves the rest as
    // built here.
    more.merge(files);
    return more;
}

} // namespace Testing
