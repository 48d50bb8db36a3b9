/*
 * Hands out shared operation objects at once and completes them in the next Input phase, so
 * callers keep the pointer and watch isDone. Requests and launches wait in one list, and the
 * ticket number links the two.
 */
#include "platform/services/InAppReview.h"

#include "platform/Json.h"
#include "platform/scene/Runtime.h"
#include "platform/services/ServiceContext.h"

namespace wb {

InAppReview::InAppReview(Runtime& runtime) : context_(runtime.Service<ServiceContext>()) {}

InAppReview& InAppReview::Get() { return Runtime::Current().Service<InAppReview>(); }

std::shared_ptr<ReviewOperation> InAppReview::RequestReviewFlow() {
  context_.Record("review", "RequestReviewFlow");
  auto op = std::make_shared<ReviewOperation>();
  // A failed request uses up no number and leaves the ticket at 0, which LaunchReviewFlow rejects.
  if (requestError_.empty()) op->ticket = ++lastTicket_;
  else op->error = requestError_;
  pending_.push_back({op, false});
  return op;
}

std::shared_ptr<ReviewOperation> InAppReview::LaunchReviewFlow(int ticket) {
  context_.Record("review", "LaunchReviewFlow", Json{{"ticket", ticket}});
  auto op = std::make_shared<ReviewOperation>();
  op->ticket = ticket;
  // Tickets count up from 1, so a range check is enough: after two successful requests 1 and 2
  // pass, 0 and 3 fail.
  if (ticket <= 0 || ticket > lastTicket_) op->error = "no such review ticket";
  pending_.push_back({op, true});
  return op;
}

void InAppReview::SetRequestError(std::string error) { requestError_ = std::move(error); }

void InAppReview::OnPhase(FramePhase phase, float) {
  if (phase != FramePhase::Input || pending_.empty()) return;
  for (Pending& p : pending_) {
    if (p.launch && p.op->error.empty()) {
      ++launched_;
      context_.Record("review", "ReviewShown", Json{{"ticket", p.op->ticket}});
    }
    p.op->isDone = true;
  }
  pending_.clear();
}

}  // namespace wb
