/*
 * Builds what the roles need to move: a skeleton, the clips authored for it, and the state machine
 * that chooses and blends them. The three public functions each hold one shared object made on
 * first use, and they lean on each other: the controller asks for the clips, and the clips ask for
 * the skeleton. The stance tables and hit times at the top feed `author`, which keys the clips;
 * the fades and thresholds feed `wire`, which connects them through parameters. Bone, state and
 * parameter names are plain strings that must match between these steps.
 */
#include "art/humanoid_clips.h"

#include <string>

#include "engine/anim/clip_builder.h"

// The roles' motion, authored by hand. Rotations are Euler degrees (x, y, z) from the bind pose,
// where the role stands straight facing +z with its arms hanging; positions ("move") are metres
// from the bind position.
//   arms and legs: x < 0 swings the limb forward and up (-90 points it ahead, -180 overhead);
//                  z > 0 lifts the right limb out to the side, z < 0 the left one;
//   lower arm: x < 0 bends the elbow; lower leg: x > 0 bends the knee;
//   spine, chest, head: x > 0 leans or looks down, y > 0 turns the chest toward the right side.
// The racket hangs from the right hand along the hand's -y, so with the elbow bent and the wrist
// back it points up in front of the face.

namespace GameArt {
namespace {
using eng::AnimatorCondition;
using eng::AnimatorController;
using eng::ClipBuilder;
using eng::PoseKeys;
using eng::Skeleton;

// ---- timing: clip lengths and hit frames, seconds at speed 1 (the match runs at time scale 1.2)
constexpr float kUpLength = 0.6f, kUpHit = 0.22f;
// The hit has to stay between the literal key times around it in `author`, 0.1 and 0.32 here, or
// the strike pose changes places with its neighbours.
constexpr float kDownLength = 0.55f, kDownHit = 0.2f;
// Contact at 0.42 raises the hit and pause events; the skill event follows 0.02 seconds later.
// Both lie between the keys at 0.3 and 0.55, around the top of the jump.
constexpr float kJumpLength = 0.9f, kJumpHit = 0.42f, kJumpSkill = 0.44f;
constexpr float kServeLength = 0.7f, kServeHit = 0.35f;

// ---- state machine: fades in seconds, exit times as a fraction of the clip
constexpr float kStrokeFadeIn = 0.05f;
// A stroke leaves for Idle at this part of its clip: down at 0.85 * 0.55 = 0.4675 seconds, long
// after its hit at 0.2. Lowering it below a hit's own fraction, 0.5 for serve, would start the
// fade before contact.
constexpr float kStrokeExit = 0.85f;
constexpr float kStrokeFadeOut = 0.1f;
constexpr float kMoveFade = 0.12f;
constexpr float kMoveThreshold = 0.1f;   // |Horizontal| above this walks
// Halfway between the full fresh walk at 1 and the tired walk at 2, so either value is well clear
// of it.
constexpr float kTiredThreshold = 1.5f;  // |Horizontal| above this is the tired walk (+-2)
constexpr float kCheerFade = 0.15f;

// The x rotations add up along a chain. Spine, chest, neck and head give 8 + 6 - 6 - 8 = 0, so the
// head looks level from a leaning body; upper leg, lower leg and foot give -22 + 36 - 14 = 0, so
// the soles stay flat. Change one bone and its partners need the opposite change. The hips are
// left out because they are shifted as well, with a `move` key of their own.
const PoseKeys kReady = {
    {"spine", {8, 0, 0}},
    {"chest", {6, 0, 0}},
    {"neck", {-6, 0, 0}},
    {"head", {-8, 0, 0}},
    {"leftUpperLeg", {-22, 0, -4}},
    {"leftLowerLeg", {36, 0, 0}},
    {"leftFoot", {-14, 0, 0}},
    {"rightUpperLeg", {-22, 0, 4}},
    {"rightLowerLeg", {36, 0, 0}},
    {"rightFoot", {-14, 0, 0}},
    {"rightUpperArm", {-60, 0, 20}},
    {"rightLowerArm", {-70, 0, 0}},
    {"rightHand", {-20, 0, 0}},
    {"leftUpperArm", {-45, 0, -20}},
    {"leftLowerArm", {-50, 0, 0}},
    {"leftHand", {0, 0, 0}},
};
// Agrees with the leg lengths in `humanoid`: 0.43 * cos 22 + 0.42 * cos 14 is about 0.806 against
// 0.85 for straight legs, a drop near 0.045. With other knee angles and the same offset the feet
// would float or sink.
const glm::vec3 kReadyHips{0, -0.045f, 0};  // the bent knees above lower the hips this much

// Names the same sixteen bones as kReady and kTired, so a blend between the standing clips finds a
// key for each of them on both sides. The hips go with it at 0, as the legs are all but straight.
const PoseKeys kRelaxed = {
    {"spine", {2, 0, 0}},     {"chest", {0, 0, 0}},           {"neck", {0, 0, 0}},
    {"head", {0, 0, 0}},      {"leftUpperLeg", {0, 0, -3}},   {"leftLowerLeg", {2, 0, 0}},
    {"leftFoot", {0, 0, 0}},  {"rightUpperLeg", {0, 0, 3}},   {"rightLowerLeg", {2, 0, 0}},
    {"rightFoot", {0, 0, 0}}, {"rightUpperArm", {-10, 0, 8}}, {"rightLowerArm", {-20, 0, 0}},
    {"rightHand", {0, 0, 0}}, {"leftUpperArm", {-5, 0, -8}},  {"leftLowerArm", {-15, 0, 0}},
    {"leftHand", {0, 0, 0}},
};

// The body leans more than in kReady, and neck and head take back only part of it: 22 + 12 - 10 -
// 12 = 12 degrees down. The feet are still flat at -28 + 45 - 17 = 0, and the deeper knees go with
// the -0.07 hips that IdleTired uses.
const PoseKeys kTired = {
    {"spine", {22, 0, 0}},      {"chest", {12, 0, 0}},           {"neck", {-10, 0, 0}},
    {"head", {-12, 0, 0}},      {"leftUpperLeg", {-28, 0, -4}},  {"leftLowerLeg", {45, 0, 0}},
    {"leftFoot", {-17, 0, 0}},  {"rightUpperLeg", {-28, 0, 4}},  {"rightLowerLeg", {45, 0, 0}},
    {"rightFoot", {-17, 0, 0}}, {"rightUpperArm", {-25, 0, 15}}, {"rightLowerArm", {-40, 0, 0}},
    {"rightHand", {-10, 0, 0}}, {"leftUpperArm", {-20, 0, -12}}, {"leftLowerArm", {-30, 0, 0}},
    {"leftHand", {0, 0, 0}},
};

// Every stroke starts and ends in the ready stance, so it blends in and out cleanly.
ClipBuilder stroke(const char* name, float length) {
  ClipBuilder b(name);
  // Both ends key all the bones of kReady and the hips, so what a stroke adds in between may name
  // just the bones that matter at that moment; serve's key at 0.25 sets only the upper arms. The
  // builder is returned unbuilt, for the caller to add keys and events.
  b.length(length).pose(0, kReady).move(0, "hips", kReadyHips).pose(length, kReady).move(length, "hips", kReadyHips);
  return b;
}

// Where a time is given a whole stance and then single bones, as at the start of MoveForward, the
// detail comes after the stance and must stay there. In the walks the second half swaps left and
// right: MoveForward's left and right upper legs stand at -40 and 15 at time 0 and at 15 and -40
// at 0.25. The clips are built against `s`, so they belong to that skeleton.
HumanoidClips author(const Skeleton& s) {
  HumanoidClips c;

  // Like the other looping clips this one has no key at its own length: the last ones stand at 1.0
  // of 2.0 seconds, and the rest of the time is left to the loop's return to the start.
  c.idleRelaxed = ClipBuilder("IdleRelaxed")
                      .length(2.0f)
                      .loop()
                      .pose(0, kRelaxed)
                      .move(0, "hips", {0, 0, 0})
                      .key(1.0f, "chest", {2, 0, 0})
                      .key(1.0f, "head", {0, 6, 0})
                      .move(1.0f, "hips", {0, -0.005f, 0})
                      .build(s);

  // Rested ready stance, breathing.
  c.idle = ClipBuilder("Idle")
               .length(1.2f)
               .loop()
               .pose(0, kReady)
               .move(0, "hips", kReadyHips)
               .key(0.6f, "chest", {9, 0, 0})
               .key(0.6f, "rightUpperArm", {-63, 0, 20})
               .move(0.6f, "hips", {0, -0.055f, 0})
               .build(s);

  // Out of stamina: bent over, panting fast.
  c.idleTired = ClipBuilder("IdleTired")
                    .length(0.8f)
                    .loop()
                    .pose(0, kTired)
                    .move(0, "hips", {0, -0.07f, 0})
                    .key(0.4f, "spine", {26, 0, 0})
                    .key(0.4f, "chest", {16, 0, 0})
                    .key(0.4f, "head", {-16, 0, 0})
                    .move(0.4f, "hips", {0, -0.085f, 0})
                    .build(s);

  // Quick steps toward the net, racket kept up.
  c.moveForward = ClipBuilder("MoveForward")
                      .length(0.5f)
                      .loop()
                      .pose(0, kReady)
                      .key(0, "spine", {14, 0, 0})
                      .pose(0, {{"leftUpperLeg", {-40, 0, -4}},
                                {"leftLowerLeg", {20, 0, 0}},
                                {"leftFoot", {-10, 0, 0}},
                                {"rightUpperLeg", {15, 0, 4}},
                                {"rightLowerLeg", {50, 0, 0}},
                                {"rightFoot", {10, 0, 0}},
                                {"leftUpperArm", {-20, 0, -20}}})
                      .move(0, "hips", {0, -0.06f, 0})
                      .pose(0.125f, {{"leftUpperLeg", {-10, 0, -4}},
                                     {"leftLowerLeg", {10, 0, 0}},
                                     {"rightUpperLeg", {-30, 0, 4}},
                                     {"rightLowerLeg", {80, 0, 0}}})
                      .move(0.125f, "hips", {0, -0.03f, 0})
                      .pose(0.25f, {{"leftUpperLeg", {15, 0, -4}},
                                    {"leftLowerLeg", {50, 0, 0}},
                                    {"leftFoot", {10, 0, 0}},
                                    {"rightUpperLeg", {-40, 0, 4}},
                                    {"rightLowerLeg", {20, 0, 0}},
                                    {"rightFoot", {-10, 0, 0}},
                                    {"leftUpperArm", {-60, 0, -20}}})
                      .move(0.25f, "hips", {0, -0.06f, 0})
                      .pose(0.375f, {{"leftUpperLeg", {-30, 0, -4}},
                                     {"leftLowerLeg", {80, 0, 0}},
                                     {"rightUpperLeg", {-10, 0, 4}},
                                     {"rightLowerLeg", {10, 0, 0}}})
                      .move(0.375f, "hips", {0, -0.03f, 0})
                      .build(s);

  // Backpedalling to the baseline, upright, watching the shuttlecock.
  c.moveBack = ClipBuilder("MoveBack")
                   .length(0.55f)
                   .loop()
                   .pose(0, kReady)
                   .key(0, "spine", {0, 0, 0})
                   .key(0, "head", {-14, 0, 0})
                   .pose(0, {{"leftUpperLeg", {10, 0, -4}},
                             {"leftLowerLeg", {40, 0, 0}},
                             {"rightUpperLeg", {-25, 0, 4}},
                             {"rightLowerLeg", {20, 0, 0}}})
                   .move(0, "hips", {0, -0.05f, 0})
                   .pose(0.1375f, {{"leftUpperLeg", {-15, 0, -4}},
                                   {"leftLowerLeg", {70, 0, 0}},
                                   {"rightUpperLeg", {-5, 0, 4}},
                                   {"rightLowerLeg", {15, 0, 0}}})
                   .move(0.1375f, "hips", {0, -0.03f, 0})
                   .pose(0.275f, {{"leftUpperLeg", {-25, 0, -4}},
                                  {"leftLowerLeg", {20, 0, 0}},
                                  {"rightUpperLeg", {10, 0, 4}},
                                  {"rightLowerLeg", {40, 0, 0}}})
                   .move(0.275f, "hips", {0, -0.05f, 0})
                   .pose(0.4125f, {{"leftUpperLeg", {-5, 0, -4}},
                                   {"leftLowerLeg", {15, 0, 0}},
                                   {"rightUpperLeg", {-15, 0, 4}},
                                   {"rightLowerLeg", {70, 0, 0}}})
                   .move(0.4125f, "hips", {0, -0.03f, 0})
                   .build(s);

  // The tired walk: dragging steps, arms hanging.
  c.powerOutMove = ClipBuilder("PowerOutMove")
                       .length(0.9f)
                       .loop()
                       .pose(0, kTired)
                       .key(0, "spine", {28, 0, 0})
                       .key(0, "rightUpperArm", {-15, 0, 10})
                       .key(0, "rightLowerArm", {-20, 0, 0})
                       .key(0, "leftUpperArm", {-5, 0, -8})
                       .key(0, "leftLowerArm", {-10, 0, 0})
                       .pose(0, {{"leftUpperLeg", {-15, 0, -4}},
                                 {"leftLowerLeg", {25, 0, 0}},
                                 {"rightUpperLeg", {5, 0, 4}},
                                 {"rightLowerLeg", {30, 0, 0}}})
                       .move(0, "hips", {0, -0.08f, 0})
                       .pose(0.45f, {{"leftUpperLeg", {5, 0, -4}},
                                     {"leftLowerLeg", {30, 0, 0}},
                                     {"rightUpperLeg", {-15, 0, 4}},
                                     {"rightLowerLeg", {25, 0, 0}}})
                       .move(0.45f, "hips", {0, -0.08f, 0})
                       .move(0.225f, "hips", {0, -0.06f, 0})
                       .move(0.675f, "hips", {0, -0.06f, 0})
                       .build(s);

  // Overhead clear: turn side-on with the racket dropped behind the back, reach up, strike at
  // full stretch above the head, follow through across the body.
  c.up = stroke("up", kUpLength)
             .pose(0.12f, {{"chest", {-8, 40, 0}},
                           {"spine", {-4, 10, 0}},
                           {"head", {-25, 0, 0}},
                           {"rightUpperArm", {-150, 0, 40}},
                           {"rightLowerArm", {-120, 0, 0}},
                           {"rightHand", {-30, 0, 0}},
                           {"leftUpperArm", {-150, 0, -10}},
                           {"leftLowerArm", {-10, 0, 0}},
                           {"rightUpperLeg", {5, 0, 6}},
                           {"leftUpperLeg", {-30, 0, -4}}})
             .move(0.12f, "hips", {0, -0.04f, 0})
             .pose(kUpHit, {{"chest", {4, -10, 0}},
                            {"spine", {6, 0, 0}},
                            {"head", {-20, 0, 0}},
                            {"rightUpperArm", {-175, 0, 10}},
                            {"rightLowerArm", {-5, 0, 0}},
                            {"rightHand", {-5, 0, 0}},
                            {"leftUpperArm", {-60, 0, -20}},
                            {"leftLowerArm", {-40, 0, 0}}})
             .move(kUpHit, "hips", {0, -0.01f, 0})
             .pose(0.34f, {{"chest", {18, -30, 0}},
                           {"spine", {12, 0, 0}},
                           {"head", {-5, 0, 0}},
                           {"rightUpperArm", {-50, 0, -30}},
                           {"rightLowerArm", {-30, 0, 0}},
                           {"rightHand", {-10, 0, 0}},
                           {"leftUpperArm", {-20, 0, -20}},
                           {"leftLowerArm", {-60, 0, 0}},
                           {"rightUpperLeg", {-25, 0, 4}},
                           {"leftUpperLeg", {-5, 0, -4}}})
             .move(0.34f, "hips", {0, -0.05f, 0})
             .event(kUpHit, "NormalHitEvent")
             .build(s);

  // Underhand lift: lunge on the right leg, racket back low, sweep up through the shuttlecock.
  const PoseKeys lunge = {{"rightUpperLeg", {-55, 0, 6}}, {"rightLowerLeg", {70, 0, 0}}, {"rightFoot", {-15, 0, 0}},
                          {"leftUpperLeg", {20, 0, -4}},  {"leftLowerLeg", {40, 0, 0}},  {"leftFoot", {10, 0, 0}}};
  // Both the wind-up at 0.1 and the hit key the same lunge, which holds the legs still while the
  // arm swings from 30 to -70 degrees, and on to -140 afterwards. The front foot is flat, -55 + 70
  // - 15 = 0, and the hips stay at -0.18 for both keys. After that the closing stance from
  // `stroke` brings the legs back.
  c.down = stroke("down", kDownLength)
               .pose(0.1f, lunge)
               .pose(0.1f, {{"spine", {22, 0, 0}},
                            {"chest", {10, -15, 0}},
                            {"head", {5, 0, 0}},
                            {"rightUpperArm", {30, 0, 25}},
                            {"rightLowerArm", {-30, 0, 0}},
                            {"rightHand", {10, 0, 0}},
                            {"leftUpperArm", {20, 0, -35}},
                            {"leftLowerArm", {-20, 0, 0}}})
               .move(0.1f, "hips", {0, -0.18f, 0})
               .pose(kDownHit, lunge)
               .pose(kDownHit, {{"spine", {20, 0, 0}},
                                {"chest", {12, 5, 0}},
                                {"rightUpperArm", {-70, 0, 20}},
                                {"rightLowerArm", {-10, 0, 0}},
                                {"rightHand", {-10, 0, 0}}})
               .move(kDownHit, "hips", {0, -0.18f, 0})
               .pose(0.32f, {{"chest", {5, 15, 0}},
                             {"rightUpperArm", {-140, 0, 10}},
                             {"rightLowerArm", {-50, 0, 0}},
                             {"rightHand", {-20, 0, 0}}})
               .move(0.32f, "hips", {0, -0.12f, 0})
               .event(kDownHit, "NormalHitEvent")
               .build(s);

  // Jump smash: crouch, spring, arch back with the racket behind, strike at the top, land.
  c.jump = stroke("jump", kJumpLength)
               .pose(0.12f, {{"leftUpperLeg", {-45, 0, -4}},
                             {"leftLowerLeg", {80, 0, 0}},
                             {"leftFoot", {-35, 0, 0}},
                             {"rightUpperLeg", {-45, 0, 4}},
                             {"rightLowerLeg", {80, 0, 0}},
                             {"rightFoot", {-35, 0, 0}},
                             {"spine", {25, 0, 0}},
                             {"rightUpperArm", {-90, 0, 40}},
                             {"rightLowerArm", {-90, 0, 0}},
                             {"leftUpperArm", {-80, 0, -20}}})
               .move(0.12f, "hips", {0, -0.16f, 0})
               .pose(0.3f, {{"rightUpperLeg", {-30, 0, 6}},
                            {"rightLowerLeg", {70, 0, 0}},
                            {"leftUpperLeg", {-10, 0, -4}},
                            {"leftLowerLeg", {50, 0, 0}},
                            {"leftFoot", {20, 0, 0}},
                            {"rightFoot", {20, 0, 0}},
                            {"spine", {-10, 0, 0}},
                            {"chest", {-12, 45, 0}},
                            {"head", {-30, 0, 0}},
                            {"rightUpperArm", {-160, 0, 45}},
                            {"rightLowerArm", {-130, 0, 0}},
                            {"rightHand", {-30, 0, 0}},
                            {"leftUpperArm", {-160, 0, -10}},
                            {"leftLowerArm", {-10, 0, 0}}})
               .move(0.3f, "hips", {0, 0.45f, 0})
               .pose(kJumpHit, {{"chest", {8, -15, 0}},
                                {"spine", {8, 0, 0}},
                                {"head", {-15, 0, 0}},
                                {"rightUpperArm", {-170, 0, 5}},
                                {"rightLowerArm", {-10, 0, 0}},
                                {"rightHand", {20, 0, 0}},
                                {"leftUpperArm", {-50, 0, -25}},
                                {"leftLowerArm", {-50, 0, 0}}})
               .move(kJumpHit, "hips", {0, 0.55f, 0})
               .pose(0.55f, {{"chest", {30, -35, 0}},
                             {"spine", {20, 0, 0}},
                             {"rightUpperArm", {-40, 0, -35}},
                             {"rightLowerArm", {-30, 0, 0}},
                             {"rightHand", {0, 0, 0}},
                             {"leftUpperLeg", {-25, 0, -4}},
                             {"leftLowerLeg", {30, 0, 0}},
                             {"rightUpperLeg", {-25, 0, 4}},
                             {"rightLowerLeg", {30, 0, 0}},
                             {"leftFoot", {0, 0, 0}},
                             {"rightFoot", {0, 0, 0}}})
               .move(0.55f, "hips", {0, 0.35f, 0})
               .pose(0.7f, {{"leftUpperLeg", {-40, 0, -4}},
                            {"leftLowerLeg", {75, 0, 0}},
                            {"leftFoot", {-30, 0, 0}},
                            {"rightUpperLeg", {-40, 0, 4}},
                            {"rightLowerLeg", {75, 0, 0}},
                            {"rightFoot", {-30, 0, 0}},
                            {"spine", {25, 0, 0}}})
               .move(0.7f, "hips", {0, -0.14f, 0})
               .event(kJumpHit, "NormalHitEvent")
               .event(kJumpHit, "SuperHitPauseEvent")
               .event(kJumpSkill, "SkillBallAnimEvent")
               .build(s);

  // Low serve: side-on, shuttlecock held out in the left hand, racket back; let go and sweep.
  c.serve = stroke("serve", kServeLength)
                .pose(0.08f, {{"leftUpperLeg", {-20, 0, -4}},
                              {"leftLowerLeg", {15, 0, 0}},
                              {"rightUpperLeg", {10, 0, 4}},
                              {"rightLowerLeg", {20, 0, 0}},
                              {"spine", {10, 0, 0}},
                              {"chest", {6, 10, 0}},
                              {"leftUpperArm", {-75, 0, -5}},
                              {"leftLowerArm", {-20, 0, 0}},
                              {"rightUpperArm", {35, 0, 30}},
                              {"rightLowerArm", {-40, 0, 0}},
                              {"rightHand", {20, 0, 0}}})
                .move(0.08f, "hips", {0, -0.03f, 0})
                .pose(0.25f, {{"leftUpperArm", {-50, 0, -10}}, {"rightUpperArm", {10, 0, 25}}})
                .pose(kServeHit, {{"chest", {8, 0, 0}},
                                  {"leftUpperArm", {-30, 0, -25}},
                                  {"rightUpperArm", {-55, 0, 15}},
                                  {"rightLowerArm", {-15, 0, 0}},
                                  {"rightHand", {-10, 0, 0}}})
                .pose(0.5f, {{"chest", {5, -15, 0}}, {"rightUpperArm", {-120, 0, -10}}, {"rightLowerArm", {-45, 0, 0}}})
                .event(kServeHit, "NormalHitEvent")
                .build(s);

  // Victory: two hops with both fists up, ends with the arms raised.
  const PoseKeys armsUp = {{"rightUpperArm", {-165, 0, 30}},
                           {"rightLowerArm", {-20, 0, 0}},
                           {"rightHand", {0, 0, 0}},
                           {"leftUpperArm", {-165, 0, -30}},
                           {"leftLowerArm", {-20, 0, 0}}};
  const PoseKeys straightLegs = {{"leftUpperLeg", {0, 0, -3}}, {"leftLowerLeg", {5, 0, 0}},  {"leftFoot", {0, 0, 0}},
                                 {"rightUpperLeg", {0, 0, 3}}, {"rightLowerLeg", {5, 0, 0}}, {"rightFoot", {0, 0, 0}}};
  // The hips rise to 0.08 and 0.06 and dip to -0.04 after each hop. At 0.4 and 0.8 some bones are
  // keyed up to three times, first the stance, then the raised arms, then elbows at -80, so the
  // order runs from the whole body to the detail. Without loop() the clip ends on the raised arms.
  c.win = ClipBuilder("win")
              .length(1.2f)
              .pose(0, kReady)
              .move(0, "hips", kReadyHips)
              .pose(0.2f, armsUp)
              .pose(0.2f, straightLegs)
              .pose(0.2f, {{"spine", {-8, 0, 0}}, {"head", {-15, 0, 0}}})
              .move(0.2f, "hips", {0, 0.08f, 0})
              .pose(0.4f, kReady)
              .pose(0.4f, armsUp)
              .key(0.4f, "rightLowerArm", {-80, 0, 0})
              .key(0.4f, "leftLowerArm", {-80, 0, 0})
              .move(0.4f, "hips", {0, -0.04f, 0})
              .pose(0.6f, armsUp)
              .pose(0.6f, straightLegs)
              .pose(0.6f, {{"spine", {-8, 0, 0}}, {"head", {-15, 0, 0}}})
              .move(0.6f, "hips", {0, 0.06f, 0})
              .pose(0.8f, kReady)
              .pose(0.8f, armsUp)
              .key(0.8f, "rightLowerArm", {-80, 0, 0})
              .key(0.8f, "leftLowerArm", {-80, 0, 0})
              .move(0.8f, "hips", {0, -0.04f, 0})
              .pose(1.2f, armsUp)
              .pose(1.2f, straightLegs)
              .pose(1.2f, {{"spine", {-4, 0, 0}}, {"head", {-10, 0, 0}}})
              .move(1.2f, "hips", {0, 0, 0})
              .build(s);

  // Defeat: slump, head down, a slow shake of the head; holds the last frame.
  c.lose = ClipBuilder("lose")
               .length(1.5f)
               .pose(0, kReady)
               .move(0, "hips", kReadyHips)
               .pose(0.5f, kRelaxed)
               .pose(0.5f, {{"spine", {28, 0, 0}},
                            {"chest", {12, 0, 0}},
                            {"neck", {20, 0, 0}},
                            {"head", {25, 0, 0}},
                            {"rightUpperArm", {-5, 0, 5}},
                            {"rightLowerArm", {-5, 0, 0}},
                            {"leftUpperArm", {-3, 0, -5}},
                            {"leftLowerArm", {-5, 0, 0}}})
               .move(0.5f, "hips", {0, -0.02f, 0})
               .key(1.0f, "head", {28, -15, 0})
               .key(1.25f, "head", {28, 15, 0})
               .key(1.5f, "head", {28, 0, 0})
               .build(s);

  // New outfit in the shop: a full turn on the spot and the racket raised.
  c.change = ClipBuilder("change")
                 .length(1.0f)
                 .pose(0, kRelaxed)
                 .move(0, "hips", {0, 0, 0})
                 .key(0, "hips", {0, 0, 0})
                 .key(0.25f, "hips", {0, 120, 0})
                 .key(0.5f, "hips", {0, 240, 0})
                 .key(0.7f, "hips", {0, 360, 0})
                 .pose(0.7f, {{"rightUpperArm", {-170, 0, 20}}, {"rightLowerArm", {-10, 0, 0}}})
                 .move(0.8f, "hips", {0, 0.05f, 0})
                 .pose(1.0f, kRelaxed)
                 .move(1.0f, "hips", {0, 0, 0})
                 .build(s);
  return c;
}

// Transitions refer to states by the same spelling they were added with, so a renamed state has to
// be changed there too. Several `when` calls on one transition must all hold; an either-or needs a
// second transition.
std::shared_ptr<AnimatorController> wire(const HumanoidClips& c) {
  using Cond = AnimatorCondition;
  auto ctl = std::make_shared<AnimatorController>();
  // Carries direction and tiredness in one number: the sign gives back or forward, and a size near
  // 2 means the tired walk.
  ctl->addFloat("Horizontal");
  ctl->addFloat("IdleState");
  // The triggers are `Jump` and `Change` while the states are `jump` and `change`; code that sets
  // them needs the capital letter.
  for (const char* t : {"up", "down", "Jump", "Change"}) ctl->addTrigger(t);
  // Bools instead of triggers, since the way back to Idle waits for them to become false again.
  ctl->addBool("Win");
  ctl->addBool("Lose");

  // The numbers are the IdleState values at which a clip plays alone: 0 relaxed, 1 ready, 2 tired.
  // A value between two of them mixes the neighbours.
  ctl->addState("Idle").blend("IdleState", {{c.idleRelaxed, 0}, {c.idle, 1}, {c.idleTired, 2}});
  // Backward at -1 and forward at 1. A change of direction only shifts this blend, without leaving
  // the state.
  ctl->addState("Move").blend("Horizontal", {{c.moveBack, -1}, {c.moveForward, 1}});
  ctl->addState("PowerOutMove").play(c.powerOutMove);
  ctl->addState("up").play(c.up);
  ctl->addState("down").play(c.down);
  ctl->addState("jump").play(c.jump);
  // No transition below leads into this state, only one out of it, so no parameter starts the
  // serve; it has to be entered by name.
  ctl->addState("serve").play(c.serve);
  ctl->addState("win").play(c.win);
  ctl->addState("lose").play(c.lose);
  // The clip turns the hips in steps of 120 degrees up to 360, because 0 and 360 are the same
  // rotation and two keys alone would show no turn.
  ctl->addState("change").play(c.change);

  // Result poses interrupt anything.
  ctl->addAnyStateTransition("win").when(Cond::isTrue("Win")).fade(kCheerFade);
  ctl->addAnyStateTransition("lose").when(Cond::isTrue("Lose")).fade(kCheerFade);
  // Waits for the whole clip, 1.2 seconds, so clearing Win early does not cut the cheer short.
  ctl->addTransition("win", "Idle").when(Cond::isFalse("Win")).exitAt(1.0f).fade(kCheerFade);
  // No exit time here: the slumped last frame stays until Lose is cleared, and the fade to Idle
  // follows at once.
  ctl->addTransition("lose", "Idle").when(Cond::isFalse("Lose")).fade(kCheerFade);

  // Strokes start from standing or walking.
  for (const char* from : {"Idle", "Move", "PowerOutMove"}) {
    // The fade of 0.05 seconds is over long before the earliest hit at 0.2. Strokes have no
    // transitions among themselves, so a second one has to wait until the first is back in Idle.
    ctl->addTransition(from, "up").when(Cond::trigger("up")).fade(kStrokeFadeIn);
    ctl->addTransition(from, "down").when(Cond::trigger("down")).fade(kStrokeFadeIn);
    ctl->addTransition(from, "jump").when(Cond::trigger("Jump")).fade(kStrokeFadeIn);
  }
  // They return to Idle even if the role is moving; Idle then passes on to Move or PowerOutMove by
  // Horizontal. For up the fade begins at 0.85 * 0.6 = 0.51 seconds, when the arm is already on
  // its way to the ready stance.
  for (const char* s : {"up", "down", "jump", "serve"})
    ctl->addTransition(s, "Idle").exitAt(kStrokeExit).fade(kStrokeFadeOut);
  ctl->addTransition("Idle", "change").when(Cond::trigger("Change")).fade(kStrokeFadeIn);
  // At 0.95 of a one-second clip the turn, finished at 0.7, is long over and the arm is almost
  // down, so the fade has little left to cover.
  ctl->addTransition("change", "Idle").exitAt(0.95f).fade(kStrokeFadeOut);

  // Walking: "Horizontal" is -1..1 for a fresh role, +-2 for the tired walk.
  for (const char* from : {"Idle", "Move"}) {
    // At Horizontal 2 the Idle to Move condition further down holds as well, since 2 is above 0.1;
    // the tired walk is added first, and that order should stay.
    ctl->addTransition(from, "PowerOutMove").when(Cond::greater("Horizontal", kTiredThreshold)).fade(kMoveFade);
    ctl->addTransition(from, "PowerOutMove").when(Cond::less("Horizontal", -kTiredThreshold)).fade(kMoveFade);
  }
  ctl->addTransition("Idle", "Move").when(Cond::greater("Horizontal", kMoveThreshold)).fade(kMoveFade);
  ctl->addTransition("Idle", "Move").when(Cond::less("Horizontal", -kMoveThreshold)).fade(kMoveFade);
  // Both conditions together mean a size below 0.1. At -1 the first holds and the second fails, so
  // a backward walk is not mistaken for standing.
  ctl->addTransition("Move", "Idle")
      .when(Cond::less("Horizontal", kMoveThreshold))
      .when(Cond::greater("Horizontal", -kMoveThreshold))
      .fade(kMoveFade);
  ctl->addTransition("PowerOutMove", "Idle")
      .when(Cond::less("Horizontal", kMoveThreshold))
      .when(Cond::greater("Horizontal", -kMoveThreshold))
      .fade(kMoveFade);
  // Recovery while still walking forward: when the value drops from 2 to 1 it falls in the window
  // between 0.1 and 1.5, and the role changes over without a stop in Idle.
  ctl->addTransition("PowerOutMove", "Move")
      .when(Cond::less("Horizontal", kTiredThreshold))
      .when(Cond::greater("Horizontal", kMoveThreshold))
      .fade(kMoveFade);
  // The same window for walking back, -1.5 to -0.1. Two transitions are needed because the middle,
  // where the role stands, must stay out.
  ctl->addTransition("PowerOutMove", "Move")
      .when(Cond::greater("Horizontal", -kTiredThreshold))
      .when(Cond::less("Horizontal", -kMoveThreshold))
      .fade(kMoveFade);
  return ctl;
}

// A humanoid of about `height` metres standing on y = 0, facing +z with its right side at +x,
// arms hanging; every bind rotation is the identity, so clip rotations read as offsets from it.
Skeleton humanoid(float height) {
  // Proportions of a 1.75 m athlete; everything scales with the height.
  const float k = height / 1.75f;
  // Scales a bone's offset from its parent: at a height of 1.4 metres k is 0.8 and the hips sit at
  // 0.76 instead of 0.95.
  auto v = [k](float x, float y, float z) { return glm::vec3(x, y, z) * k; };
  Skeleton s;
  // addBone returns the index that the children name as their parent, so parents come first; -1
  // marks the root.
  const int hips = s.addBone("hips", -1, v(0, 0.95f, 0));
  const int spine = s.addBone("spine", hips, v(0, 0.12f, 0));
  const int chest = s.addBone("chest", spine, v(0, 0.18f, 0));
  const int neck = s.addBone("neck", chest, v(0, 0.22f, 0));
  s.addBone("head", neck, v(0, 0.10f, 0));
  for (int side = 0; side < 2; ++side) {
    const std::string p = side == 0 ? "left" : "right";
    const float x = side == 0 ? -1.0f : 1.0f;
    // The pose tables and clips above do not name the shoulders, so raising an arm is left to the
    // upper arm alone.
    const int shoulder = s.addBone(p + "Shoulder", chest, v(0.06f * x, 0.17f, 0));
    const int upper = s.addBone(p + "UpperArm", shoulder, v(0.14f * x, 0, 0));
    const int lower = s.addBone(p + "LowerArm", upper, v(0, -0.28f, 0));
    const int hand = s.addBone(p + "Hand", lower, v(0, -0.26f, 0));
    // On the right hand only, and without a side in its name; no clip here keys it, so it follows
    // the hand.
    if (side == 1) s.addBone("racket", hand, v(0, -0.08f, 0));
  }
  for (int side = 0; side < 2; ++side) {
    const std::string p = side == 0 ? "left" : "right";
    const float x = side == 0 ? -1.0f : 1.0f;
    const int upper = s.addBone(p + "UpperLeg", hips, v(0.09f * x, -0.05f, 0));
    const int lower = s.addBone(p + "LowerLeg", upper, v(0, -0.43f, 0));
    // From the hips down, 0.95 - 0.05 - 0.43 - 0.42 leaves this joint 0.05 metres above the
    // ground. Changing a leg length means revisiting the hip offsets in the clips, which count on
    // these numbers.
    s.addBone(p + "Foot", lower, v(0, -0.42f, 0));
  }
  return s;
}

}  // namespace

std::shared_ptr<const Skeleton> humanoidSkeleton() {
  // Fixes the height at 1.75, where k is 1, so the hip offsets in the clips, written in plain
  // metres, fit without scaling.
  static const auto skeleton = std::make_shared<const Skeleton>(humanoid(1.75f));
  return skeleton;
}

const HumanoidClips& humanoidClips() {
  // Runs once, on the first call, and pulls in the skeleton; C++ guarantees that for
  // function-local statics even when threads call together.
  static const HumanoidClips clips = author(*humanoidSkeleton());
  return clips;
}

std::shared_ptr<const AnimatorController> humanoidController() {
  // Static, so the wiring and its check are done on the first call alone and later callers share
  // one controller, which they can't change.
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto c = wire(humanoidClips());
    c->compiled();  // checks the wiring once, here
    return c;
  }();
  return controller;
}

}  // namespace GameArt
