#pragma once

#include "tests/support/PackedContent.h"

namespace Testing {

/// The sources of a small world character, for WithAssets::UseAssets, with `more` added. It needs a running engine.
///
/// - Bodies "hero_tpose.prefab" and "rival_tpose.prefab": 1.8 high, facing +z, drawn only through skins. Their bones
/// are
///   "Bip001", "Bip001 Spine", "Bip001 Neck", "Bip001 Head", "Bip001 L Hand", "Bip001 R Hand", "Bip001 L Thigh",
///   "Bip001 R Thigh", "talk_ui" and "fabao".
/// - Skins: "body_red.prefab" (with "body_red_low.prefab"), "body_blue.prefab", "body_fur.prefab", "hair.prefab",
///   "face.prefab" and "hands.prefab". Each one's mesh and material bear its name.
/// - "sword_tpose.prefab"; "wings_tpose.prefab" (with a low variant); "horse_tpose.prefab", whose bones "seat" and
///   "zuoqidian1" are 1.1 above the ground.
/// - "hero_oc.overrideController" and "hero_oc_fight.overrideController", with the clips "stand", "run" and "attack",
///   each one second long, in states of the same names: `move` other than 0 runs, `stateInt` 1 attacks, `standTrigger`
///   stands. The fight controller's companion replaces "attack" by "attack_ex".
/// - "hero_tpose_BoneEffs.prefab": on the right hand the objects "Low", "Mid", "High" and "Stage", by quality.
PackedContent::Sources TestCharacter(PackedContent::Sources more = {});

} // namespace Testing
