#include "tools/pack/model/ClipImport.h"

#include "engine/animation/AnimationSources.h"
#include "engine/reflect/Serializer.h"

namespace Pack {

using namespace Engine;

namespace {

std::optional<PoseChannel> ChannelNamed(const std::string& name) {
    if (name == "translation") return PoseChannel::Position;
    if (name == "rotation") return PoseChannel::Rotation;
    if (name == "scale") return PoseChannel::Scale;
    return std::nullopt;
}

ClipTrack ReadTrack(const Gltf& gltf, const tinygltf::AnimationSampler& sampler, std::string path,
                    PoseChannel channel) {
    ClipTrack track{.path = std::move(path), .channel = channel, .values = gltf.ReadVectors(sampler.output)};
    if (sampler.interpolation == "STEP") track.interpolation = KeyInterpolation::Step;
    if (sampler.interpolation == "CUBICSPLINE") track.interpolation = KeyInterpolation::Cubic;
    for (const double time : gltf.ReadNumbers(sampler.input).values) track.times.push_back(static_cast<float>(time));
    const size_t perKey = track.interpolation == KeyInterpolation::Cubic ? 3 : 1;
    if (track.values.size() != track.times.size() * perKey)
        Fail("its output has {} values for {} times", track.values.size(), track.times.size());
    if (channel != PoseChannel::Scale)
        for (Vector4& value : track.values)
            value = channel == PoseChannel::Position ? MirrorVector(value) : MirrorRotation(value);
    return track;
}

/// The options of a clip are those of an ".anim" file; those under "*" hold for every clip.
ClipData StartClip(const Json& allOptions, const std::string& name) {
    Json options = Json::Object();
    for (const Json* more : {allOptions.Find("*"), allOptions.Find(name)})
        if (more)
            for (const auto& [key, value] : more->AsObject()) options.Set(key, value);
    return ReadClip(options);
}

} // namespace

void ImportClips(Gltf& gltf, const std::map<int, std::string>& nodePaths) {
    for (size_t index = 0; index < gltf.model.animations.size(); ++index) {
        const tinygltf::Animation& animation = gltf.model.animations[index];
        ClipData clip = StartClip(gltf.file.source.options["clips"], animation.name);
        for (size_t number = 0; number < animation.channels.size(); ++number) {
            const tinygltf::AnimationChannel& keyed = animation.channels[number];
            const std::optional<PoseChannel> channel = ChannelNamed(keyed.target_path);
            const auto path = nodePaths.find(keyed.target_node);
            if (!channel || path == nodePaths.end()) continue;
            JsonPath(fmt::format("$.animations[{}].samplers[{}]", index, keyed.sampler)).Report([&] {
                clip.tracks.push_back(
                    ReadTrack(gltf, ItemOf(animation.samplers, keyed.sampler, "sampler"), path->second, *channel));
            });
        }
        // Such as one that only changes morph weights, which are left out.
        if (clip.tracks.empty()) {
            gltf.warnings.push_back(
                fmt::format("$.animations[{}]: it moves none of the nodes in the scene, and is left out", index));
            continue;
        }
        const std::string name = gltf.NamePiece(animation.name, fmt::format("Clip{}", index), ".anim");
        gltf.pieces.push_back({.name = name, .bytes = EncodeClip(clip), .isPacked = true});
    }
}

} // namespace Pack
