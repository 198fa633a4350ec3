/*
 * Answers questions about the tree of tracks: which are outputs, how long the timeline is, and how
 * a track and its path of names lead to each other. The answers are worked out anew in each call,
 * so a change to the tracks shows at once.
 */
#include "engine/timeline/TimelineAsset.h"

#include "engine/base/Strings.h"

#include <algorithm>

namespace Engine {
namespace {

// Walks a group's own list rather than a copy: the director asks for the duration in every frame.
template <class Visit> void ForEachTrack(const std::vector<Ref<TrackAsset>>& tracks, Visit&& visit) {
    // The lists are walked in place, so a visitor must not add or remove tracks.
    for (const Ref<TrackAsset>& track : tracks) {
        if (!track) continue;
        visit(track);
        if (const std::vector<Ref<TrackAsset>>* children = track->childTracks()) ForEachTrack(*children, visit);
    }
}

// One string serves the whole search. Looking for "talk1/player" after a track "intro", it grows
// to "intro", is cut back to empty, then grows to "talk1" and "talk1/player".
bool FindPath(const std::vector<Ref<TrackAsset>>& tracks, const TrackAsset* wanted, std::string& path) {
    for (const Ref<TrackAsset>& track : tracks) {
        if (!track) continue;
        const size_t size = path.size();
        if (!path.empty()) path += '/';
        path += track->name;
        if (track.get() == wanted || FindPath(track->GetChildTracks(), wanted, path)) return true;
        path.resize(size);
    }
    return false;
}

} // namespace

std::vector<Ref<TrackAsset>> TimelineAsset::GetOutputTracks() const {
    std::vector<Ref<TrackAsset>> outputs;
    ForEachTrack(tracks, [&](const Ref<TrackAsset>& track) {
        if (!dynamic_cast<const GroupTrack*>(track.get())) outputs.push_back(track);
    });
    return outputs;
}

std::vector<PlayableBinding> TimelineAsset::outputs() const {
    std::vector<PlayableBinding> bindings;
    for (const Ref<TrackAsset>& track : GetOutputTracks()) bindings.push_back({track->name, track});
    return bindings;
}

int TimelineAsset::outputTrackCount() const {
    return static_cast<int>(GetOutputTracks().size());
}

double TimelineAsset::duration() const {
    double end = 0;
    ForEachTrack(tracks, [&](const Ref<TrackAsset>& track) { end = std::max(end, track->end()); });
    return end;
}

std::string TimelineAsset::PathOf(const Ref<TrackAsset>& track) const {
    std::string path;
    return track && FindPath(tracks, track.get(), path) ? path : std::string();
}

Ref<TrackAsset> TimelineAsset::FindTrack(const std::string& path) const {
    const std::vector<Ref<TrackAsset>>* level = &tracks;
    std::vector<Ref<TrackAsset>> children;
    Ref<TrackAsset> found;
    for (const std::string& name : Strings::Split(path, '/')) {
        // The first of several siblings with the same name is taken, and the search does not come
        // back to try the others.
        const auto match = std::ranges::find_if(*level, [&](const Ref<TrackAsset>& t) { return t && t->name == name; });
        if (match == level->end()) return nullptr;
        // Copied before `children` is overwritten, because from the second level on the match
        // points into that list.
        found = *match;
        children = found->GetChildTracks();
        level = &children;
    }
    return found;
}

} // namespace Engine
