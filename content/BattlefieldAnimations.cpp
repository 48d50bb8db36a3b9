/*
 * Builds keyframed clips in code and wires them into controllers whose states are chosen by
 * integer parameters. The princess's clips come from the helper functions below, while the chest
 * and the companion define theirs inline. Each public function keeps its controller in a
 * function-local static, so the clips are built on the first call and later calls return the same
 * const asset. Bone paths, state names and parameter names are plain strings, and those used in a
 * transition must match the ones declared in the same controller.
 */
#include "content/BattlefieldAnimations.h"

#include "platform/animation/AnimationControllerAsset.h"

namespace wb {

namespace {
// Paths run from parent to child, so a key on "Body" also carries the arms and head along.
constexpr const char* kArmL = "Body/ArmL";
constexpr const char* kArmR = "Body/ArmR";
constexpr const char* kBody = "Body";
constexpr const char* kHead = "Body/Head";

// The keys at 0 and 2.4 s are equal, so the loop closes without a jump. The arms use opposite
// signs about z to mirror each other.
std::shared_ptr<const AnimationClip> PrincessIdle() {
  return ClipBuilder("PrincessIdle")
      .Length(2.4f)
      .Loop()
      .Rotation(kBody, 0, {0, 0, -3})
      .Rotation(kBody, 1.2f, {0, 0, 3})
      .Rotation(kBody, 2.4f, {0, 0, -3})
      .Rotation(kArmL, 0, {0, 0, -15})
      .Rotation(kArmL, 1.2f, {0, 0, -25})
      .Rotation(kArmL, 2.4f, {0, 0, -15})
      .Rotation(kArmR, 0, {0, 0, 15})
      .Rotation(kArmR, 1.2f, {0, 0, 25})
      .Rotation(kArmR, 2.4f, {0, 0, 15})
      .Build();
}

// Only the arms are keyed: they beat between 150 and 120 degrees and back once every 0.4 s.
std::shared_ptr<const AnimationClip> PrincessFall() {
  return ClipBuilder("PrincessFall")
      .Length(0.4f)
      .Loop()
      .Rotation(kArmL, 0, {0, 0, -150})
      .Rotation(kArmL, 0.2f, {0, 0, -120})
      .Rotation(kArmL, 0.4f, {0, 0, -150})
      .Rotation(kArmR, 0, {0, 0, 150})
      .Rotation(kArmR, 0.2f, {0, 0, 120})
      .Rotation(kArmR, 0.4f, {0, 0, 150})
      .Build();
}

// Both arms up, holding the treasure over her head; one jumps for joy, the other spins.
std::shared_ptr<const AnimationClip> PrincessCheer(bool spin) {
  ClipBuilder c(spin ? "PrincessSpin" : "PrincessJump");
  c.Length(0.8f).Loop();
  // A single key per arm holds the raised pose for the whole clip.
  c.Rotation(kArmL, 0, {0, 0, -160}).Rotation(kArmR, 0, {0, 0, 160});
  if (spin) {
    // Ending at 359 degrees rather than 0 makes the restart a one-degree step onward in the same
    // turn.
    c.Rotation(kBody, 0, {0, 0, 0}).Rotation(kBody, 0.4f, {0, 180, 0}).Rotation(kBody, 0.8f, {0, 359, 0});
  } else {
    // The hop peaks at 0.25 halfway through and lands where it began, so repeats join up.
    c.Position(kBody, 0, {0, 0, 0}).Position(kBody, 0.4f, {0, 0.25f, 0}).Position(kBody, 0.8f, {0, 0, 0});
    c.Rotation(kHead, 0, {-10, 0, 0}).Rotation(kHead, 0.4f, {-20, 0, 0}).Rotation(kHead, 0.8f, {-10, 0, 0});
  }
  return c.Build();
}

// Unlike the other princess clips this one does not loop: it is a single 0.6 s fall. The arms have
// a key only at the end, so no starting angle is given for them here.
std::shared_ptr<const AnimationClip> PrincessDeath() {
  return ClipBuilder("PrincessDeath")
      .Length(0.6f)
      .Rotation(kBody, 0, {0, 0, 0})
      .Rotation(kBody, 0.6f, {-88, 0, 0})
      .Position(kBody, 0, {0, 0, 0})
      .Position(kBody, 0.6f, {0, 0.25f, 0})
      .Rotation(kArmL, 0.6f, {0, 0, -100})
      .Rotation(kArmR, 0.6f, {0, 0, 100})
      .Build();
}
}  // namespace

// The lid swings past its rest to -120 degrees at 0.45 s, then settles back to -110. The event
// fires at 0.3 s, while the lid is still rising. The only transition leads to "Open", so setting
// "Play" back to 0 does not close the chest.
std::shared_ptr<const AnimationControllerAsset> BattlefieldAnimations::Chest() {
  static const auto made = ControllerBuilder("Chest")
                               .Int("Play")
                               .State("Closed", ClipBuilder("ChestClosed").Length(1).Rotation("Lid", 0, {0, 0, 0}).Build())
                               .State("Open", ClipBuilder("ChestOpen")
                                                  .Length(0.6f)
                                                  .Rotation("Lid", 0, {0, 0, 0})
                                                  .Rotation("Lid", 0.45f, {-120, 0, 0})
                                                  .Rotation("Lid", 0.6f, {-110, 0, 0})
                                                  .Event(0.3f, "PlayOpenEffect")
                                                  .Build())
                               .AnyState("Open")
                               .WhenEquals("Play", 1)
                               .Duration(0.05f)
                               .Build();
  return made;
}

// With one looping state and no parameters, the wave needs no driving. The upper arm is held at
// 150 degrees while the forearm swings between 20 and -30 and the spine sways slightly against it.
std::shared_ptr<const AnimationControllerAsset> BattlefieldAnimations::Companion() {
  constexpr const char* arm = "Hips/Spine/ArmR";
  constexpr const char* fore = "Hips/Spine/ArmR/ForearmR";
  static const auto made = ControllerBuilder("Companion")
                               .State("Wave", ClipBuilder("CompanionWave")
                                                  .Length(1.2f)
                                                  .Loop()
                                                  .Rotation(arm, 0, {0, 0, 150})
                                                  .Rotation(fore, 0, {0, 0, 20})
                                                  .Rotation(fore, 0.6f, {0, 0, -30})
                                                  .Rotation(fore, 1.2f, {0, 0, 20})
                                                  .Rotation("Hips/Spine", 0, {0, 0, 2})
                                                  .Rotation("Hips/Spine", 0.6f, {0, 0, -2})
                                                  .Rotation("Hips/Spine", 1.2f, {0, 0, 2})
                                                  .Build())
                               .Build();
  return made;
}

// Every pose is entered from any state, so a change of "State" can go straight from one to
// another, even out of "Death". The numbers are a contract with whatever sets the parameter: 2,
// for example, selects "Jump", the cheer built with spin false.
std::shared_ptr<const AnimationControllerAsset> BattlefieldAnimations::Princess() {
  static const auto made = ControllerBuilder("Princess")
                               .Int("State")
                               .State("Idle", PrincessIdle())
                               .State("Fall", PrincessFall())
                               .State("Jump", PrincessCheer(false))
                               .State("Spin", PrincessCheer(true))
                               .State("Death", PrincessDeath())
                               .AnyState("Idle").WhenEquals("State", 0)
                               .AnyState("Fall").WhenEquals("State", 1)
                               .AnyState("Jump").WhenEquals("State", 2)
                               .AnyState("Spin").WhenEquals("State", 3)
                               .AnyState("Death").WhenEquals("State", 4)
                               .Build();
  return made;
}

}  // namespace wb
