#pragma once
// The authored motion of the roles: the humanoid skeleton, its clips and its state machine.
// Bones: hips, spine, chest, neck, head, left/right Shoulder, UpperArm, LowerArm, Hand,
// "racket" (the grip on the right hand), left/right UpperLeg, LowerLeg, Foot.
// Every number a designer would retune (poses, timings, hit frames, fades) is in
// art/humanoid_clips.cpp.
//
// States: "Idle" (blend by "IdleState": 0 relaxed, 1 ready, 2 tired), "Move" (blend by
// "Horizontal": -1 back, 1 forward), "PowerOutMove" (the tired walk, "Horizontal" beyond +-1.5),
// the strokes "up" (overhead), "down" (underhand), "jump" (jump smash), "serve", and "win",
// "lose", "change". Parameters: floats "Horizontal" and "IdleState", triggers "up", "down",
// "Jump", "Change", booleans "Win" and "Lose". The strokes call "NormalHitEvent" at their hit
// frame; the jump smash also calls "SuperHitPauseEvent" and "SkillBallAnimEvent".
#include <memory>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/skeleton.h"

namespace GameArt {

struct HumanoidClips {
  std::shared_ptr<const eng::AnimationClip> idleRelaxed, idle, idleTired;
  std::shared_ptr<const eng::AnimationClip> moveForward, moveBack, powerOutMove;
  std::shared_ptr<const eng::AnimationClip> up, down, jump, serve;
  std::shared_ptr<const eng::AnimationClip> win, lose, change;
};

// Shared by every role; a role of another build scales its object instead.
std::shared_ptr<const eng::Skeleton> humanoidSkeleton();
// Built once on first use.
const HumanoidClips& humanoidClips();
std::shared_ptr<const eng::AnimatorController> humanoidController();

}  // namespace GameArt
