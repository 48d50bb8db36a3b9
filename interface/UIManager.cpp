/*
 * Drives the animated and computed parts of the interface, while other code reads and sets the
 * widgets directly. Widgets may be absent, so methods test them before use. Messages, pops and
 * counters run as tweens that outlive the call, and the upgrade dialogue runs as a coroutine; each
 * new request first stops or pauses the previous one, or its late steps would act on the new
 * display. The tutorial methods work as a pair: one moves upgrade buttons out of the bar, the
 * other returns them.
 */
#include "interface/UIManager.h"

#include <cmath>

#include "core/BonusLevelManager.h"
#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "core/Guarded.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "platform/Input.h"
#include "platform/Tween.h"

namespace wb {

void UIManager::SetText(const Ref<Text>& t, const std::string& value) {
  if (t) t->text = value;
}

void UIManager::Update() {
  if (Input::GetKey("r")) {
    if (GameManager* gm = GameManager::instance) gm->RetryBtn(0);
  }
}

void UIManager::UpdateUIAnimation(float start, float end, Ref<Text> t, float speed, int id, std::string addstring) {
  // Must come before the new tween takes the same id, or it would pause that one too.
  Tweens::Pause(id);
  Tweens::Value(start, end, speed,
                [t, addstring](float v) {
                  // The text is checked at each step because it may be gone before the count ends.
                  // Truncation shows 12.9 as 12, so the end value appears only when it is reached.
                  if (t) t->text = addstring + std::to_string(static_cast<long long>(std::trunc(v)));
                })
      .SetEase(Ease::Linear)
      .SetId(id)
      .SetTarget(t.get());
}

void UIManager::UpdateLevelProgressUI() { Guarded("level progress strip", [this] { DoUpdateLevelProgressUI(); }); }

void UIManager::DoUpdateLevelProgressUI() {
  GameKeys* gk = GameKeys::instance;
  LevelManager* lm = LevelManager::instance;
  if (!gk || !lm) return;
  const int L = gk->GetLevelNumber();
  const int k = gk->GetLevelNumberIndex();
  const int N = int(lm->Levels.size());
  // A bonus level counts whether it is flagged as being played or is the current level itself.
  const bool bonusPlaced = lm->PlayingBonusLevel || (lm->CurrentLevel && lm->CurrentLevel->BonusLevel);
  // Only shown during the first pass through the list.
  if (L == 1 || bonusPlaced || L > N) {
    if (MainMenuLevelProgressUIParent) MainMenuLevelProgressUIParent->SetActive(false);
    return;
  }
  if (MainMenuLevelProgressUIParent) MainMenuLevelProgressUIParent->SetActive(true);
  // First position, counted from 1, of the group of five that holds k. For k = 7 it is 5 * (6 / 5)
  // + 1 = 6, so five pictures show 6 to 10 and only 6 is done; k = 5 still gives 1.
  const int s = 5 * ((k - 1) / 5) + 1;
  for (int i = 0; i < int(MainMenuLevelProgressUIImages.size()); ++i) {
    const int p = s + i - 1;
    if (p < 0) continue;  // a stored position below 1 would index before the list
    if (p >= N) break;
    Image* image = MainMenuLevelProgressUIImages[size_t(i)];
    if (!image) continue;
    const LevelInfo* entry = lm->Levels[size_t(p)];
    const bool done = p < k - 1;
    // The order of the cases decides when several apply: boss, then bonus, then princess. The
    // first picture never shows a bonus, and a bonus picture looks the same before and after it is
    // passed.
    if (entry && entry->BossLevel) {
      image->sprite = done ? MainMenuLevelProgressUIBossImageSpriteComplete : MainMenuLevelProgressUIBossImageSpriteUnComplete;
    } else if (i > 0 && BonusLevelManager::BonusTime(s + i)) {
      image->sprite = MainMenuLevelProgressUIBonusImageSpriteUnComplete;
    } else if (entry && entry->PrincessLevel) {
      image->sprite = done ? MainMenuLevelProgressUIPrincessLevelImageSpriteComplete
                           : MainMenuLevelProgressUIPrincessLevelImageSpriteUnComplete;
    } else {
      image->sprite = done ? MainMenuLevelProgressUINormalImageSpriteComplete : MainMenuLevelProgressUINormalImageSpriteUnComplete;
    }
  }
}

void UIManager::CustomGameplayTextShow(const std::string& t, float, float) {
  if (!GamePlayCustomText) return;
  GamePlayCustomText->gameObject().SetActive(true);
  GamePlayCustomText->text = t;
  Transform& tr = GamePlayCustomText->transform();
  // Drops the earlier message's pending shrink, which would otherwise hide the new text too soon.
  Tweens::Kill(&tr);
  tr.SetLocalScale(Vector3::zero());
  Tweens::Scale(&tr, Vector3::one(), 0.5f).SetEase(Ease::OutBack);
  // The delay counts from now, so the text grows for 0.5 s, holds until 5 s and is gone at 5.5 s.
  // The object stays active at zero scale.
  Tweens::Scale(&tr, Vector3::zero(), 0.5f).SetEase(Ease::InBack).SetDelay(5);
}

bool UIManager::CanvasOffsetOf(Vector3 world, const RectTransform& frame, Vector2 at, Vector2& out) {
  GameManager* gm = GameManager::instance;
  Camera* camera = gm && gm->cam ? gm->cam.get() : Camera::main();
  if (!camera) return false;
  Vector3 screen = camera->WorldToScreenPoint(world);
  // Written as a negation so that a NaN depth is refused as well.
  if (!(screen.z > 0)) return false;
  Rect r = frame.screenRect();
  Canvas* canvas = frame.canvas();
  float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
  // Pixels from the anchor point, divided into canvas units. With a frame at x = 0, 1080 wide,
  // at.x = 0.5 and scale 2, a screen x of 740 gives (740 - 540) / 2 = 100.
  out = {(screen.x - (r.x + at.x * r.width)) / scale, (screen.y - (r.y + at.y * r.height)) / scale};
  return true;
}

namespace {
// The pop's anchored position over the head, inside its parent and off the bars at either end.
void PlacePopAbove(RectTransform& pop, Vector3 head) {
  Transform* parentT = pop.transform().parent();
  RectTransform* parent = parentT ? parentT->GetComponent<RectTransform>() : nullptr;
  Vector2 at;
  // On failure the pop stays where it last was. Using anchorMin alone as the origin takes the
  // pop's two anchors to be the same point.
  if (!parent || !UIManager::CanvasOffsetOf(head, *parent, pop.anchorMin, at)) return;
  Vector2 size = pop.size(), room = parent->size();
  constexpr float kTopBar = 130, kGateBar = 200;  // canvas units kept free at the top and bottom
  // Offsets measured from the anchor point; the box must stay inside [0, room] from the corner.
  float left = -pop.anchorMin.x * room.x, bottom = -pop.anchorMin.y * room.y;
  // Half the size on each side takes the pivot to be the pop's centre. In a room 1000 wide, with a
  // centre anchor and a pop 300 wide, left is -500 and x may run from -350 to 350.
  float xLo = left + size.x / 2, xHi = left + room.x - size.x / 2;
  float yLo = bottom + kGateBar + size.y / 2, yHi = bottom + room.y - kTopBar - size.y / 2;
  // Added before the clamps, so the rise cannot push the pop into the top bar.
  at.y += UIManager::kHeadShotPopRise;
  // If the pop is larger than the free room the limits cross, and that axis is left unclamped.
  if (xLo <= xHi) at.x = Mathf::Clamp(at.x, xLo, xHi);
  if (yLo <= yHi) at.y = Mathf::Clamp(at.y, yLo, yHi);
  pop.SetAnchoredPosition(at);
}
}  // namespace

void UIManager::ShowHeadShotPop(const Vector3* head) {
  Text* pop = GamePlayHeadShotText;
  if (!pop) return;
  Transform& tr = pop->transform();
  if (RectTransform* rect = pop->GetComponent<RectTransform>()) {
    // Recorded once, before the first move; read later, it could be the place of an earlier head.
    if (!popHome_) popHome_ = rect->anchoredPosition();
    if (head) PlacePopAbove(*rect, *head);
    else rect->SetAnchoredPosition(*popHome_);
  }
  // The scale tween belongs to the transform and the fade to the text, so both are killed. A
  // surviving fade would hide the new pop when it completed.
  Tweens::Kill(&tr);
  Tweens::Kill(pop);
  pop->gameObject().SetActive(true);
  // An earlier fade may have left the text partly or fully transparent.
  pop->color.a = 1;
  tr.SetLocalScale(Vector3::one() * 0.4f);
  Tweens::Scale(&tr, Vector3::one(), 0.3f).SetEase(Ease::OutBack);
  Ref<Text> text = pop;
  // Starts at 0.8 - 0.3 = 0.5 s and ends at 0.8 s, the full length of the pop.
  Tweens::Fade(pop, [text] { return text->color; }, [text](Color c) { text->color = c; }, 0, 0.3f)
      .SetDelay(kHeadShotPopSeconds - 0.3f)
      .OnComplete([text] {
        if (text) text->gameObject().SetActive(false);
      });
}

void UIManager::ShowUpgradeDialogueInformation(int UpgradeType, int UpgradeIndex, const std::string& UpgradeItemName,
                                               float size, float time) {
  // An earlier routine still waiting would open its own item over this one or close this dialogue
  // early.
  StopCoroutine(ShowUpgradeDialogueInformationCor);
  ShowUpgradeDialogueInformationCor =
      StartCoroutine(ShowUpgradeDialogueInformationRoutine(UpgradeType, UpgradeIndex, UpgradeItemName, size, time));
}

// The name is taken by value because the coroutine reads it after the caller has returned, when a
// reference could dangle.
Routine UIManager::ShowUpgradeDialogueInformationRoutine(int UpgradeType, int UpgradeIndex, std::string UpgradeItemName,
                                                         float size, float time) {
  co_await WaitForSeconds(time);
  if (UpgradeDialogueInformationDialogue) UpgradeDialogueInformationDialogue->SetActive(true);
  if (Image* image = UpgradeDialogueInformationUpgradeItemImage) {
    // A type or index without a sprite keeps the image's current one.
    if (UpgradeType >= 0 && size_t(UpgradeType) < UpgradeDialogueInformationUpgradeSprites.size()) {
      const auto& sprites = UpgradeDialogueInformationUpgradeSprites[size_t(UpgradeType)];
      if (UpgradeIndex >= 0 && size_t(UpgradeIndex) < sprites.size()) image->sprite = sprites[size_t(UpgradeIndex)];
    }
    // Comes after the sprite is chosen, since the native size is taken from the sprite.
    image->SetNativeSize();
    image->transform().SetLocalScale(Vector3::one() * size);
  }
  SetText(UpgradeDialogueInformationItemNameText, UpgradeItemName + " Upgrade");
  co_await WaitForSeconds(10);
  // Closing by hand does not end the wait above; this call then hides a dialogue that is already
  // hidden.
  CloseUpgradeDialogueInformationDialogue();
}

void UIManager::CloseUpgradeDialogueInformationDialogue() {
  if (UpgradeDialogueInformationDialogue) UpgradeDialogueInformationDialogue->SetActive(false);
}

void UIManager::ShowUpgradeTutorial() {
  auto place = [this](size_t track, Vector2 at, bool underTutorial) {
    if (track >= upgradesbtns.size() || !upgradesbtns[track].UpgradeButton) return;
    Transform& button = upgradesbtns[track].UpgradeButton->transform();
    button.SetParent(ArrowUpgradeTutorialPosition.get(), true);
    // The anchored position is relative to the parent, so it is set while the button sits under
    // the position marker. The second SetParent keeps the world place, so the button does not move
    // on screen.
    if (RectTransform* rect = button.GetComponent<RectTransform>()) rect->SetAnchoredPosition(at);
    if (underTutorial && ArrowUpgradeTutorial) {
      button.SetParent(&ArrowUpgradeTutorial->transform(), true);
      // First siblings are drawn first, so the tutorial's other children appear over the button.
      button.SetAsFirstSibling();
    }
  };
  place(0, {-175, -138.8f}, false);
  place(1, {134.2f, -138.8f}, true);
  place(2, {446.8f, -138.8f}, true);
}

void UIManager::EndUpgradeTutorial() {
  if (ArrowUpgradeTutorial) ArrowUpgradeTutorial->SetActive(false);
  if (!UpgradeButtonDirectParent) return;
  for (size_t track = 0; track < 3 && track < upgradesbtns.size(); ++track) {
    if (!upgradesbtns[track].UpgradeButton) continue;
    Transform& button = upgradesbtns[track].UpgradeButton->transform();
    // A button already in the bar is left alone, so a repeated call changes nothing for it.
    if (button.parent() == &UpgradeButtonDirectParent->transform()) continue;
    button.SetParent(&UpgradeButtonDirectParent->transform(), false);
    button.SetLocalScale(Vector3::one());
    button.SetLocalEulerAngles(Vector3::zero());
    // Going upwards, each button lands after those already returned, giving 0, 1, 2 at the head of
    // the bar.
    button.SetSiblingIndex(int(track));
  }
}

}  // namespace wb
