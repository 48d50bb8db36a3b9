#pragma once
// SceneRenderer: draws the 3D state of the running scenes (platform/Effects.h) with OpenGL.
// For every live camera of the active and the persistent scene, by depth: a shadow map from
// the brightest directional light, opaque meshes instanced by mesh kind, morphed meshes, the sky
// behind them, transparent meshes, particles, trails and lines, with the camera's world layers
// (camera-mode canvases) sorted among the blended things by distance. Draw calls grow with the
// number of mesh kinds, not of objects, so a full level stays within a few dozen.
//
// It only reads the scene; it never changes it. Needs a current GL context with gl::Load done.
//
// Implemented in parts: SceneRenderer.cpp (set-up, one camera, frames), SceneMeshBatches.cpp
// (mesh look-up, culling, instanced batches, morphed meshes), SceneShadowPass.cpp and
// SceneEffectsPass.cpp (particles, trails and lines); SceneRendererParts.h holds what they share.

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/gl/IdImage.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/GpuMesh.h"
#include "platform/gl/WorldLayer.h"

namespace wb {

class Runtime;
class Camera;
class Light;
class RenderWorld;
class RenderSettings;
struct MeshData;
struct Mesh;

struct RenderStats {
  int cameras = 0;
  int meshInstances = 0;  // drawn after culling, every camera
  int shadowCasters = 0;
  int particles = 0;
  int ribbons = 0;        // trails and lines drawn
};

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool valid() const { return valid_; }  // every shader built

  // ---- drawing ----
  // Into the bound framebuffer, width × height pixels. Without a live camera the frame is black.
  // Each layer is drawn by its camera, if that camera draws this frame; the others are left.
  void Draw(Runtime& runtime, int width, int height, const std::vector<WorldLayer>& layers = {});
  // Every mesh of the first camera drawn in its object's id colour, offscreen, read back.
  IdImage DrawIds(Runtime& runtime, int width, int height);
  const RenderStats& stats() const { return stats_; }  // of the last Draw

  // ---- settings ----
  int shadowMapSize = 1024;     // texels per side
  float shadowDistance = 55;    // metres from the camera the shadow map covers; shadows fade out towards it
  float lodPixels = 20;         // round shapes whose radius on screen is under this many pixels use fewer facets

 private:
  struct Item;
  struct Group;
  struct Frame;
  void CollectWorlds(Runtime& runtime);
  void DrawCamera(const Camera& camera, Frame& frame, const std::vector<WorldLayer>& layers);
  // The blended things whose distance along the view lies in (nearer, farther].
  void DrawBlended(const Camera& camera, Frame& frame, float nearer, float farther);
  void DrawLayer(const Camera& camera, Frame& frame, const WorldLayer& layer);
  void CollectMeshes(const Camera& camera, const float planes[6][4], bool idColours);
  void BuildGroups(std::vector<Item>& items, std::vector<Group>& groups, std::vector<MeshInstance>& out, bool sortBackToFront);
  void UploadInstances(const std::vector<MeshInstance>& instances);
  void DrawGroups(const std::vector<Group>& groups);
  bool RenderShadowMap(const Camera& camera, const Light& light, Matrix4x4& shadowMatrix);
  void DrawSkinned(const Camera& camera, bool idColours);
  void DrawParticles(const Camera& camera, Frame& frame, float nearer, float farther);
  void DrawRibbons(const Camera& camera, Frame& frame, float nearer, float farther);
  void SetFrameUniforms(GlProgram& program, const Camera& camera, const Frame& frame);
  // lod 0: the full round shapes; 1: half the segments, for far or small ones and shadows.
  GpuMesh* MeshFor(const Mesh& mesh, int lod);
  void EnsureShadowTarget();
  void EnsureIdTarget(int width, int height);
  void DropUnusedMeshes();

  bool valid_ = false;
  GlProgram meshProgram_, shadowProgram_, idProgram_, skyProgram_, particleProgram_, ribbonProgram_;
  GLuint instanceBuffer_ = 0, particleBuffer_ = 0, ribbonBuffer_ = 0;
  GLuint emptyVao_ = 0, particleVao_ = 0, ribbonVao_ = 0;
  GLuint shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowTextureSize_ = 0;
  GLuint idFbo_ = 0, idColor_ = 0, idDepth_ = 0;
  int idWidth_ = 0, idHeight_ = 0;

  std::unique_ptr<GpuMesh> primitives_[2][7];  // by level of detail and kind
  struct CustomMesh {
    std::weak_ptr<const MeshData> data;
    GpuMesh mesh;
  };
  std::unordered_map<const MeshData*, CustomMesh> custom_;
  struct MorphedMesh {
    const void* source = nullptr;  // the SkinnedMesh last uploaded
    GpuMesh mesh;
    bool seen = false;
  };
  std::unordered_map<uint64_t, MorphedMesh> morphed_;  // by the renderer's object id

  std::vector<RenderWorld*> worlds_;
  std::vector<Item> opaqueItems_, transparentItems_, casterItems_, blendedItems_;
  std::vector<Group> opaqueGroups_, transparentGroups_, casterGroups_;
  std::vector<MeshInstance> opaqueInstances_, transparentInstances_, casterInstances_;
  std::vector<ObjectId> idObjects_;
  std::vector<float> particleData_;
  std::vector<uint8_t> ribbonData_;
  RenderStats stats_;
};

}  // namespace wb
