#pragma once
// BowSkinBtnInfo: one bow's button on the skin screen. BowSkinManager fills it (status, texts,
// pictures); a press takes an owned bow, or asks for the video that gives an unlocked one.

#include "platform/Scene.h"

namespace wb {

class Button;
class GameObject;
class Image;
class Text;

class BowSkinBtnInfo : public Component {
  WB_COMPONENT(BowSkinBtnInfo)
 public:
  static inline const std::string UnlockSkinPlacement = "Unlock_Skin";

  Ref<Button> MyButton;
  Ref<Image> ButtonImage;
  Ref<Text> DamageText, RangeText;
  Ref<Image> BowImage;
  Ref<GameObject> RewardedVideoIcon;
  int Index = 0;         // the bow number, 1-based
  int ButtonStatus = 0;  // 0 locked, 1 needs a video, 2 owned

  void BuyMe();
};

}  // namespace wb
