/*
 * Switches off the renderers of the gate's pieces and replays its burst effect, passing over empty
 * references.
 */
#include "battlefield/GateInfo.h"

#include "platform/Effects.h"
#include "platform/Physics.h"

namespace wb {

void GateInfo::HideGate() {
  for (auto* set : {&FirstParts, &SecondParts, &ThirdParts})
    for (auto& piece : *set)
      if (piece)
        if (MeshRenderer* r = piece->GetComponent<MeshRenderer>()) r->SetEnabled(false);
}

void GateInfo::EnableBreakParticle() {
  if (!BreakParticle) return;
  GameObject& o = BreakParticle->gameObject();
  // Off, then on, so an effect object that is already active starts over.
  o.SetActive(false);
  o.SetActive(true);
}

}  // namespace wb
