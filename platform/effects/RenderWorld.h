#pragma once
// RenderWorld: a scene's lists of what there is to draw, a per-scene system
// (`scene.System<RenderWorld>()`). Renderers, cameras and lights join in OnEnable and leave in
// OnDisable, so an inactive or pooled object costs the renderer nothing. In the Render phase it
// steps particles and trails with the frame's scaled time. The desktop renderer reads the lists
// of the active and the persistent scene; headless runs keep the same state and draw nothing.

#include <cstdint>
#include <vector>

#include "platform/scene/FrameHook.h"

namespace wb {

class Scene;
class MeshRenderer;
class SkinnedMeshRenderer;
class ParticleSystem;
class TrailRenderer;
class LineRenderer;
class Camera;
class Light;

// A component's place on a render list. Copies start unlisted: a template copy joins when it is
// first enabled in a running scene.
struct RenderSlot {
  uint64_t world = 0;  // serial of the RenderWorld that lists it; 0: none
  int index = -1;      // its position on that list
  RenderSlot() = default;
  RenderSlot(const RenderSlot&) {}
  RenderSlot& operator=(const RenderSlot&) { return *this; }
};

class RenderWorld final : public FrameHook {
 public:
  explicit RenderWorld(Scene& scene);
  ~RenderWorld() override;
  RenderWorld(const RenderWorld&) = delete;
  RenderWorld& operator=(const RenderWorld&) = delete;

  // ---- what there is to draw: live (active and enabled) components, in no particular order ----
  const std::vector<MeshRenderer*>& meshRenderers() const { return meshes_; }
  const std::vector<SkinnedMeshRenderer*>& skinnedMeshRenderers() const { return skinned_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
  const std::vector<TrailRenderer*>& trailRenderers() const { return trails_; }
  const std::vector<LineRenderer*>& lineRenderers() const { return lines_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  Scene& scene() const { return *scene_; }

  // The world of a scene, or null when nothing in it ever joined.
  static RenderWorld* Of(Scene& scene);

  // ---- membership, called from the components' OnEnable / OnDisable ----
  // Join lists the component in its object's scene; Leave is harmless when it is not listed, and
  // when the world that listed it has already gone.
  template <class T> static void Join(T& component);
  template <class T> static void Leave(T& component);

  void OnPhase(FramePhase phase, float dt) override;

 private:
  template <class T> std::vector<T*>& ListOf();
  template <class T> void Add(T& component);
  template <class T> void Remove(T& component);
  template <class T> void FollowMovedObjects();
  static RenderWorld* BySerial(uint64_t serial);

  Scene* scene_;
  uint64_t serial_;
  std::vector<MeshRenderer*> meshes_;
  std::vector<SkinnedMeshRenderer*> skinned_;
  std::vector<ParticleSystem*> particles_;
  std::vector<TrailRenderer*> trails_;
  std::vector<LineRenderer*> lines_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
};

}  // namespace wb
