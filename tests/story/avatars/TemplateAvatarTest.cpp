/*
 * Avatar parts are put together from ready copies and from asset names, with checks on what they
 * are attached to, which bones their skins use and what is given back at the end. For loads by
 * name, a replacement game interface keeps finished loads in a list, and the test releases them by
 * name in an order it chooses. The same interface counts shadow registrations per renderer. Asset
 * reference totals taken before and after a story's life show whether what was taken has been
 * returned.
 */
#include "scene/XSInterfaceImpl.h"
#include "tests/story/StoryFixture.h"

namespace {

/// The game's interface, holding back load completions until the test lets them go, and counting shadow casters.
class HeldLoads : public XSInterfaceImpl {
public:
    // A load that has finished but whose requester has not been told. It carries the asset along
    // with the callback, so the result is there whenever the test lets it go.
    struct Completion {
        std::string name;
        Ref<Engine::Object> asset;
        Engine::Callback<void(Ref<Engine::Object> asset)> callback;
    };
    // Kept in the order the loads finished, which Complete preserves for completions of the same
    // name.
    std::vector<Completion> held;
    // Registrations minus removals for each renderer. The pointer is just a key and keeps nothing
    // alive; an entry stays at 0 after its last removal, so it can still be checked once the story
    // is gone.
    std::map<Engine::Renderer*, int> casts;

    // The real load still runs; only the last step, telling the requester, is put off until
    // Complete.
    void LoadAsset(const std::string& assetName, Engine::Callback<void(Ref<Engine::Object> asset)> callback) override {
        // A load can outlast this object. The weak reference makes a late completion do nothing
        // then, and the pending load does not keep the interface alive.
        const Engine::WeakRef<HeldLoads> self(this);
        XSInterfaceImpl::LoadAsset(assetName, [self, assetName, callback](Ref<Engine::Object> asset) {
            if (const Ref<HeldLoads> loads = self.Lock()) loads->held.push_back({assetName, asset, callback});
        });
    }
    // Counts the call and then forwards it, so the real shadow handling still takes place. A
    // renderer handed over twice would show as 2.
    void AddCastShadow(const Ref<Engine::Renderer>& renderer, bool isUI) override {
        ++casts[renderer.get()];
        XSInterfaceImpl::AddCastShadow(renderer, isUI);
    }
    void RemoveCastShadow(const Ref<Engine::Renderer>& renderer, bool isUI) override {
        --casts[renderer.get()];
        XSInterfaceImpl::RemoveCastShadow(renderer, isUI);
    }
};

// Runs the story helpers and adds two of its own, a sum of asset references and a maker of empty
// avatars.
class TemplateAvatar : public Testing::StoryFixture {
protected:
    TemplateAvatar() : WithStory(Testing::StoryContent()) {
        RunLua(Testing::kStoryHelpers);
        // references() adds up the counts of all cached assets, so it is meaningful as a
        // difference: take it before the work and compare after the objects are destroyed.
        RunLua(R"(
            function references()
                local total = 0
                for _, info in pairs(Host.AssetManagement.AssetCache.AllRawObjectMap) do total = total + info.m_ReferenceCount end
                return total
            end
            function avatarObject()
                local object = Engine.SceneObject("Avatar")
                return object, object:AddComponent(Host.XStoryAvatar)
            end
        )");
    }

    // Call this before the loads that are to be held, since requests made through the earlier
    // interface are not caught. The returned reference lets the test release completions and read
    // the counts.
    Ref<HeldLoads> HoldLoads() {
        const Ref<HeldLoads> loads = New<HeldLoads>();
        XSInterface::gameInterface = loads;
        return loads;
    }
    /// Waits for the loads in flight, then lets the completions of that name go, oldest first.
    void Complete(HeldLoads& loads, const std::string& name, size_t inFlight) {
        // The number covers held loads of all names, not just this one, and 0 means no waiting. A
        // failed wait leaves this method before a callback runs, but the calling test goes on.
        ASSERT_TRUE(StepUntil([&] { return loads.held.size() >= inFlight; }));
        std::vector<HeldLoads::Completion> now;
        // Matches are taken out before the first callback is called, so a callback that leads to
        // changes in the held list can't disturb the walk over it.
        std::erase_if(loads.held, [&](HeldLoads::Completion& completion) {
            if (completion.name != name) return false;
            now.push_back(completion);
            return true;
        });
        for (HeldLoads::Completion& completion : now) completion.callback(completion.asset);
    }
};

// Adds the weapon before the body it belongs to. Until part type 1 has a skeleton, the weapon
// waits under the avatar's object; the later AddPart for the body has to pick it up and move it to
// the named bone.
TEST_F(TemplateAvatar, AnAttachedWeaponMovesOntoItsBoneWhenTheBodySkeletonArrivesAndTheSkinBindsByName) {
    // The raw string needs its own delimiter because the Lua text contains a closing bracket
    // followed by a quote, in the cache key. One frame passes after ClearSkeleton so that a
    // pending destruction would have happened before the weapon is checked. Adding the second
    // skeleton fills the same body part again, which is why the old body variable can be used for
    // the last check.
    PlayLua(R"lua(
        local sword, hero, skin = load("sword_tpose.prefab"), load("hero_tpose.prefab"), load("story_skin.prefab")
        local glow = load("story_glow_BoneEffs.prefab")
        local object, avatar = avatarObject()
        local weapon = avatar:AddPart(3, sword:Instantiate(), nil, 1, "Bip001 R Hand")
        assert(weapon.transformSkeleton.parent == object.transform)
        local body = avatar:AddPart(1, hero:Instantiate(), skin:Instantiate(), -1, "")
        assert(weapon.transformSkeleton.parent == body:GetBone("Bip001 R Hand"))
        assert(avatar:GetPart(1) == body and avatar:GetPart(7) == nil and weapon.attachTargetPart == body)

        local renderer = body.skinnedMeshRenderer
        assert(body.meshSceneObject.activeInHierarchy and body.meshSceneObject.transform.parent == object.transform)
        assert(#renderer.bones == 3 and renderer.rootBone == body:GetBone("Bip001"))
        assert(renderer.bones[1] == body:GetBone("Bip001 Spine") and renderer.bones[3] == body:GetBone("Bip001 R Thigh"))
        assert(body.skeletonCache:ContainsKey("hero_tpose(.prefab)"), "keys keep the copy's name")

        body:LoadBoneEffect(glow:Instantiate())
        local head = body:GetBone("Bip001 Head"):Find("Bip001 Head_boneeff")
        assert(head and head.localPosition.y > 0.09)
        assert(body.transformSkeleton:Find("Wing_boneeff"), "a child without its bone goes under the skeleton")

        -- The body's skeleton goes: the weapon comes back under the avatar first, and is not destroyed with it.
        body:ClearSkeleton()
        frames(1)
        assert(Host.IsAlive(weapon.transformSkeleton) and weapon.transformSkeleton.parent == object.transform)
        avatar:AddPart(1, load("rival_tpose.prefab"):Instantiate(), nil, -1, "")
        assert(weapon.transformSkeleton.parent == body:GetBone("Bip001 R Hand"))
    )lua");
}

// Five loads are started: two by AddPart and one by each of the three name changes. The variables
// are globals because the later scripts of this test read them.
TEST_F(TemplateAvatar, ALateLoadOfAnOldNameChangesNothingAndAMeshSwitchShowsOnlyTheNewMesh) {
    const Ref<HeldLoads> loads = HoldLoads();
    RunLua(R"lua(
        before = references()
        object, avatar = avatarObject()
        body = avatar:AddPart(1, "rival_tpose.prefab", "story_skin.prefab", -1, "")
        body.skeletonAsset = "hero_tpose.prefab"
        body.skeletonAsset = "rival_tpose.prefab"
        body.skeletonAsset = "hero_tpose.prefab"
    )lua");
    // Both loads of "rival" come back after "hero" was asked for last.
    Complete(*loads, "hero_tpose.prefab", 5);
    // These two results are no longer wanted. They must not replace the skeleton or enter its
    // cache, and their references still have to be given back.
    Complete(*loads, "rival_tpose.prefab", 0);
    // The skin comes last, so it has to bind to the skeleton that is already in place.
    Complete(*loads, "story_skin.prefab", 0);
    // A cache count of 1 covers two cases: the late skeletons were not kept, and the name asked
    // for twice has one entry. The new mesh name then starts one more load.
    PlayLua(R"lua(
        assert(body.skeletonSceneObject.name == "hero_tpose(Clone)", body.skeletonSceneObject.name)
        assert(body.skeletonCache.Count == 1 and body.skeletonCache:ContainsKey("hero_tpose.prefab"))
        assert(#body.skinnedMeshRenderer.bones == 3 and body.skinnedMeshRenderer.bones[1] == body:GetBone("Bip001 Spine"))
        local red = body.meshSceneObject
        body.meshAsset = "story_skin_blue.prefab"
    )lua");
    Complete(*loads, "story_skin_blue.prefab", 1);
    // A replaced mesh stays in the cache but is hidden, hence a count of 2 with one shown. Two
    // frames after the object is destroyed, the reference total must equal the one taken at the
    // start, with the late and the cached loads included.
    PlayLua(R"lua(
        assert(body.meshSceneObject.name == "story_skin_blue(Clone)")
        assert(body.meshCache.Count == 2 and shown(object, "story_skin(Clone)") == 0)
        assert(shown(object, "story_skin_blue(Clone)") == 1)
        local renderer = body.skinnedMeshRenderer
        assert(renderer.sharedMesh.name:find("body_blue", 1, true))
        assert(#renderer.bones == 3 and renderer.bones[1] == body:GetBone("Bip001 Spine"))
        -- Back to the first one: taken from the cache, with no load.
        body.meshAsset = "story_skin.prefab"
        assert(body.meshSceneObject.name == "story_skin(Clone)" and shown(object, "story_skin_blue(Clone)") == 0)
        object:Destroy()
        frames(2)
        assert(references() == before, references() .. " against " .. before)
    )lua");
    // A reload of the first skin would have been caught by the held list, so an empty list
    // confirms that it came from the cache.
    EXPECT_TRUE(loads->held.empty());
}

// The object is inactive while the creator gets its records, and activating it builds the avatar
// from them. The reference total is taken after the two templates are loaded, so the story must
// leave exactly those references behind.
TEST_F(TemplateAvatar, ShadowsAreHandedOverOncePerRendererAndTheCreatorGivesBackOnlyThePlayersTemplates) {
    const Ref<HeldLoads> loads = HoldLoads();
    PlayLua(R"lua(
        local hero, skin = load("hero_tpose.prefab"), load("story_skin.prefab")
        before = references()
        local object = Engine.SceneObject("Story")
        object:SetActive(false)
        local creator = object:AddComponent(Host.XSCreateStoryAvatar)
        local record = Host.XSCreateStoryAvatar.AvatarPartInfo()
        record.ptype, record.attType, record.sklTemplate, record.meshTemplate = 1, -1, hero, skin
        record.isCopyMain = true
        creator.avatarParts = {record}
        creator.isShadows = true
        object:SetActive(true)
        avatar = creator.Avatar
        assert(avatar.isCastShadow and avatar:GetPart(1).meshSceneObject.activeInHierarchy)
        avatar.isCastShadow = true
        renderer = avatar:GetPart(1).skinnedMeshRenderer
        story = object
    )lua");
    // The script set isCastShadow to true a second time, and the count of 1 shows that the repeat
    // registered nothing. The map is copied to hold this moment, as destroying the story changes
    // the live counts.
    std::map<Engine::Renderer*, int> casts = loads->casts;
    EXPECT_EQ(casts.size(), 1u);
    EXPECT_EQ(casts.begin()->second, 1);
    PlayLua(R"lua(
        story:Destroy()
        frames(2)
        -- No player was there, so the record kept the story's own templates, which are not ours to give back.
        assert(references() == before, references() .. " against " .. before)
    )lua");
    // Destroying the story must undo the one registration: 1 - 1 = 0.
    EXPECT_EQ(loads->casts.begin()->second, 0);
}

// This avatar is created directly and not as a component. Its weapon keeps no parent and follows
// the hand through a constraint with a single source, so moving the weapon under the bone here
// would break the nil parent check.
TEST_F(TemplateAvatar, ThePlainObjectTwinFollowsBonesByConstraintAndHidesAReplacedMesh) {
    // The second AddPart for type 1 passes nil for the skeleton, which keeps the present one and
    // changes just the mesh. The new skin must then bind to the old bones and the red one be
    // switched off. Frames pass before positions are compared so that the constraint can act.
    PlayLua(R"lua(
        local hero, sword = load("hero_tpose.prefab"):Instantiate(), load("sword_tpose.prefab"):Instantiate()
        local red, blue = load("story_skin.prefab"):Instantiate(), load("story_skin_blue.prefab"):Instantiate()
        local avatar = Host.XStoryAvatarPlayable()
        avatar.parent = Engine.SceneObject("Stage")
        local weapon = avatar:AddPart(3, sword, nil, 1, "Bip001 R Hand")
        local body = avatar:AddPart(1, hero, red, -1, "")
        assert(body.headBone == body:GetBone("Bip001 Head") and body.headBone)
        local constraint = sword:GetComponent(Engine.ParentConstraint)
        assert(constraint.isActive and constraint.sourceCount == 1)
        assert(constraint:GetSource(0).transform == body:GetBone("Bip001 R Hand") and sword.transform.parent == nil)
        assert(#body.skinnedMeshRenderer.bones == 3 and red.activeSelf)
        avatar:AddPart(1, nil, blue, -1, "")
        assert(not red.activeSelf and blue.activeSelf and body.skinnedMeshRenderer.sharedMesh.name:find("body_blue", 1, true))
        assert(body.skinnedMeshRenderer.bones[1] == body:GetBone("Bip001 Spine"))
        frames(2)
        near(sword.transform.position.x, body:GetBone("Bip001 R Hand").position.x)
    )lua");
}

} // namespace
