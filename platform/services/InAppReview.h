#pragma once
// InAppReview: the store's in-app review flow, logged on the desktop. Requesting a flow gives a
// ticket; launching it with the ticket "shows" the review. Both operations finish at the start of
// the next frame, so callers wait for them as they would for the real service.

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/FrameHook.h"

namespace wb {

class Runtime;
class ServiceContext;

struct ReviewOperation {
  bool isDone = false;
  std::string error;   // empty on success
  int ticket = 0;      // RequestReviewFlow: the ticket to launch with (> 0 on success)
};

class InAppReview : public FrameHook {
 public:
  explicit InAppReview(Runtime& runtime);
  static InAppReview& Get();  // the current Runtime's

  std::shared_ptr<ReviewOperation> RequestReviewFlow();
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(int ticket);  // an unknown ticket ends in an error
  int launched() const { return launched_; }                      // flows shown so far
  void SetRequestError(std::string error);                        // tests: requests fail with this ("" = succeed)

  void OnPhase(FramePhase phase, float dt) override;

 private:
  struct Pending {
    std::shared_ptr<ReviewOperation> op;
    bool launch;
  };
  ServiceContext& context_;
  std::vector<Pending> pending_;
  std::string requestError_;
  int lastTicket_ = 0, launched_ = 0;
};

}  // namespace wb
