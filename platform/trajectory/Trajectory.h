#pragma once
// Trajectory: predicts the flight of a body launched now and draws it. Each Predict integrates the
// path step by step as the physics world flies a free body (the exact parabola when drag is 0;
// with drag, the world's own damping, exactly so when a step is the physics step, accuracy 0.99),
// casts a ray along every step against `layerMask` (triggers ignored) and ends the path
// at the first surface met, or after maxSteps. The path goes into one line renderer, made once on
// a child object "TrajectoryLine" (disabled until its owner shows it) and reused by every call.
// The line's last two points are both where the path ends, so readers take the point at
// positionCount − 2. A line not predicted again within lineLifetime seconds (unscaled) is emptied.
// Predict allocates nothing once the line has held its longest path.

#include <vector>

#include "platform/Math.h"
#include "platform/effects/LineRenderer.h"
#include "platform/scene/Component.h"

namespace wb {

class Trajectory final : public Component {
  WB_COMPONENT(Trajectory)
 public:
  // ---- settings ----
  float accuracy = 0.99f;   // 0..1: each step covers (1 − accuracy) × 2 s of flight (0.02 s at 0.99)
  float lineWidth = 0.03f;  // metres
  int maxSteps = 600;       // steps at most, >= 1
  int layerMask = ~0;       // surfaces that end the path
  float lineLifetime = 0;   // unscaled seconds the drawn path lasts; 0: until the next call

  // ---- predicting ----
  // true when the path meets a surface; the points and the end are read below afterwards.
  bool Predict(Vector3 start, Vector3 velocity, Vector3 gravity, float drag);
  const std::vector<Vector3>& points() const { return points_; }  // the path, start first
  Vector3 end() const { return end_; }                            // where it stops
  bool hit() const { return hit_; }
  float stepSeconds() const;
  LineRenderer* line() const { return line_; }

  void Awake() override;
  void Update() override;

 private:
  void EnsureLine();
  std::vector<Vector3> points_;
  Vector3 end_;
  bool hit_ = false;
  double predictedAt_ = -1;  // unscaled time of the last call
  Ref<LineRenderer> line_;
};

}  // namespace wb
