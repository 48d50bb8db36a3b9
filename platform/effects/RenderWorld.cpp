/*
 * Keeps a scene's drawable components in one list per type and advances particles and trails in
 * the Render phase. Join stamps the slot inside a component with the world's serial and the list
 * index; Leave looks that serial up in the registry of live worlds and removes the component
 * without searching the list. Each Render phase first hands over components whose object changed
 * scene, then steps what is left.
 */
#include "platform/effects/RenderWorld.h"

#include <algorithm>

#include "platform/Time.h"
#include "platform/effects/SkinnedMeshRenderer.h"
#include "platform/effects/Camera.h"
#include "platform/effects/Light.h"
#include "platform/effects/LineRenderer.h"
#include "platform/effects/MeshRenderer.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace wb {

namespace {
// Live worlds by serial, so a component whose world went first (its object was moved to another
// scene which then unloaded) can still leave safely. There are only ever a handful.
std::vector<RenderWorld*>& LiveWorlds() {
  static std::vector<RenderWorld*> worlds;
  return worlds;
}
// Starts at 1 because 0 in a slot means unlisted. Serials only count up, so a stale slot does not
// match a later world, even one built at the same address.
uint64_t g_nextSerial = 1;
}  // namespace

RenderWorld::RenderWorld(Scene& scene) : scene_(&scene), serial_(g_nextSerial++) { LiveWorlds().push_back(this); }

// Components still listed keep their slots; their serial just stops matching, so a later Leave
// only resets the slot.
RenderWorld::~RenderWorld() {
  auto& live = LiveWorlds();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

RenderWorld* RenderWorld::Of(Scene& scene) { return scene.FindSystem<RenderWorld>(); }

RenderWorld* RenderWorld::BySerial(uint64_t serial) {
  if (serial == 0) return nullptr;
  for (RenderWorld* w : LiveWorlds())
    if (w->serial_ == serial) return w;
  return nullptr;
}

// These specialisations must stand before the templates below that use ListOf, which has no
// general definition.
template <> std::vector<MeshRenderer*>& RenderWorld::ListOf<MeshRenderer>() { return meshes_; }
template <> std::vector<SkinnedMeshRenderer*>& RenderWorld::ListOf<SkinnedMeshRenderer>() { return skinned_; }
template <> std::vector<ParticleSystem*>& RenderWorld::ListOf<ParticleSystem>() { return particles_; }
template <> std::vector<TrailRenderer*>& RenderWorld::ListOf<TrailRenderer>() { return trails_; }
template <> std::vector<LineRenderer*>& RenderWorld::ListOf<LineRenderer>() { return lines_; }
template <> std::vector<Camera*>& RenderWorld::ListOf<Camera>() { return cameras_; }
template <> std::vector<Light*>& RenderWorld::ListOf<Light>() { return lights_; }

template <class T>
void RenderWorld::Add(T& c) {
  auto& list = ListOf<T>();
  c.renderSlot_.world = serial_;
  c.renderSlot_.index = int(list.size());
  list.push_back(&c);
}

template <class T>
void RenderWorld::Remove(T& c) {
  auto& list = ListOf<T>();
  int i = c.renderSlot_.index;
  if (i >= 0 && i < int(list.size()) && list[size_t(i)] == &c) {
    // The last entry fills the gap: removing index 1 of 4 moves entry 3 to index 1. When c is
    // itself last, it is rewritten in place and popped, so its slot must be cleared after this,
    // not before.
    list[size_t(i)] = list.back();
    list[size_t(i)]->renderSlot_.index = i;
    list.pop_back();
  }
  c.renderSlot_.world = 0;
  c.renderSlot_.index = -1;
}

template <class T>
void RenderWorld::Join(T& c) {
  // Leaving first keeps a component that joins twice from being listed twice.
  Leave(c);
  Scene* scene = c.gameObject().scene();
  if (scene) scene->System<RenderWorld>().Add(c);
}

template <class T>
void RenderWorld::Leave(T& c) {
  if (RenderWorld* w = BySerial(c.renderSlot_.world)) w->Remove(c);
  c.renderSlot_.world = 0;
  c.renderSlot_.index = -1;
}

// An object moved to the persistent scene keeps drawing: its components follow it to that
// scene's world before their old scene can unload.
template <class T>
void RenderWorld::FollowMovedObjects() {
  auto& list = ListOf<T>();
  // Walks backwards because Remove puts the last entry at i, and that entry has already been
  // checked.
  for (size_t i = list.size(); i-- > 0;) {
    if (i >= list.size()) continue;
    T& c = *list[i];
    Scene* now = c.gameObject().scene();
    if (now != scene_) {
      Remove(c);
      // Without a scene the component stays unlisted until it joins again.
      if (now) now->System<RenderWorld>().Add(c);
    }
  }
}

void RenderWorld::OnPhase(FramePhase phase, float dt) {
  if (phase != FramePhase::Render) return;
  FollowMovedObjects<MeshRenderer>();
  FollowMovedObjects<SkinnedMeshRenderer>();
  FollowMovedObjects<ParticleSystem>();
  FollowMovedObjects<TrailRenderer>();
  FollowMovedObjects<LineRenderer>();
  FollowMovedObjects<Camera>();
  FollowMovedObjects<Light>();
  const float unscaled = Time::unscaledDeltaTime();
  // Indexing and rereading the size keep the loop valid if a step makes the list grow.
  for (size_t i = 0; i < particles_.size(); ++i) {
    ParticleSystem& ps = *particles_[i];
    ps.Step(ps.main.useUnscaledTime ? unscaled : dt);
  }
  const float now = Time::time();
  for (size_t i = 0; i < trails_.size(); ++i) trails_[i]->Step(now);
}

// The templates are defined here, so other files can link only the types instantiated below. A new
// type also needs a list, a ListOf specialisation and a FollowMovedObjects call.
#define WB_RENDER_LIST(T)                           \
  template void RenderWorld::Join<T>(T&);           \
  template void RenderWorld::Leave<T>(T&);
WB_RENDER_LIST(MeshRenderer)
WB_RENDER_LIST(SkinnedMeshRenderer)
WB_RENDER_LIST(ParticleSystem)
WB_RENDER_LIST(TrailRenderer)
WB_RENDER_LIST(LineRenderer)
WB_RENDER_LIST(Camera)
WB_RENDER_LIST(Light)
#undef WB_RENDER_LIST

}  // namespace wb
