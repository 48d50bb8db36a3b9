#pragma once
// QuilloryCrossPromoUIHandler: holds the publisher's cross-promotion widget of the main menu,
// which must never show during play (switched off when play starts).

#include "platform/Scene.h"

namespace wb {

class QuilloryCrossPromoUIHandler : public Component {
  WB_COMPONENT(QuilloryCrossPromoUIHandler)
 public:
  static inline Ref<QuilloryCrossPromoUIHandler> instance;

  Ref<GameObject> CrossPromo;  // the widget's object in the menu canvas

  void Awake() override { instance = this; }
  void OnOffCrossPromo(bool value) {
    if (CrossPromo) CrossPromo->SetActive(value);
  }
};

}  // namespace wb
