/*
 * Assembles a story character for each graph build and lets its parts be swapped while it plays.
 * CreatePlayable turns the authored parts into records of the objects in use, has the behaviour
 * build the avatar from them, and keeps that behaviour in m_control, through which ChangePart and
 * AddHeadLock later reach the avatar. Builds and ChangePart both draw on templateList, where
 * skeletons and bone effects enter as copies and raw skins as the shared templates themselves.
 * RepalceParts touches just the authored list, so its effect shows at the next build.
 */
#include "story/avatars/AvatarControlClip.h"

#include "story/avatars/CustomTemplateControlPlayable.h"

using namespace Engine;

namespace {

using AvatarPartInfo = AvatarControlClip::AvatarPartInfo;
using TemplateCache = AvatarControlClip::TemplateCache;

// Any value but 1 keeps a copy alive when its graph is destroyed. The cache relies on that, since
// a later build takes the same copy again.
constexpr int kBuiltCopyPostPlayback = 2;
constexpr const char* kNeck = "Bip001 Neck";
constexpr const char* kHead = "Bip001 Head";
constexpr const char* kLeftClavicle = "Bip001 L Clavicle";
constexpr const char* kRightClavicle = "Bip001 R Clavicle";

// Joins two kinds of absence, no entry in the map and an entry that holds none, so that callers
// test once.
Ref<Transform> Live(const Ref<Transform>* node) {
    return node && *node ? *node : nullptr;
}

Ref<SceneObject> Entry(const TemplateCache& cache, const std::string& name) {
    const Ref<SceneObject>* found = cache.Find(name);
    return found && *found ? *found : nullptr;
}

// Compares the objects themselves, not their names: a copy's name ends in " [Timeline]" but it is
// filed under its template's name, so a copy handed back would not be found by its own name.
bool Holds(const TemplateCache& cache, const Ref<SceneObject>& object) {
    for (const auto& [name, cached] : cache)
        if (cached == object) return true;
    return false;
}

// None unless the behaviour has an avatar whose Body part is an XStoryAvatarBodyPart with a
// transform, so callers use `transform` without another test.
Ref<XStoryAvatarBodyPart> BuiltBody(const Ref<AvatarControlBehaviour>& control) {
    const Ref<XStoryAvatarNew> avatar = control ? control->Avatar() : nullptr;
    const Ref<XStoryAvatarPartNew> part = avatar ? avatar->GetPart(AvatarControlBehaviour::Body) : nullptr;
    auto* body = dynamic_cast<XStoryAvatarBodyPart*>(part.get());
    return body && body->transform ? Ref<XStoryAvatarBodyPart>(body) : nullptr;
}

} // namespace

Ref<Playable> AvatarControlTrack::CreateTrackMixer(const Ref<PlayableGraph>& graph, const Ref<SceneObject>& /*owner*/,
                                                   int inputCount) {
    return graph->CreatePlayable(New<AvatarControlMixerBehaviour>(), inputCount);
}

// The first match wins. If two authored parts share a type, a build makes records for both, but
// ChangePart and RepalceParts see just the earlier one.
Ref<AvatarPartInfo> AvatarControlClip::AuthoredPart(int pType) const {
    for (const Ref<AvatarPartInfo>& part : parts)
        if (part && part->ptype == pType) return part;
    return nullptr;
}

// Every type outside the first three falls to Wing, so pass only the four types listed in kNodes.
Ref<Transform>& AvatarControlClip::NodeField(int type) {
    switch (type) {
    case AvatarControlBehaviour::Mount: return Mount;
    case AvatarControlBehaviour::RWeapon: return RWeapon;
    case AvatarControlBehaviour::LWeapon: return LWeapon;
    default: return Wing;
    }
}

// Fills the node fields and the map together; `root` must not be none. A type without an entry is
// searched by `name`. An entry that holds none, as a failed search leaves it, is searched by
// `again`. A node found before is kept without a search. For the wing, the first build looks for
// "Wing", and if that fails the next one looks for "Wings".
void AvatarControlClip::FindPartParents(const Ref<Transform>& root) {
    static constexpr NodeName kNodes[] = {{AvatarControlBehaviour::Mount, "Mount", "Mount"},
                                          {AvatarControlBehaviour::RWeapon, "RWeapon", "RWeapon"},
                                          {AvatarControlBehaviour::LWeapon, "LWeapon", "LWeapon"},
                                          {AvatarControlBehaviour::Wing, "Wing", "Wings"}};
    if (!partParent) partParent = New<Map<int, Ref<Transform>>>();
    for (const NodeName& node : kNodes) {
        Ref<Transform>& field = NodeField(node.type);
        if (const Ref<Transform>* entry = partParent->Find(node.type)) {
            field = *entry;
            if (!field) partParent->Set(node.type, field = root->Find(node.again));
        } else {
            partParent->Set(node.type, field = root->Find(node.name));
        }
    }
}

// A type with no node in partParent hangs from the root itself; without a root either, the result
// is none.
Ref<Transform> AvatarControlClip::ParentNodeOf(int type, const Ref<SceneObject>& root) const {
    if (const Ref<Transform> node = partParent ? Live(partParent->Find(type)) : nullptr) return node;
    return root ? root->transform() : nullptr;
}

// Tests identity first and then the name, so a copy already in use comes back as it is, and two
// templates with the same name share one entry. `object` must not be none.
Ref<SceneObject> AvatarControlClip::CachedCopy(const TemplateCache& cache, const Ref<SceneObject>& object) {
    if (Holds(cache, object)) return object;
    return Entry(cache, object->name());
}

// A hit returns at once: it adds no node to `graph` and leaves the copy's parent and post-playback
// state as they were, so those arguments count only for a new copy.
Ref<SceneObject> AvatarControlClip::TakeCopy(TemplateCache& cache, const Ref<SceneObject>& templateObject,
                                             const Ref<PlayableGraph>& graph, const Ref<Transform>& parentNode,
                                             int copyPostPlayback) {
    if (const Ref<SceneObject> cached = CachedCopy(cache, templateObject)) return cached;
    const Ref<Playable> node = CustomTemplateControlPlayable::Create(graph, templateObject, parentNode);
    auto& behaviour = static_cast<CustomTemplateControlPlayable&>(*node->GetBehaviour());
    behaviour.postPlayback = copyPostPlayback;
    const Ref<SceneObject> copy = behaviour.templateInstance();
    // Filed under the template's name, which later builds ask for: a template "Sword" gives a copy
    // "Sword [Timeline]" under the key "Sword".
    cache.Set(templateObject->name(), copy);
    m_Copies.push_back(copy);
    return copy;
}

Ref<SceneObject> AvatarControlClip::TakeShared(TemplateCache& cache, const Ref<SceneObject>& object) {
    if (const Ref<SceneObject> cached = CachedCopy(cache, object)) return cached;
    cache.Set(object->name(), object);
    return object;
}

// The order matters: earlier copies are hidden, parent nodes found, records filled, and only then
// is the avatar assembled and its spring bones switched off. Without a root the playable is still
// returned, with an empty part list.
Ref<Playable> AvatarControlClip::CreatePlayable(const Ref<PlayableGraph>& graph, const Ref<SceneObject>& /*owner*/) {
    const Ref<AvatarControlBehaviour> behaviour = PlayableBehaviour::CopyOf(*templateBehaviour);
    const Ref<Playable> playable = graph->CreatePlayable(behaviour);
    m_control = behaviour;
    const Ref<SceneObject> root = parent.Resolve(graph);
    behaviour->avatarParts.clear();
    // Only this clip's own copies: the cache also holds shared templates, which other copies are made from.
    for (const Ref<SceneObject>& copy : m_Copies)
        if (copy) copy->SetActive(false);

    if (root) {
        FindPartParents(root->transform());
        // Walks a copy of the list, so a change to `parts` during the build cannot upset the loop.
        for (const Ref<AvatarPartInfo>& authored : std::vector<Ref<AvatarPartInfo>>(parts)) {
            if (!authored) continue;
            const Ref<Transform> parentNode = ParentNodeOf(authored->ptype, root);
            // A fresh record takes the objects in use, so the authored part keeps its templates
            // for the next build.
            const Ref<AvatarPartInfo> record = New<AvatarPartInfo>();
            Ref<TemplateCache>* found = templateList->Find(authored->ptype);
            const Ref<TemplateCache> cache = found && *found ? *found : New<TemplateCache>();
            if (authored->sklTemplate) {
                record->sklTemplate =
                    TakeCopy(*cache, authored->sklTemplate, graph, parentNode, kBuiltCopyPostPlayback);
                // A copy from the cache may still hang where an earlier build put it, so it is
                // moved to this build's node.
                record->sklTemplate->transform()->SetParent(parentNode);
            }
            if (authored->bodyTemplate) record->bodyTemplate = TakeShared(*cache, authored->bodyTemplate);
            if (authored->faceTemplate) record->faceTemplate = TakeShared(*cache, authored->faceTemplate);
            if (authored->hairTemplate) record->hairTemplate = TakeShared(*cache, authored->hairTemplate);
            if (authored->boneEffectTemplate)
                record->boneEffectTemplate =
                    TakeCopy(*cache, authored->boneEffectTemplate, graph, parentNode, kBuiltCopyPostPlayback);
            record->ptype = authored->ptype;
            record->attType = authored->attType;
            record->attBoneName = authored->attBoneName;
            behaviour->avatarParts.push_back(record);
            // A new cache is filed once its part is done; a second authored part of the same type
            // then finds it and shares its objects.
            if (!found || !*found) templateList->Set(authored->ptype, cache);
        }
        behaviour->parent = root;
        behaviour->partParent = partParent;
        // ChangePart finds its way back to the graph through the director. A resolver of another
        // kind leaves it none, and ChangePart then returns early.
        behaviour->director = dynamic_cast<PlayableDirector*>(graph->GetResolver().get());
        behaviour->postPlayback = postPlayback;
        behaviour->UpdateAvatar();
    }

    if (const Ref<XStoryAvatarBodyPart> body = BuiltBody(behaviour)) {
        body->springRig = body->transform->GetComponent<SpringBones>();
        if (body->springRig) body->springRig->set_enabled(false);
    }
    return playable;
}

// Needs a director whose graph is still valid, because new copies become nodes of that graph.
// `part` must not be none. The authored part stays as it is, so the next build returns to it
// unless RepalceParts is called too.
void AvatarControlClip::ChangePart(const Ref<AvatarPartInfo>& part) {
    const Ref<AvatarPartInfo> authored = AuthoredPart(part->ptype);
    Ref<TemplateCache>* found = templateList->Find(part->ptype);
    if (!authored || !found || !*found || !m_control) return;
    const Ref<TemplateCache> cache = *found;
    const Ref<PlayableDirector> director = m_control->director.Lock();
    const Ref<PlayableGraph> graph = director ? director->playableGraph() : nullptr;
    if (!graph || !graph->IsValid()) return;
    const Ref<SceneObject> root = parent.Resolve(graph);
    const Ref<Transform> parentNode = ParentNodeOf(part->ptype, root);
    const Ref<AvatarPartInfo> record = New<AvatarPartInfo>();

    if (part->sklTemplate) {
        // A skeleton that the cache holds already is taken as it is; only a template that it lacks is copied.
        record->sklTemplate = CachedCopy(*cache, part->sklTemplate);
        if (!record->sklTemplate) {
            // The new skeleton takes the authored one's place in the cache. With "SwordA" authored
            // and "SwordB" given, the key "SwordA" goes and "SwordB" comes in. The old copy stays
            // in m_Copies, so builds still hide it.
            if (authored->sklTemplate) cache->Remove(authored->sklTemplate->name());
            record->sklTemplate = TakeCopy(*cache, part->sklTemplate, graph, parentNode, postPlayback);
            record->sklTemplate->transform()->SetParent(parentNode);
        }
    }
    if (part->bodyTemplate) record->bodyTemplate = TakeShared(*cache, part->bodyTemplate);
    if (part->faceTemplate) record->faceTemplate = TakeShared(*cache, part->faceTemplate);
    if (part->hairTemplate) record->hairTemplate = TakeShared(*cache, part->hairTemplate);
    // A raw template would lose its children to the live bones, so a bone effect is copied as the build does.
    if (part->boneEffectTemplate)
        record->boneEffectTemplate = TakeCopy(*cache, part->boneEffectTemplate, graph, parentNode, postPlayback);
    record->ptype = part->ptype;
    record->attType = part->attType;
    record->attBoneName = part->attBoneName;
    m_control->OnAddPart(record);
}

// Objects that are none leave the authored ones in place, and attType and attBoneName are not
// carried over. A copy already in use may be given: if the cache still holds it, the next build
// finds it by identity and makes no second copy.
void AvatarControlClip::RepalceParts(const Ref<AvatarPartInfo>& part) {
    const Ref<AvatarPartInfo> authored = AuthoredPart(part->ptype);
    if (!authored) return;
    if (part->sklTemplate) authored->sklTemplate = part->sklTemplate;
    if (part->bodyTemplate) authored->bodyTemplate = part->bodyTemplate;
    if (part->hairTemplate) authored->hairTemplate = part->hairTemplate;
    if (part->faceTemplate) authored->faceTemplate = part->faceTemplate;
    if (part->boneEffectTemplate) authored->boneEffectTemplate = part->boneEffectTemplate;
}

// Ask by the template's name, without the " [Timeline]" suffix.
Ref<SceneObject> AvatarControlClip::GetTemplate(const std::string& name, int pType) const {
    const Ref<TemplateCache>* cache = templateList ? templateList->Find(pType) : nullptr;
    return cache && *cache ? Entry(**cache, name) : nullptr;
}

bool AvatarControlClip::ContainPartType(int pType) const {
    return AuthoredPart(pType) != nullptr;
}

void AvatarControlClip::AddHeadLock() {
    const Ref<XStoryAvatarBodyPart> body = BuiltBody(m_control);
    if (!body) return;
    // A controller that the body already has is taken with its own settings; the values below go
    // only to a new one.
    Ref<HeadLookController> look = body->transform->GetComponent<HeadLookController>();
    if (!look) {
        // Disabled, so that the chains are set up when the holder has placed the character and switches it on.
        look = body->transform->sceneObject()->AddComponent<HeadLookController>();
        look->set_enabled(false);
        look->rootNode = body->transform;
        const Ref<HeadLookController::BendingSegment> segment = New<HeadLookController::BendingSegment>();
        // If the body lacks one of these bones, SetUpSegments passes over the segment.
        segment->firstTransform = body->GetBone(kNeck);
        segment->lastTransform = body->GetBone(kHead);
        segment->maxBendingAngle = 120;
        segment->maxAngleDifference = 0;
        segment->bendingMultiplier = 0;
        // Multiplied by the frame time to give the share of the remaining angle closed per frame:
        // at 0.02 s, 3 closes 0.06 of it.
        segment->responsiveness = 3;
        segment->thresholdAngleDifference = 0;
        look->segments = {segment};
        for (const char* name : {kLeftClavicle, kRightClavicle}) {
            const Ref<HeadLookController::NonAffectedJoints> joint = New<HeadLookController::NonAffectedJoints>();
            joint->joint = body->GetBone(name);
            // 0 gives the clavicle back the direction it had before the neck turned.
            joint->effect = 0;
            look->nonAffectedJoints.push_back(joint);
        }
        // In the root's local space: for an unrotated, unscaled root at (1, 0, 4), the resting
        // target is (1, 2.2, 4.5).
        look->defaultPos = {0, 2.2f, 0.5f};
        look->angleRange = 60;
        look->distanceRange = 10;
        look->overrideAnimation = true;
    }
    body->headLookController = look;
}
