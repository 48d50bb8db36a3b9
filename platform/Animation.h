#pragma once
// Skeletal animation: the catalogue. Each class has its own header under platform/animation/.
//
//   AnimationClip, ClipBuilder          keyframed bone poses and timed events (shared data)
//   AnimationControllerAsset,
//   ControllerBuilder                   parameters, layers, states and transitions (shared data)
//   Animator                            the component that plays a controller on its bones
//   AnimationSystem                     per scene: advances the animators in the Animation phase
//   AnimationEventReceiver,
//   AnimationEventMethod,
//   DispatchAnimationEvent              how components take clip events by name
//   AnimatorIKReceiver                  the once-per-frame inverse-kinematics hook
//   SkinnedMeshRenderer, SkinnedMesh    blend-shape weights (0–100) morphing a mesh (a renderer,
//                                       so its header is under platform/effects/)
//
// Typical use (content builds the data once; game code only sets parameters):
//   auto walk = ClipBuilder("Walk").Length(1).Loop().Rotation("Hips/LegL", 0.5f, {30, 0, 0}).Build();
//   auto ctrl = ControllerBuilder("Enemy").Int("AnimationCategory").State("Walk", walk)...Build();
//   model->AddComponent<Animator>(ctrl);
//   animator->SetInteger("AnimationCategory", 1);

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationControllerAsset.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorIKReceiver.h"
#include "platform/effects/SkinnedMeshRenderer.h"
