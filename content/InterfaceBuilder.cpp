/*
 * Creates the whole gameplay interface in code: canvases, screens, dialogues, buttons and their
 * texts. Small helpers near the top make one rectangle, image, label or button each, and the Build
 * functions combine them into screens and store the parts that change at run time in UIManager.
 * Build must run first, since Bind then attaches the button handlers to what it made, partly
 * through those stored references and partly by looking children up by name. Object names are
 * therefore part of the contract between the two. Screens and dialogues other than the main menu
 * are built complete and then switched off, so showing one later is a matter of activating it.
 * Among siblings on one canvas, the order of creation decides what is drawn on top.
 */
#include "content/InterfaceBuilder.h"

#include <string>

#include "battlefield/CurrencyAnimationHandler.h"
#include "content/EffectLooks.h"
#include "content/LevelStripHighlight.h"
#include "content/Palette.h"
#include "core/BonusLevelManager.h"
#include "core/GameManager.h"
#include "interface/SettingManager.h"
#include "interface/UIManager.h"
#include "platform/Effects.h"
#include "platform/Ui.h"
#include "progression/BowSkinBtnInfo.h"

namespace wb {

namespace {

// ---- palette ----
using namespace palette::ui;

// Anchors are fractions of the parent's rectangle, with (0, 0) at the bottom left and (1, 1) at
// the top right. Positions are measured from the anchor with y upwards, so something hung from
// kTop needs a negative y to be on the screen, and something standing on kBottom a positive one.
const Vector2 kCentre{0.5f, 0.5f};
const Vector2 kTop{0.5f, 1};
const Vector2 kBottom{0.5f, 0};
const Vector2 kTopRight{1, 1};
const Vector2 kTopLeft{0, 1};
const Vector2 kUpgradeCell{200, 170};  // one upgrade button
// The play title's margins: clear of the settings button on the left and the coin counter on the right.
constexpr float kTitleLeft = 130, kTitleRight = 265;

// `size` is the sprite's own size, independent of the rectangle it is drawn in: the arrow picture
// over the upgrade bar is a 64-unit sprite in a 56-unit rectangle.
Sprite Named(const char* name, Vector2 size = {96, 96}) { return Sprite{name, size}; }

// An object with a rectangle under `parent`: anchored at `anchor` (both anchors), at `pos` from
// it, of `size` canvas units.
GameObject* Node(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, Vector2 anchor = kCentre) {
  // With both anchors on one point, sizeDelta is the actual size. Callers that spread the anchors
  // afterwards change its meaning to "difference from the parent's size" and have to set it again,
  // as the play title and the score screen do.
  GameObject* go = GameObject::Create(name, parent);
  RectTransform& r = go->AddComponent<RectTransform>();
  r.anchorMin = r.anchorMax = anchor;
  r.sizeDelta = size;
  r.SetAnchoredPosition(pos);
  return go;
}

// Fills its parent.
GameObject* Stretch(const std::string& name, Transform* parent) {
  // The anchors sit on the parent's opposite corners, so a sizeDelta of zero means exactly the
  // parent's size, and the rectangle follows the parent when the screen's shape changes. There is
  // no graphic on it: by itself it draws nothing and takes no presses.
  GameObject* go = GameObject::Create(name, parent);
  RectTransform& r = go->AddComponent<RectTransform>();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.sizeDelta = {0, 0};
  r.SetAnchoredPosition({0, 0});
  return go;
}

// The returned pointer refers to a component owned by the game object; callers keep it for
// convenience and never delete it. The same holds for the other helpers' results.
Image* AddImage(GameObject* go, Color color, Sprite sprite = {}) {
  Image& image = go->AddComponent<Image>();
  image.color = color;
  image.sprite = sprite;
  return &image;
}

Image* Panel(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, Color color,
             Vector2 anchor = kCentre, Sprite sprite = {}) {
  return AddImage(Node(name, parent, pos, size, anchor), color, sprite);
}

// A filled image reveals part of its rectangle instead of being resized, so the size given here is
// that of a full bar and stays fixed while the value changes.
Image* Bar(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, Color color) {
  Image* bar = Panel(name, parent, pos, size, color);
  bar->type = Image::Type::Filled;
  bar->fillMethod = Image::FillMethod::Horizontal;
  return bar;
}

Text* Label(const std::string& name, Transform* parent, const std::string& text, Vector2 pos, Vector2 size,
            int fontSize, Color color = kWhite, TextAnchor align = TextAnchor::MiddleCenter, Vector2 anchor = kCentre) {
  Text& t = Node(name, parent, pos, size, anchor)->AddComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = align;
  return &t;
}

// A button with a background image and a label named <name>Label.
GameObject* MakeButton(const std::string& name, Transform* parent, const std::string& label, Vector2 pos, Vector2 size,
                       Color color, int fontSize = 34, Vector2 anchor = kCentre) {
  // The label is created even when its text is empty, and its name must stay `name` + "Label":
  // VideoSign and the recolouring of the claim button find it that way. No handler is attached
  // here; a button does nothing until Bind or another owner of the button adds one.
  Image* bg = Panel(name, parent, pos, size, color, anchor);
  Button& b = bg->gameObject().AddComponent<Button>();
  b.targetGraphic = bg;
  Label(name + "Label", &bg->transform(), label, {0, 0}, size, fontSize);
  return &bg->gameObject();
}

// A picture on a button, drawn over it and letting presses through to it.
Image* Icon(const std::string& name, GameObject* button, const char* sprite, Vector2 pos, float size) {
  Image* icon = Panel(name, &button->transform(), pos, {size, size}, kWhite, kCentre, Named(sprite, {size, size}));
  icon->raycastTarget = false;
  return icon;
}

// Marks a button as one that plays a video: the video sign at its left, the label moved right.
void VideoSign(GameObject* button, float width) {
  // For a 520-wide button the sign is centred at -212 and covers -240 to -184. The label becomes
  // 410 wide around x 36, so it covers -169 to 241: 15 units clear of the sign and inside the
  // button's right edge at 260. The margins are constants, so the same gaps result for any width.
  Icon(button->name + "VideoIcon", button, "video", {-width / 2 + 48, 0}, 56);
  if (Transform* label = button->transform().Find(button->name + "Label"))
    if (RectTransform* r = label->GetComponent<RectTransform>()) {
      r->sizeDelta.x = width - 110;
      r->SetAnchoredPosition({36, 0});
    }
}

GameObject* Particles(const std::string& name, Transform* parent, const char* look, Vector2 pos) {
  // The rectangle only marks the emitter's place; its 10 by 10 size does not limit where particles
  // go. With playOnAwake set, an effect under a hidden screen needs no separate start call when
  // that screen is shown.
  GameObject* go = Node(name, parent, pos, {10, 10});
  ParticleSystem& ps = EffectLooks::Add(*go, look);
  ps.playOnAwake = true;
  return go;
}

// Shorthands for "the parent to build under". Neither accepts null.
Transform* T(GameObject* go) { return &go->transform(); }
Transform* T(Component* c) { return &c->transform(); }

// Dialogues draw over the whole interface, the menu's cross-promotion and the coin counter too.
void OnTop(Image* dialogue) {
  // A nested canvas follows its parent's order unless overrideSorting is set. The orders in use,
  // from back to front: touch controls -1, main canvas at its default, score-screen count and
  // buttons 1, off-screen markers 3, cross-promotion 5, coin counter 10, dialogues 20. A new layer
  // has to be fitted into this sequence.
  Canvas& own = dialogue->gameObject().AddComponent<Canvas>();
  own.overrideSorting = true;
  own.sortingOrder = 20;
}

// A menu dialogue: a dim over the whole screen (which takes the presses meant for what lies
// beneath) named `name`, holding the visible panel named `name` + "Panel", which it returns.
Image* DimmedDialogue(const std::string& name, Transform* canvas, Vector2 pos, Vector2 size) {
  // The dim is the dialogue and the panel only its content, so a caller that wants to show or hide
  // the dialogue must go to the returned panel's parent. The "Panel" suffix is relied on by Bind
  // and by EntranceAnimations.
  Image* dim = AddImage(Stretch(name, canvas), kDim);
  OnTop(dim);
  return Panel(name + "Panel", T(dim), pos, size, kPanel);
}

// ---- screens ----

void BuildCoins(UIManager& ui, Transform* canvas, InterfaceParts& parts) {
  // Centred 130 left of the right edge and 240 wide, the counter covers the strip from 250 to 10
  // units off that edge. kTitleRight, 265, keeps the play title 15 units away from it, so widening
  // the counter means raising that constant too.
  GameObject* holder = Node("GobalCoinsParentCanvas", canvas, {-130, -60}, {240, 80}, kTopRight);
  Canvas& coins = holder->AddComponent<Canvas>();
  coins.overrideSorting = true;
  coins.sortingOrder = 10;
  ui.GobalCoinsParentCanvas = &coins;
  Image* plate = Panel("CoinCounterBackground", T(holder), {0, 0}, {240, 72}, kPanel);
  Image* icon = Panel("CoinIcon", T(plate), {-85, 0}, {56, 56}, kGold, kCentre, Named("coin", {56, 56}));
  ui.CoinText = Label("CoinText", T(plate), "0", {30, 0}, {150, 64}, 38, kGold, TextAnchor::MiddleRight);
  // The play balance always reads the same as the menu's: one counter, in one place.
  ui.GameplayCoinText = Label("GameplayCoinText", T(plate), "0", {30, 0}, {150, 64}, 38, kGold, TextAnchor::MiddleRight);
  // Handed out separately because UIManager has no field for the icon, only for the two texts.
  parts.coinTarget = T(icon);
}

// Runs before the upgrade bar is built, because the bar is created as a child of the menu object
// stored here. Unlike the other screens, the menu is left active.
void BuildMainMenu(UIManager& ui, Transform* canvas) {
  GameObject* menu = Stretch("MainMenuDialogue", canvas);
  ui.MainMenuDialogue = menu;
  Label("MainMenuTitleText", T(menu), "WARDLEBOW", {0, -200}, {660, 120}, 84, kGold, TextAnchor::MiddleCenter, kTop);
  Label("MainMenuTapToPlayText", T(menu), "TAP TO PLAY", {0, -120}, {440, 72}, 48);

  // Five stops of the current block of levels.
  Image* strip = Panel("MainMenuLevelProgressUIParent", T(menu), {0, -335}, {560, 110}, kPanel, kTop);
  ui.MainMenuLevelProgressUIParent = &strip->gameObject();
  // The contents just fit: five stops of 72 and four gaps of 34 make 496, plus 60 of side padding
  // is 556 of the strip's 560 units. Vertically 15 + 72 + 23 is the full 110. The larger padding
  // below leaves room for the mark under each stop, so a sixth stop or a larger one needs a new
  // strip size.
  HorizontalLayoutGroup& row = strip->gameObject().AddComponent<HorizontalLayoutGroup>();
  row.spacing = 34;
  row.childAlignment = TextAnchor::MiddleCenter;
  row.padding = {30, 30, 15, 23};
  LevelStripHighlight& highlight = strip->gameObject().AddComponent<LevelStripHighlight>();
  for (int i = 0; i < 5; ++i) {
    // Round stops: the pictures are discs.
    Image* stop = Panel("MainMenuLevelProgressUIImage" + std::to_string(i), T(strip), {0, 0}, {72, 72}, kWhite);
    // The picture, the stop and the mark are pushed in the same pass, so index i means the same
    // stop in all three lists.
    ui.MainMenuLevelProgressUIImages.push_back(stop);
    highlight.stops.push_back(stop);
    // The mark is a child of its stop, not of the strip, so the layout group does not count it as
    // another item in the row. At -46 it lies just below the 72-unit disc, whose edge is at -36.
    GameObject* mark = &Panel("MainMenuLevelProgressUICurrentMark" + std::to_string(i), T(stop), {0, -46}, {44, 7}, kGold)->gameObject();
    mark->GetComponent<Image>()->raycastTarget = false;
    mark->SetActive(false);
    highlight.marks.push_back(mark);
  }
  ui.MainMenuLevelProgressUINormalImageSpriteComplete = Named("stop_normal_done");
  ui.MainMenuLevelProgressUINormalImageSpriteUnComplete = Named("stop_normal");
  ui.MainMenuLevelProgressUIBossImageSpriteComplete = Named("stop_boss_done");
  ui.MainMenuLevelProgressUIBossImageSpriteUnComplete = Named("stop_boss");
  ui.MainMenuLevelProgressUIBonusImageSpriteUnComplete = Named("stop_bonus");
  ui.MainMenuLevelProgressUIPrincessLevelImageSpriteComplete = Named("stop_princess_done");
  ui.MainMenuLevelProgressUIPrincessLevelImageSpriteUnComplete = Named("stop_princess");

  Text* info = Label("MainMenuBonusLevelTextInformation", T(menu), "", {0, -430}, {640, 80}, 30, kGold,
                     TextAnchor::MiddleCenter, kTop);
  info->gameObject().SetActive(false);
  ui.MainMenuBonusLevelTextInformation = info;

  // The bow entry lives inside its parent, which the level start hides up to level 2.
  GameObject* bowEntry = Stretch("BowSkinSelectionParent", T(menu));
  // The parent covers the whole menu but has no image, so it does not block the tap to play.
  // Hiding it removes the button and its indicator together, whatever state the indicator is in.
  ui.BowSkinSelectionParent = bowEntry;
  GameObject* skins = MakeButton("MainMenuSkinSelectionButton", T(bowEntry), "BOWS", {90, 60}, {140, 140}, kBlue, 30,
                                 {0, 0.5f});
  ui.MainMenuSkinSelectionButton = skins;
  GameObject* indicator = &Panel("MainMenuSkinSelectionIndicator", T(skins), {55, 55}, {36, 36}, kRed)->gameObject();
  indicator->SetActive(false);
  ui.MainMenuSkinSelectionIndicator = indicator;
}


// One button of the upgrade bar, named after its track.
UIManager::UpgradeButtonsInfo UpgradeButton(const std::string& track, UIManager::UpgradeType_ type, Transform* parent,
                                            const std::string& title) {
  // The price and the "FREE" part occupy the same place, at (0, -45), so only one of them may be
  // active at a time; the button starts with the price showing. The button's own label is left
  // empty because the name, level and price are separate texts that change independently. The
  // result is a plain record of pointers into the scene, copied into UIManager's list.
  UIManager::UpgradeButtonsInfo info;
  info.UpgradeType = type;
  GameObject* go = MakeButton(track + "UpgradeButton", parent, "", {0, 0}, kUpgradeCell, kGreen, 26);
  info.UpgradeButton = go->GetComponent<Button>();
  info.ButtonImage = go->GetComponent<Image>();
  info.ButtonAvailableSprite = Named("upgrade_available", kUpgradeCell);
  info.ButtonDisableSprite = Named("upgrade_disabled", kUpgradeCell);
  info.UpgradeButtonNameText = Label(track + "UpgradeNameText", T(go), title, {0, 54}, {190, 40}, 28);
  info.UpgradeText = Label(track + "UpgradeLevelText", T(go), "LVL 0", {0, 10}, {190, 40}, 26);
  GameObject* coinPart = Node(track + "UpgradeCoinPortion", T(go), {0, -45}, {190, 64});
  Panel(track + "UpgradeCoinIcon", T(coinPart), {-60, 0}, {40, 40}, kGold, kCentre, Named("coin", {40, 40}));
  info.UpgradePriceText = Label(track + "UpgradePriceText", T(coinPart), "0", {20, 0}, {120, 60}, 32, kGold);
  info.UpgradeCoinPortionParent = coinPart;
  GameObject* videoPart = Node(track + "UpgradeRewardedPortion", T(go), {0, -45}, {190, 64});
  // Free for a video: the video sign says so.
  Icon(track + "UpgradeRewardedIcon", videoPart, "video", {-55, 0}, 44);
  Label(track + "UpgradeRewardedText", T(videoPart), "FREE", {25, 0}, {120, 60}, 32);
  videoPart->SetActive(false);
  info.UpgradeRewardedPortionParent = videoPart;
  GameObject* mark = &Panel(track + "UpgradeIndicator", T(go), {88, 73}, {30, 30}, kRed)->gameObject();
  mark->SetActive(false);
  info.UpgradeIndicator = mark;
  return info;
}

void BuildUpgradeBar(UIManager& ui, Transform* menu) {
  // Up to six tracks: rows of three from the bottom, so the first three sit low with the rest
  // unlocked above them.
  Image* bar = Panel("UpgradeParent", menu, {0, 220}, {700, 380}, kClear, kBottom);
  ui.UpgradeParent = &bar->gameObject();
  GameObject* slots = Node("UpgradeButtonDirectParent", T(bar), {0, 0}, {700, 380});
  // Three cells of 200 and two gaps of 16 take 632 of the 700 units, and two rows of 170 with a
  // gap of 14 take 354 of 380. The grid places the buttons, so the position passed to MakeButton
  // has no effect. A seventh track would start a third row that no longer fits.
  GridLayoutGroup& row = slots->AddComponent<GridLayoutGroup>();
  row.cellSize = kUpgradeCell;
  row.spacing = {16, 14};
  row.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  row.constraintCount = 3;
  row.childAlignment = TextAnchor::LowerCenter;
  ui.UpgradeButtonDirectParent = slots;
  using U = UIManager::UpgradeType_;
  // This order is the order of the buttons in the grid and of ui.upgradesbtns. Keep ArrowCount
  // first, since the arrow picture below is attached to element 0. The track name is also the
  // prefix of every object name inside the button.
  const struct {
    const char* track;
    U type;
    const char* title;
  } tracks[] = {{"ArrowCount", U::ArrowCountUpgrade, "Arrows"}, {"ArrowForce", U::ArrowForceUpgrade, "Range"},
                {"ArrowDamage", U::ArrowDamageUpgrade, "Damage"}, {"Gate", U::GateUpgrade, "Gate"},
                {"BowShoot", U::BowShootUpgrade, "Reload"},     {"Chest", U::ChestUpgrade, "Chest"}};
  for (const auto& t : tracks) {
    // The lock that follows compares enum values, so it depends on GateUpgrade and the tracks
    // after it being declared later than the first three, not on their place in the table.
    ui.upgradesbtns.push_back(UpgradeButton(t.track, t.type, T(slots), t.title));
    // Tracks beyond the first three wait locked until the upgrades unlock them.
    if (t.type >= U::GateUpgrade) ui.upgradesbtns.back().UpgradeButton->gameObject().SetActive(false);
  }
  ui.ArrowUpgradeUpdateImage = Panel("ArrowUpgradeUpdateImage", T(ui.upgradesbtns[0].UpgradeButton), {0, 112},
                                     {56, 56}, kWhite, kCentre, Named("arrows_1", {64, 64}));
  // Pictures are numbered from 1 and the list from 0: arrows_1 is element 0 and arrows_28 is
  // element 27.
  for (int i = 1; i <= 28; ++i) ui.ArrowsUpgradeUpgateSprites.push_back(Named(("arrows_" + std::to_string(i)).c_str(), {64, 64}));
  bar->gameObject().SetActive(false);  // shown from the second level on

  // Created after the bar under the same parent, so its dim is drawn over the bar. The position
  // object below is an empty rectangle that only supplies a place and a scale for buttons.
  GameObject* tutorial = &Panel("ArrowUpgradeTutorial", menu, {0, 0}, {720, 1280}, {0, 0, 0, 0.45f})->gameObject();
  // Between the side buttons and "tap to play", so neither covers it.
  Label("ArrowUpgradeTutorialText", T(tutorial), "Upgrade your arrows!", {0, -35}, {640, 50}, 40, kGold);
  // The tutorial lays the three buttons 310 units apart from a point left of centre; drawn at 0.8
  // and shifted left, the row sits centred and inside a 720-wide screen.
  Transform* tutorialRow = &Node("ArrowUpgradeTutorialPosition", T(tutorial), {-108, 200}, {700, 250}, kBottom)->transform();
  // At this scale the spacing of 310 becomes 248 and a 200-wide button 160, so the three span 2 x
  // 248 + 160 = 656 units and fit a 720-wide screen with 64 to spare.
  tutorialRow->SetLocalScale(Vector3::one() * 0.8f);
  ui.ArrowUpgradeTutorialPosition = tutorialRow;
  tutorial->SetActive(false);
  ui.ArrowUpgradeTutorial = tutorial;
}

// The fixed texts, bars and counters of the play screen. Those that appear only at certain moments
// are switched off one by one as well as with the screen, so activating the screen does not bring
// them up.
void BuildPlayHud(UIManager& ui, Transform* canvas) {
  GameObject* play = Stretch("GamePlayDialogue", canvas);
  ui.GamePlayDialogue = play;
  // The zero width is intended: once the anchors below are spread across the parent, it means "no
  // wider or narrower than the parent".
  Image* top = Panel("GamePlayTopBar", T(play), {0, -60}, {0, 120}, {0, 0, 0, 0.25f}, kTop);
  RectTransform* topRect = top->GetComponent<RectTransform>();
  topRect->anchorMin = {0, 1};  // spans the width of any screen
  topRect->anchorMax = {1, 1};
  // The title takes the room between the settings button and the coin counter, on any screen
  // width, and shrinks to fit a long one.
  Text* title = Label("GamePlayLevelNumberText", T(top), "Level 1", {0, 0}, {0, 80}, 44);
  RectTransform* titleRect = title->GetComponent<RectTransform>();
  titleRect->anchorMin = {0, 0.5f};
  titleRect->anchorMax = {1, 0.5f};
  // The width is the bar's minus both margins, and the centre moves by half their difference. On a
  // 720-wide screen that is 325 units wide, centred 67.5 left of the middle: from 130 to 455,
  // which is 265 short of the right edge. Changing only one of the two lines would push the title
  // under a neighbour.
  titleRect->sizeDelta = {-(kTitleLeft + kTitleRight), 80};
  titleRect->SetAnchoredPosition({(kTitleLeft - kTitleRight) / 2, 0});
  title->resizeTextForBestFit = true;
  title->resizeTextMinSize = 24;
  title->resizeTextMaxSize = 44;
  ui.GamePlayLevelNumberText = title;
  // The lines under the top bar are stacked without overlap, measured down from the top: timer 125
  // to 195, boss plate 217 to 263, message 285 to 375, head-shot text 390 to 490. They can all be
  // visible at once, so a taller one needs the ones below it moved.
  Text* timer = Label("GamePlayTimerText", T(play), "00:00:00", {0, -160}, {360, 70}, 44, kWhite,
                      TextAnchor::MiddleCenter, kTop);
  timer->gameObject().SetActive(false);
  ui.GamePlayTimerText = timer;
  Text* message = Label("GamePlayCustomText", T(play), "", {0, -330}, {660, 90}, 44, kGold, TextAnchor::MiddleCenter, kTop);
  message->gameObject().SetActive(false);
  ui.GamePlayCustomText = message;
  // Under the message line, in the open sky above the field, clear of the coin counter.
  Text* pop = Label("GamePlayHeadShotText", T(play), "HEADSHOT", {0, -440}, {520, 100}, 64, kGold,
                    TextAnchor::MiddleCenter, kTop);
  pop->gameObject().SetActive(false);
  ui.GamePlayHeadShotText = pop;

  // The plate is the object that gets shown and hidden; bar, icon and name follow as its children.
  // The bar is shifted right by 20 to make room for the icon at the left end, and the name is
  // created after the bar so that it is drawn on it.
  Image* boss = Panel("GamePlayBossHealthParent", T(play), {0, -240}, {520, 46}, kPanel, kTop);
  ui.GamePlayBossEnemyHealthBar = Bar("GamePlayBossEnemyHealthBar", T(boss), {20, 0}, {460, 30}, kRed);
  // Whose life it is: the boss mark at the left end and a name on the bar.
  Panel("GamePlayBossHealthIcon", T(boss), {-232, 0}, {56, 56}, kWhite, kCentre, Named("stop_boss", {56, 56}));
  Label("GamePlayBossHealthLabel", T(boss), "BOSS", {20, 0}, {200, 32}, 26, kWhite);
  boss->gameObject().SetActive(false);
  ui.GamePlayBossHealthParent = &boss->gameObject();

  GameObject* gate = Node("GamePlayDoorHealthBarParent", T(play), {0, 90}, {620, 90}, kBottom);
  ui.GamePlayDoorHealthBarParent = gate;
  GameObject* ultimate = Node("GamePlayDoorHealthBarUltimateParent", T(gate), {0, 0}, {620, 90});
  ui.GamePlayDoorHealthBarUltimateParent = ultimate;
  ui.GamePlayDoorHealthBarBG = Panel("GamePlayDoorHealthBarBG", T(ultimate), {30, 0}, {540, 44}, kPanel);
  // The fill is 12 units smaller than its background each way, which leaves an even border of 6.
  // It is a child of the background, so both move together.
  ui.GamePlayDoorHealthFillBar = Bar("GamePlayDoorHealthFillBar", T(ui.GamePlayDoorHealthBarBG.get()), {0, 0}, {528, 32}, kGreen);
  ui.GameplayDoorHealthFillBarDoorImage =
      Panel("GameplayDoorHealthFillBarDoorImage", T(ultimate), {-270, 0}, {80, 80}, kWhite, kCentre, Named("gate_icon", {80, 80}));
  play->SetActive(false);
}

// A canvas's particles draw over its widgets. The score screen's count and buttons sort just
// above the main canvas, so they read over the coin burst that springs from the count and falls
// past them, and stay under the dialogues that open over the screen.
void AboveCoinBurst(GameObject& widget) {
  Canvas& layer = widget.AddComponent<Canvas>();
  layer.overrideSorting = true;
  layer.sortingOrder = 1;
}

void BuildLevelComplete(UIManager& ui, Transform* canvas) {
  // The size given here serves only until the anchors are spread. It then has to be reset to zero,
  // or it would be added to the parent's size and the dim would be twice as large as the screen.
  Image* screen = Panel("LevelCompleteDialogue", canvas, {0, 0}, {InterfaceBuilder::kWidth, InterfaceBuilder::kHeight}, kDim);
  RectTransform* r = screen->GetComponent<RectTransform>();
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 1};
  r->sizeDelta = {0, 0};
  ui.LevelCompleteDialogue = &screen->gameObject();
  Image* panel = Panel("LevelCompleteInsideParent", T(screen), {0, 20}, {640, 940}, kPanel);
  ui.LevelCompleteInsideParent = &panel->gameObject();
  Transform* p = T(panel);
  ui.LevelCompleteLevelClearText = Label("LevelCompleteLevelClearText", p, "LEVEL 1", {0, 390}, {600, 90}, 56, kGold);
  Label("LevelCompleteClearedText", p, "CLEARED!", {0, 315}, {600, 60}, 40);

  // Returns the line so that the caller can hang the value on it, and hide both with one object.
  // The caption covers -280 to 40 and the values at x 180 cover 80 to 280, which fills the
  // 560-wide line and leaves a gap of 40 between them.
  auto row = [&](const std::string& name, const std::string& caption, float y) {
    GameObject* line = Node(name, p, {0, y}, {560, 60});
    Label(name + "Caption", T(line), caption, {-120, 0}, {320, 56}, 32, kWhite, TextAnchor::MiddleLeft);
    return line;
  };
  ui.LevelCompleteKillCountText =
      Label("LevelCompleteKillCountText", T(row("LevelCompleteKillCountRow", "Body kills", 220)), "0", {180, 0}, {200, 56}, 36, kWhite, TextAnchor::MiddleRight);
  ui.LevelCompleteHeadShotCountText =
      Label("LevelCompleteHeadShotCountText", T(row("LevelCompleteHeadShotCountRow", "Head shots", 150)), "0", {180, 0}, {200, 56}, 36, kWhite, TextAnchor::MiddleRight);
  GameObject* head = row("LevelCompleteHeadCoinsTextParent", "Head-shot coins", 80);
  ui.LevelCompleteHeadCoinsTextParent = head;
  ui.LevelCompleteHeadShotCoinCountText =
      Label("LevelCompleteHeadShotCoinCountText", T(head), "+0", {180, 0}, {200, 56}, 36, kGold, TextAnchor::MiddleRight);
  GameObject* treasure = row("LevelCompleteTreasureCoinsTextParent", "Treasure", 10);
  ui.LevelCompleteTreasureCoinsTextParent = treasure;
  ui.LevelCompleteTrasureCoinText =
      Label("LevelCompleteTrasureCoinText", T(treasure), "0", {180, 0}, {200, 56}, 36, kGold, TextAnchor::MiddleRight);
  // At y 45 this row lies midway between the head-shot row at 80 and the treasure row at 10. With
  // a height of 60 it overlaps both, so it has to take their place and not be shown along with
  // them.
  GameObject* bonus = row("LevelCompleteBonusLevelCoinsTextParent", "Bonus level coins", 45);
  bonus->SetActive(false);
  ui.LevelCompleteBonusLevelCoinsTextParent = bonus;
  GameObject* total = row("LevelCompleteCoinRow", "Coins earned", -70);
  // The coin burst springs from the count and sprays up and out to the right, so it never falls
  // over the caption to the count's left.
  GameObject* burst = Particles("LevelCompleteCoinParticles", T(total), EffectLooks::kCoins, {230, 0});
  // Must come after Particles, which applies the Coins look with its faster range of 3 to 6.
  burst->GetComponent<ParticleSystem>()->main.startSpeed = {2.5f, 4.5f};
  // The emitter sprays along its forward axis, turned to point 40 degrees right of straight up.
  const float lean = 40 * Mathf::Deg2Rad;
  // The direction is about (0.64, 0.77, 0), to the right and mostly up in the plane of the canvas.
  // The second argument is the up vector; the usual one lies close to the spray's own direction,
  // while back is at right angles to it and gives a well-defined rotation.
  burst->transform().SetLocalRotation(Quaternion::LookRotation({std::sin(lean), std::cos(lean), 0}, Vector3::back()));
  ui.LevelCompleteCoinParticles = burst;
  ui.LevelCompleteCoinText = Label("LevelCompleteCoinText", T(total), "0", {180, 0}, {200, 56}, 44, kGold, TextAnchor::MiddleRight);
  AboveCoinBurst(ui.LevelCompleteCoinText->gameObject());

  GameObject* twice = MakeButton("LevelCompleteDoubleCoinButton", p, "DOUBLE COINS", {0, -190}, {520, 110}, kBlue, 34);
  VideoSign(twice, 520);
  ui.LevelCompleteDoubleCoinButton = twice;
  // A child of the button though it is drawn beneath it: the button's lower edge is at -55 and the
  // text covers -55 to -105. It therefore disappears with the button.
  ui.LevelCompleteDoubleCoinText = Label("LevelCompleteDoubleCoinText", T(twice), "+0", {0, -80}, {300, 50}, 30, kGold);
  ui.LevelCompleteNextBtn = MakeButton("LevelCompleteNextBtn", p, "NEXT", {140, -380}, {260, 100}, kGreen, 40);
  GameObject* claim = MakeButton("LevelCompleteClaimBtn", p, "CLAIM", {-140, -380}, {260, 100}, kGold, 40);
  // White on gold does not read: the gold button takes dark lettering.
  if (Transform* label = claim->transform().Find("LevelCompleteClaimBtnLabel")) label->GetComponent<Text>()->color = kPanel;
  // Sign and label are children of their button, so the layer set on the button lifts them too.
  // The count above had to be lifted separately because it belongs to a row that stays on the main
  // canvas.
  for (GameObject* button : {twice, ui.LevelCompleteNextBtn.get(), claim}) AboveCoinBurst(*button);

  // Attached to the screen and not to the panel, so it does not depend on the panel's position or
  // scale. At 500 it starts just over the panel's top edge, which is at 20 + 470 = 490.
  ui.LevelCompleteConfetticParticles = Particles("LevelCompleteConfetticParticles", T(screen), EffectLooks::kConfetti, {0, 500});
  screen->gameObject().SetActive(false);
}

void BuildGameOver(UIManager& ui, Transform* canvas) {
  // Size zero with spread anchors fills the parent, so nothing has to be reset as on the score
  // screen.
  Image* screen = Panel("GameOverDialogue", canvas, {0, 0}, {0, 0}, kDim);
  RectTransform* r = screen->GetComponent<RectTransform>();
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 1};
  ui.GameOverDialogue = &screen->gameObject();
  Image* panel = Panel("GameOverInsideParent", T(screen), {0, 20}, {640, 760}, kPanel);
  Transform* p = T(panel);
  Label("GameOverTitleText", p, "LEVEL FAILED", {0, 290}, {600, 90}, 56, kRed);
  Label("GameOverCoinCaption", p, "Coins earned", {0, 170}, {600, 60}, 34);
  Panel("GameOverCoinIcon", p, {-45, 90}, {64, 64}, kGold, kCentre, Named("coin", {64, 64}));
  // Left-aligned from x -13, exactly where the coin's right edge is (-45 + 32). The amount thus
  // grows to the right, and the coin keeps its place whatever the number of digits.
  ui.GameOverCoinText = Label("GameOverCoinText", p, "0", {77, 90}, {180, 80}, 56, kGold, TextAnchor::MiddleLeft);
  ui.GameOverSkipLevelBtn = MakeButton("GameOverSkipLevelBtn", p, "SKIP LEVEL", {0, -60}, {520, 110}, kBlue, 34);
  VideoSign(ui.GameOverSkipLevelBtn.get(), 520);
  ui.GameOverRetryButton = MakeButton("GameOverRetryButton", p, "RETRY", {0, -240}, {380, 110}, kGreen, 42);
  screen->gameObject().SetActive(false);
}

void BuildTutorial(UIManager& ui, Transform* canvas) {
  GameObject* tutorial = Stretch("TutorialDialogue", canvas);
  // Text and hand sit below and beside the tutorial soldier, never on him.
  Label("TutorialText", T(tutorial), "Drag to aim, release to shoot", {0, 195}, {640, 80}, 38, kWhite,
        TextAnchor::MiddleCenter, kBottom);
  Panel("TutorialHand", T(tutorial), {170, 300}, {90, 90}, kWhite, kBottom, Named("hand", {90, 90}));
  tutorial->SetActive(false);
  ui.TutorialDialogue = tutorial;
  // An empty rectangle that draws nothing. It is a child of the tutorial, so it is active in the
  // scene only while the tutorial is.
  GameObject* off = Node("TutorialOff", T(tutorial), {0, 0}, {10, 10});
  ui.TutorialOff = off;
  // A sibling of the tutorial dialogue, not a child, so this hint can stay up after the dialogue
  // is hidden.
  GameObject* always = Stretch("TutorialAlwaysOn", canvas);
  Label("TutorialAlwaysOnText", T(always), "Shoot the head for a coin!", {0, 470}, {640, 60}, 30, kGold,
        TextAnchor::MiddleCenter, kBottom);
  always->SetActive(false);
  ui.TutorialAlwaysOn = always;
}

void BuildUpgradeInformation(UIManager& ui, Transform* canvas) {
  // There is no dim around this one: the panel is itself the dialogue, and its children are found
  // directly under it.
  Image* panel = Panel("UpgradeDialogueInformationDialogue", canvas, {0, 80}, {600, 520}, kPanel);
  Label("UpgradeDialogueInformationTitle", T(panel), "NEW!", {0, 200}, {560, 70}, 48, kGold);
  ui.UpgradeDialogueInformationUpgradeItemImage =
      Panel("UpgradeDialogueInformationUpgradeItemImage", T(panel), {0, 40}, {160, 160}, kWhite);
  ui.UpgradeDialogueInformationItemNameText =
      Label("UpgradeDialogueInformationItemNameText", T(panel), "", {0, -110}, {560, 70}, 40);
  ui.UpgradeDialogueInformationItemNameText->resizeTextForBestFit = true;  // "Thunder Arrows Upgrade"
  ui.UpgradeDialogueInformationItemNameText->resizeTextMinSize = 24;
  ui.UpgradeDialogueInformationItemNameText->resizeTextMaxSize = 40;
  // The pointer is not stored anywhere. Bind finds the button by this name under the dialogue, so
  // the two strings have to change together.
  MakeButton("UpgradeDialogueInformationCloseBtn", T(panel), "OK", {0, -200}, {220, 80}, kGreen, 36);
  // Per upgrade type, the pictures the dialogue can show (arrow kinds by index).
  const char* arrows[] = {"arrow_normal", "arrow_fire", "arrow_nuke", "arrow_thunder", "arrow_flurry", "arrow_axe", "arrow_poison"};
  std::vector<Sprite> arrowSprites;
  for (const char* a : arrows) arrowSprites.push_back(Named(a, {80, 80}));
  // The outer index is the upgrade type, in the same order as the tracks of the upgrade bar, and
  // the inner one the picture within it. Only the first type has several, one for each arrow kind;
  // the others have a single entry at index 0.
  ui.UpgradeDialogueInformationUpgradeSprites = {arrowSprites, {Named("upgrade_force")}, {Named("upgrade_damage")},
                                                 {Named("upgrade_gate")}, {Named("upgrade_reload")}, {Named("upgrade_chest")}};
  OnTop(panel);
  panel->gameObject().SetActive(false);
  ui.UpgradeDialogueInformationDialogue = &panel->gameObject();
}

// The settings button sits under the end screens' dim, the dialogue over everything.
void BuildSettingsButton(Transform* canvas) {
  // The button covers 25 to 115 units from the left edge, and kTitleLeft, 130, keeps the play
  // title 15 units away. It is a direct child of the canvas, next to the settings dialogue, and
  // Bind relies on that to find it.
  GameObject* settings = MakeButton("SettingButton", canvas, "", {70, -60}, {90, 90}, kPanelLight, 40, kTopLeft);
  Icon("SettingButtonIcon", settings, "settings", {0, 0}, 64);
}

void BuildSettings(UIManager& ui, Transform* canvas) {
  Image* panel = DimmedDialogue("SettingDialogue", canvas, {0, 0}, {600, 560});
  Label("SettingTitleText", T(panel), "SETTINGS", {0, 215}, {400, 70}, 48, kGold);
  ui.SettingPrivacyPolicyButton = MakeButton("SettingPrivacyPolicyButton", T(panel), "PRIVACY POLICY", {0, 100}, {400, 80}, kBlue, 32);
  // The two switches: a button each, its picture showing the switch's state, its name below.
  auto toggle = [&](const char* name, const char* label, float x) {
    // The picture lies over most of the button, so it must let presses through; otherwise a press
    // on the symbol would not reach the button. It is returned because its sprite is what changes
    // when the switch is flipped.
    GameObject* button = MakeButton(name, T(panel), "", {x, -70}, {170, 170}, kPanelLight);
    Label(std::string(name) + "Name", T(panel), label, {x, -190}, {240, 50}, 30);
    Image* picture = Panel(std::string(name) + "Image", T(button), {0, 0}, {120, 120}, kWhite);
    picture->raycastTarget = false;
    return picture;
  };
  ui.SettingSoundImage = toggle("SettingSound", "SOUND", -130);
  ui.SettingVibrationImage = toggle("SettingVibration", "VIBRATION", 130);
  ui.SettingSoundOnSprite = Named("sound_on");
  ui.SettingSoundOffSprite = Named("sound_off");
  ui.SettingVibrationOnSprite = Named("vibration_on");
  ui.SettingVibrationOffSprite = Named("vibration_off");
  // Both pictures start as "on" so that they are never blank. No stored setting is read here.
  ui.SettingSoundImage->sprite = ui.SettingSoundOnSprite;
  ui.SettingVibrationImage->sprite = ui.SettingVibrationOnSprite;
  // The data-settings control has nothing behind it on this platform, so it is not shown.
  ui.SettingDataSettingButton = MakeButton("SettingDataSettingButton", T(panel), "DATA", {0, -270}, {400, 80}, kBlue, 32);
  ui.SettingDataSettingButton->SetActive(false);
  Icon("SettingCloseButtonIcon", MakeButton("SettingCloseButton", T(panel), "", {250, 230}, {70, 70}, kRed, 36), "close",
       {0, 0}, 44);
  // The panel's parent is the dim created by DimmedDialogue. Storing the panel instead would leave
  // the dim on the screen, still taking presses, after the dialogue was closed.
  ui.SettingDialogue = &panel->transform().parent()->gameObject();
  ui.SettingDialogue->SetActive(false);
}

void BuildBowProgression(UIManager& ui, Transform* canvas) {
  Image* panel = Panel("BowProgressionDialogue", canvas, {0, 20}, {640, 900}, kPanel);
  Transform* p = T(panel);
  ui.BowProgressionBowNameText = Label("BowProgressionBowNameText", p, "", {0, 360}, {600, 70}, 46, kGold);
  ui.BowProgressionBowProgressionText = Label("BowProgressionBowProgressionText", p, "NEW BOW", {0, 290}, {600, 60}, 34);
  Image* bowImage = Panel("BowProgressionBowImage", p, {0, 140}, {240, 240}, kWhite);
  bowImage->raycastTarget = false;
  ui.BowProgressionBowImage = bowImage;
  ui.BowProgressionBowPercentageText = Label("BowProgressionBowPercentageText", p, "%0", {0, -85}, {300, 60}, 40);
  Image* back = Panel("BowProgressFillBarBG", p, {0, -140}, {500, 40}, kPanelLight);
  // The fill is 10 units smaller than its background in both directions, a border of 5 all round.
  ui.BowProgressFillBar = Bar("BowProgressFillBar", T(back), {0, 0}, {490, 30}, kGold);
  GameObject* video = MakeButton("BowProgressionRewardedVideoButton", p, "", {0, -250}, {480, 100}, kBlue, 30);
  VideoSign(video, 480);
  ui.BowProgressionRewardedVideoButton = video;
  // The button's own label is empty, and this text takes over its role so that UIManager can
  // change it. It is placed by hand where VideoSign puts a label: shifted 36 to the right and 480
  // - 110 = 370 wide. A change to VideoSign's margins has to be repeated here.
  ui.BowProgressionRewardedVideoButtonDiscription =
      Label("BowProgressionRewardedVideoButtonDiscription", T(video), "+20%", {36, 0}, {370, 90}, 36);
  ui.BowProgressionCloseButton = MakeButton("BowProgressionCloseButton", p, "NO THANKS", {0, -370}, {320, 80}, kPanelLight, 30);
  // What the bow adds: arrows per volley and damage per hit.
  GameObject* stats = Node("BowProgressionUnlockStatsParent", p, {0, -20}, {560, 60});
  // The line covers -50 to 10 and fits the gap between the bow's picture, which ends at 20, and
  // the percentage, which begins at -55. The field named for range is the one with the caption
  // "Arrows".
  Label("BowProgressionUnlockStatsRangeCaption", T(stats), "Arrows", {-190, 0}, {140, 50}, 28, kWhite, TextAnchor::MiddleRight);
  ui.BowProgressionUnlockStatsRangeText =
      Label("BowProgressionUnlockStatsRangeText", T(stats), "", {-75, 0}, {80, 50}, 32, kGold, TextAnchor::MiddleLeft);
  Label("BowProgressionUnlockStatsDamageCaption", T(stats), "Damage", {90, 0}, {140, 50}, 28, kWhite, TextAnchor::MiddleRight);
  ui.BowProgressionUnlockStatsDamageText =
      Label("BowProgressionUnlockStatsDamageText", T(stats), "", {205, 0}, {80, 50}, 32, kGold, TextAnchor::MiddleLeft);
  stats->SetActive(false);
  ui.BowProgressionUnlockStatsParent = stats;
  OnTop(panel);
  panel->gameObject().SetActive(false);
  ui.BowProgressionDialogue = &panel->gameObject();
}

// One bow's button: its picture, what it adds, and the video sign while it waits to be taken.
void BowSkinButton(UIManager& ui, Transform* grid, int b) {
  // Bows are numbered from 1, and that number goes into the object name, the sprite name and
  // Index. The button is appended to a list counted from 0, so bow 3 is element 2 there. The
  // values read "?" until something fills them in, and the grid decides the button's position.
  const std::string name = "BowSkinSelectionSkinButton" + std::to_string(b);
  GameObject* go = MakeButton(name, grid, "", {0, 0}, {190, 190}, kPanelLight);
  BowSkinBtnInfo& info = go->AddComponent<BowSkinBtnInfo>();
  info.MyButton = go->GetComponent<Button>();
  info.ButtonImage = go->GetComponent<Image>();
  info.Index = b;
  Image* bow = Panel(name + "BowImage", T(go), {0, 32}, {96, 96}, kWhite, kCentre, Named(("bow_" + std::to_string(b)).c_str()));
  bow->raycastTarget = false;
  info.BowImage = bow;
  auto row = [&](const char* caption, float y) {
    Label(name + caption, T(go), caption, {-28, y}, {110, 28}, 20, kWhite, TextAnchor::MiddleRight);
    return Label(name + caption + "Value", T(go), "?", {58, y}, {44, 28}, 24, kGold, TextAnchor::MiddleLeft);
  };
  info.DamageText = row("Damage", -44);
  info.RangeText = row("Arrows", -72);
  GameObject* icon = &Icon(name + "VideoIcon", go, "video", {66, 66}, 44)->gameObject();
  icon->SetActive(false);
  info.RewardedVideoIcon = icon;
  ui.BowSkinSelectionSkinButtons.push_back(info.MyButton);
}

void BuildBowSkins(UIManager& ui, Transform* canvas) {
  Image* panel = Panel("BowSkinSelectionDialogue", canvas, {0, 0}, {680, 1000}, kPanel);
  Label("BowSkinSelectionTitle", T(panel), "BOWS", {0, 430}, {600, 80}, 52, kGold);
  GameObject* grid = Node("BowSkinSelectionSkinButtonsParent", T(panel), {0, 140}, {620, 400});
  // Three cells of 190 and two gaps of 20 take 610 of the 620 units; two rows and one gap take
  // exactly the 400 of the height. The grid is full with six bows, and a seventh would need a
  // taller area.
  GridLayoutGroup& cells = grid->AddComponent<GridLayoutGroup>();
  cells.cellSize = {190, 190};
  cells.spacing = {20, 20};
  cells.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  cells.constraintCount = 3;
  cells.childAlignment = TextAnchor::MiddleCenter;
  // One pass per bow keeps the button and the four picture lists in step: element b - 1 belongs to
  // bow b in each. The list of names further down is written out by hand in the same order and
  // needs an entry for every bow added here.
  for (int b = 1; b <= 6; ++b) {
    BowSkinButton(ui, T(grid), b);
    ui.BowSkinSelectionBowAvailableSprites.push_back(Named(("bow_" + std::to_string(b)).c_str()));
    ui.BowSkinSelectionBowUnAvailableSprites.push_back(Named(("bow_" + std::to_string(b) + "_locked").c_str()));
    ui.BowProgressUnlockedBowSprites.push_back(Named(("bow_" + std::to_string(b)).c_str(), {240, 240}));
    ui.BowProgressLockedBowSprites.push_back(Named(("bow_" + std::to_string(b) + "_locked").c_str(), {240, 240}));
  }
  // The bow in use, large: one picture per bow, BowSkinManager shows the selected one.
  Label("BowSkinSelectionPreviewCaption", T(panel), "IN USE", {0, -100}, {300, 44}, 30);
  // The previews are stacked on the same spot, so exactly one should be active. Bow 1 is the
  // starting choice.
  for (int b = 1; b <= 6; ++b) {
    Image* preview = Panel("BowSkinSelectionPreview" + std::to_string(b), T(panel), {0, -230}, {200, 200}, kWhite,
                           kCentre, Named(("bow_" + std::to_string(b)).c_str(), {200, 200}));
    preview->raycastTarget = false;
    preview->gameObject().SetActive(b == 1);
  }
  ui.BowProgressionBowName = {"Wooden Bow", "Hunter Bow", "Knight Bow", "Royal Bow", "Dragon Bow", "Storm Bow"};
  ui.BowSkinSelectionUnSelectedButtonSprite = Named("skin_button", {190, 190});
  ui.BowSkinSelectionSelectedButtonSprite = Named("skin_button_selected", {190, 190});
  GameObject* coins = MakeButton("BowSkinSelectionCoinRewardedVideoBtn", T(panel), "+150", {-150, -410}, {280, 90}, kBlue, 32);
  VideoSign(coins, 280);
  ui.BowSkinSelectionCoinRewardedVideoBtn = coins;
  MakeButton("BowSkinSelectionCloseBtn", T(panel), "BACK", {150, -410}, {240, 90}, kPanelLight, 32);
  OnTop(panel);
  panel->gameObject().SetActive(false);
  ui.BowSkinSelectionDialogue = &panel->gameObject();
}

void BuildBonusOffer(UIManager& ui, Transform* canvas) {
  Image* panel = DimmedDialogue("BonusLevelDialogue", canvas, {0, 40}, {690, 640});
  Label("BonusLevelTitle", T(panel), "BONUS LEVEL!", {0, 230}, {580, 80}, 52, kGold);
  Label("BonusLevelInfoText", T(panel), "Shoot for extra coins!", {0, 140}, {600, 60}, 34);
  // The label is left empty because the text has its own object, moved right to make room for the
  // advertisement sign at the left. The text and the sign can then be changed or hidden
  // separately.
  GameObject* play = MakeButton("BonusLevelPlayBonusLevelBtn", T(panel), "", {0, 0}, {440, 120}, kGreen, 36);
  ui.BonusLevelPlayBonusLevelBtn = play;
  ui.BonusLevelPlayBonusLevelText = Label("BonusLevelPlayBonusLevelText", T(play), "PLAY", {30, 0}, {300, 100}, 44);
  ui.BonusLevelPlayBonusLevelAdIconImage =
      Panel("BonusLevelPlayBonusLevelAdIconImage", T(play), {-150, 0}, {70, 70}, kWhite, kCentre, Named("ad_icon", {70, 70}));
  GameObject* declineArea = Node("BonusLevelNoThanksParent", T(panel), {0, -180}, {440, 100});
  // The decline button has a parent of its own, and both are handed to UIManager, so either can be
  // switched without touching the other.
  ui.BonusLevelNoThanksParent = declineArea;
  ui.BonusLevelNoThanksBtn = MakeButton("BonusLevelNoThanksBtn", T(declineArea), "NO THANKS", {0, 0}, {320, 80}, kPanelLight, 30);
  ui.BonusLevelDialogue = &panel->transform().parent()->gameObject();
  ui.BonusLevelDialogue->SetActive(false);
}

}  // namespace

// Creates the objects and returns the few that callers need beside UIManager. No handlers are
// attached yet, and the templates go to a separate place so that they do not appear in the scene.
InterfaceParts InterfaceBuilder::Build(UIManager& ui) {
  InterfaceParts parts;
  parts.ui = &ui;

  // The touch controls sit on their own canvas under the main one.
  GameObject* touch = GameObject::Create("TouchControlsCanvasParent");
  // The negative order puts this canvas behind the main one, so interface buttons get a press
  // before the aiming area does.
  touch->AddComponent<RectTransform>();
  touch->AddComponent<Canvas>().sortingOrder = -1;
  ui.TouchControlsCanvasParent = touch;

  GameObject* root = GameObject::Create("MainCanvas");
  root->AddComponent<RectTransform>();
  Canvas& canvas = root->AddComponent<Canvas>();
  parts.mainCanvas = &canvas;
  Transform* c = T(root);

  // The order matters in two ways. The upgrade bar reads ui.MainMenuDialogue, which the first call
  // sets. And later siblings are drawn over earlier ones, so the settings button comes before the
  // score and game-over screens, whose dims then cover it.
  BuildMainMenu(ui, c);
  BuildUpgradeBar(ui, &ui.MainMenuDialogue->transform());
  BuildPlayHud(ui, c);
  BuildTutorial(ui, c);
  BuildSettingsButton(c);
  BuildLevelComplete(ui, c);
  BuildGameOver(ui, c);
  BuildUpgradeInformation(ui, c);
  BuildBowProgression(ui, c);
  BuildBowSkins(ui, c);
  BuildBonusOffer(ui, c);
  BuildSettings(ui, c);
  BuildCoins(ui, c, parts);

  // The flying coins start at the centre of the screen.
  parts.coinParent = T(Node("CoinAnimationParent", c, {0, 0}, {10, 10}));

  GameObject* promoCanvas = GameObject::Create("CrossPromoCanvasParent");
  promoCanvas->AddComponent<RectTransform>();
  // Order 5 places it over the main canvas and under the coin counter and the dialogues. On the
  // main canvas it would be covered by every screen built after it.
  promoCanvas->AddComponent<Canvas>().sortingOrder = 5;
  ui.CrossPromoCanvasParent = promoCanvas;
  parts.crossPromo = &Panel("CrossPromo", T(promoCanvas), {-90, 60}, {140, 140}, kPanelLight, {1, 0.5f})->gameObject();
  Label("CrossPromoText", T(parts.crossPromo), "MORE GAMES", {0, 0}, {130, 100}, 24);

  {
    // While this object lives, new objects without a parent are created among the templates. The
    // braces end its life straight after the coin; without them, anything created later in the
    // function would also land there.
    ScopedBuildTarget templates(Runtime::Current().templates());
    Image* coin = AddImage(Node("FlyingCoin", nullptr, {0, 0}, {56, 56}), kGold, Named("coin", {56, 56}));
    coin->raycastTarget = false;
    parts.coinTemplate = &coin->gameObject();
  }
  return parts;
}

// Needs the finished interface, since it looks up objects that Build created. The references are
// copied into the handlers and tested at each press, so a press after a manager has gone does
// nothing.
void InterfaceBuilder::Bind(UIManager& ui, GameManager& gm) {
  Ref<GameManager> g = &gm;
  Ref<UIManager> u = &ui;
  // A missing element, or one without a Button, is passed over silently. After renaming an object,
  // check that its button still responds, because nothing here reports a failed lookup.
  auto on = [](const Ref<GameObject>& element, std::function<void()> f) {
    if (!element) return;
    if (Button* b = element->GetComponent<Button>()) b->onClick.AddListener(std::move(f));
  };
  on(ui.GameOverRetryButton, [g] { if (g) g->RetryGameOver(); });
  on(ui.GameOverSkipLevelBtn, [g] { if (g) g->ShowRewwardedVideotoSkipLevel(); });
  on(ui.LevelCompleteDoubleCoinButton, [g] { if (g) g->ShowRewardedVideoGetDoubleCoin(); });
  on(ui.LevelCompleteNextBtn, [g] { if (g) g->NextBtn(); });
  // Claim takes the coins as they are (no video) and goes on.
  if (ui.LevelCompleteInsideParent) {
    if (Transform* claim = ui.LevelCompleteInsideParent->transform().Find("LevelCompleteClaimBtn"))
      on(&claim->gameObject(), [g] {
        if (!g) return;
        // The coins must be claimed before NextBtn leaves the score screen. One handler does both,
        // which fixes the order.
        g->ClaimCoins();
        g->NextBtn();
      });
  }
  // The settings dialogue's controls belong to the SettingManager.
  auto settings = [](void (SettingManager::*handler)()) {
    // The manager is looked up at the moment of the press, so it need not exist when Bind runs,
    // and a later instance is picked up by itself. Only the member function is captured.
    return [handler] { if (SettingManager* s = SettingManager::instance) (s->*handler)(); };
  };
  if (ui.SettingDialogue) {
    Transform& panel = *ui.SettingDialogue->transform().Find("SettingDialoguePanel");
    // The opening button is not inside the dialogue but beside it on the canvas, hence the step up
    // to the parent. The other controls are children of the panel.
    if (Transform* open = ui.SettingDialogue->transform().parent()->Find("SettingButton"))
      on(&open->gameObject(), settings(&SettingManager::OpenSettingDialogue));
    if (Transform* close = panel.Find("SettingCloseButton")) on(&close->gameObject(), settings(&SettingManager::CloseSettingDialogue));
    if (Transform* sound = panel.Find("SettingSound")) on(&sound->gameObject(), settings(&SettingManager::SoundBtn));
    if (Transform* buzz = panel.Find("SettingVibration")) on(&buzz->gameObject(), settings(&SettingManager::HepticVibrationBtn));
  }
  on(ui.SettingPrivacyPolicyButton, settings(&SettingManager::PrivacyPolicyBtn));
  on(ui.SettingDataSettingButton, settings(&SettingManager::DataSettingClickHandler));
  // As with the settings, the bonus manager is fetched at each press, and without one the press
  // has no effect.
  on(ui.BonusLevelPlayBonusLevelBtn, [] { if (BonusLevelManager* b = BonusLevelManager::instance) b->PlayBonusLevelBtn(); });
  on(ui.BonusLevelNoThanksBtn, [] { if (BonusLevelManager* b = BonusLevelManager::instance) b->CloseBonusLevel(); });
  if (ui.UpgradeDialogueInformationDialogue) {
    if (Transform* close = ui.UpgradeDialogueInformationDialogue->transform().Find("UpgradeDialogueInformationCloseBtn"))
      on(&close->gameObject(), [u] { if (u) u->CloseUpgradeDialogueInformationDialogue(); });
  }
}

}  // namespace wb
