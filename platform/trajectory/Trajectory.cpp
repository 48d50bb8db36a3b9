#include "platform/trajectory/Trajectory.h"

#include <cmath>

#include "platform/Physics.h"
#include "platform/Time.h"
#include "platform/scene/GameObject.h"

namespace wb {

float Trajectory::stepSeconds() const { return std::max(1e-3f, (1 - Mathf::Clamp01(accuracy)) * 2); }

void Trajectory::Awake() { EnsureLine(); }

void Trajectory::EnsureLine() {
  if (line_) return;
  GameObject* go = GameObject::Create("TrajectoryLine", &transform());
  LineRenderer& lr = go->AddComponent<LineRenderer>();
  lr.SetEnabled(false);
  line_ = &lr;
}

bool Trajectory::Predict(Vector3 start, Vector3 velocity, Vector3 gravity, float drag) {
  EnsureLine();
  points_.clear();
  points_.push_back(start);
  hit_ = false;
  end_ = start;
  const float h = stepSeconds();
  const int steps = std::max(1, maxSteps);
  Vector3 p = start, v = velocity;
  const float damping = drag > 0 ? 1 / (1 + drag * h) : 1.0f;
  for (int i = 0; i < steps; ++i) {
    // As the world moves a free body over a step: drag first damps the velocity, then the body
    // drifts with its mean velocity under gravity (exact for a constant gravity).
    Vector3 next = p + v * (damping * h) + gravity * (0.5f * h * h);
    v = v * damping + gravity * h;
    Vector3 seg = next - p;
    float length = seg.magnitude();
    RaycastHit rh;
    if (length > 0 && Physics::Raycast(p, seg / length, rh, length, layerMask)) {
      end_ = rh.point;
      hit_ = true;
      points_.push_back(end_);
      break;
    }
    p = next;
    points_.push_back(p);
    end_ = p;
  }
  points_.push_back(end_);  // the end twice: readers take the second-to-last point
  if (line_) {
    line_->startWidth = line_->endWidth = lineWidth;
    line_->useWorldSpace = true;
    line_->SetPositions(points_);
  }
  predictedAt_ = Time::unscaledTime();
  return hit_;
}

void Trajectory::Update() {
  if (lineLifetime <= 0 || predictedAt_ < 0 || !line_) return;
  if (Time::unscaledTime() - predictedAt_ > lineLifetime + 1e-4) {
    line_->SetPositionCount(0);
    predictedAt_ = -1;
  }
}

}  // namespace wb
