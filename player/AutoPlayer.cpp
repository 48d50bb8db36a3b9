#include "player/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "battlefield/GateAreaDetector.h"
#include "battlefield/GateInfo.h"
#include "battlefield/HitableObjectEarnCoins.h"
#include "battlefield/TreasureInfo.h"
#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "enemies/EnemyController.h"
#include "interface/UIManager.h"
#include "platform/Automation.h"
#include "platform/Effects.h"
#include "platform/Input.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "player/BallisticArc.h"
#include "player/LaunchAim.h"
#include "player/LaunchArrow.h"
#include "player/PlayerCamera.h"
#include "player/PlayerController.h"
#include "player/PlayerManager.h"
#include "progression/ChestUpgradeManager.h"
#include "progression/UpgradesManager.h"

namespace wb {

namespace {
constexpr float kTapPause = 0.6f;       // seconds between two presses on the interface
constexpr float kGiveUpAim = 2.5f;      // seconds on one aim before shooting anyway
constexpr float kSettledDegrees = 0.12f;
constexpr int kSettledFrames = 2;
constexpr uint64_t kBotStream = 0xb07;  // the bot's own random stream, apart from the game's
constexpr float kQuietMetres = 5;       // no enemy this near the gate: time for a treasure
constexpr int kTreasureTries = 3;       // shots at one treasure before a player gives up on it

float YawOf(Vector3 d) { return std::atan2(d.x, d.z) * Mathf::Rad2Deg; }
float PitchUpOf(Vector3 d) { return std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * Mathf::Rad2Deg; }

ScriptedInput& Finger() { return InputService::Get().script(); }

PlayerController* Bow() {
  PlayerManager* pm = PlayerManager::instance;
  return pm ? pm->currentplayer.get() : nullptr;
}

// The aim point of an enemy: its head when it has one, else a little above its root.
Transform* HeadOf(EnemyController& e) {
  for (Transform* t : e.gameObject().GetComponentsInChildren<Transform>())
    if (t->gameObject().CompareTag("Head")) return t;
  return nullptr;
}

// The middle of a head's collider (the bone sits at the neck), raised by `rise` of its half height.
Vector3 HeadCentre(Transform& head, float rise = 0) {
  Collider* c = head.GetComponent<Collider>();
  if (!c) return head.position();
  Bounds b = c->bounds();
  return b.center + Vector3{0, b.extents.y * rise, 0};
}

uint64_t Key(const EnemyController& e) { return (uint64_t(e.id().index) << 32) | e.id().generation; }

bool Alive(const EnemyController& e) {
  return e.gameObject().activeInHierarchy() && !e.dead && e.gameObject().name != "Dead";
}
}  // namespace

AutoPlayer& AutoPlayer::Get() { return Runtime::Current().Service<AutoPlayer>(); }

// Looked up once a load: a search walks every object.
PlayerCamera* AutoPlayer::Camera() {
  if (!camera_) camera_ = FindObjectOfType<PlayerCamera>();
  return camera_.get();
}

void AutoPlayer::Start(PlayerSkill skill, uint32_t seed) {
  skill_ = skill;
  rng_.Seed(seed, kBotStream);
  running_ = true;
  StateDump::Register("autoplay", [this] {
    return Json{{"shots", shots_}, {"purchases", purchasesTotal_}, {"coinsSpent", coinsSpent_}, {"attempts", AttemptsJson()}};
  });
}

// A play opens on its first frame of play and closes on the win or loss screen; one left any
// other way (a skipped level, the run ending) is not a play of the level and is dropped.
void AutoPlayer::Record(const GameManager& gm) {
  LevelManager* lm = LevelManager::instance;
  LevelInfo* level = lm ? lm->CurrentLevel.get() : nullptr;
  GameKeys* keys = GameKeys::instance;
  if (gm.IsGamePlayState()) {
    if (attempt_ || !level || !keys) return;
    Attempt a;
    a.bonus = lm->PlayingBonusLevel;
    a.level = a.bonus ? keys->GetBonusLevel() : keys->GetLevelNumber();
    a.name = level->gameObject().name;
    a.start = Time::time();
    a.coinsAtStart = keys->GetCoins();
    a.spentAtStart = coinsSpent_;
    a.upgrades = {{"ArrowCount", keys->GetArrowsUpgradesCount()},      {"ArrowForce", keys->GetArrowsForceUpgradesCount()},
                  {"ArrowDamage", keys->GetArrowsDemageUpgradesCount()}, {"Gate", keys->GetGateUpgradesCount()},
                  {"BowShoot", keys->GetBowShootSpeedUpgradesCount()},   {"Chest", keys->GetChestUpgradeCount()}};
    attempt_ = a;
    return;
  }
  if (!attempt_) return;
  if (gm.IsLevelCompleteState() || gm.IsGameOverState()) {
    attempt_->won = gm.IsLevelCompleteState();
    attempt_->seconds = Time::time() - attempt_->start;
    if (GateAreaDetector* gate = level ? level->gateAreaDetector.get() : nullptr) {
      attempt_->gateLife = gate->life;
      attempt_->gateTotal = gate->TotalLife;
    }
    attempt_->chestCoins = gm.TreasureCoins;
    attempts_.push_back(*attempt_);
  }
  attempt_.reset();
}

Json AutoPlayer::AttemptsJson() const {
  Json out = Json::array();
  for (const Attempt& a : attempts_)
    out.push_back({{"level", a.level},
                   {"bonus", a.bonus},
                   {"name", a.name},
                   {"won", a.won},
                   {"seconds", a.seconds},
                   {"gateLife", a.gateLife},
                   {"gateTotal", a.gateTotal},
                   {"coinsAtStart", a.coinsAtStart},
                   {"spentAtStart", a.spentAtStart},
                   {"enemyHits", a.enemyHits},
                   {"chestCoins", a.chestCoins},
                   {"closest", a.closest},
                   {"upgrades", a.upgrades}});
  return out;
}

void AutoPlayer::OnPhase(FramePhase phase, float dt) {
  if (phase != FramePhase::EndOfFrame || (!running_ && !scriptAim_)) return;
  ++frame_;
  GameManager* gm = GameManager::instance;
  if (!gm) return;  // between scenes
  if (gm != lastManager_) {  // a new load of the gameplay scene
    lastManager_ = gm;
    purchases_ = 0;
    treasureShots_.clear();
    wait_ = kTapPause;
  }
  const float step = Time::unscaledDeltaTime() > 0 ? Time::unscaledDeltaTime() : dt;
  if (scriptAim_ && gm->IsGamePlayState()) {
    ScriptAim(step);
    return;
  }
  if (!running_) return;
  Record(*gm);
  if (gm->IsGamePlayState()) {
    if (skill_.shoots) Play(step);
  } else {
    if (aim_ != Aim::Idle) {
      Finger().PointerUp();
      aim_ = Aim::Idle;
    }
    tracks_.clear();
    BetweenLevels();
  }
}

// ---- between levels: the buttons a player presses ----

// Looked up once a load and kept: a search walks every canvas, and the interface is built whole
// with its scene.
GameObject* AutoPlayer::Element(const std::string& name) {
  Ref<GameObject>& known = elements_[name];
  if (!known || known->name != name) known = UiSystem::Get().Find(name, true);
  return known.get();
}

std::optional<Vector2> AutoPlayer::ButtonCentre(const char* name) {
  GameObject* element = Element(name);
  if (!element || !UiSystem::IsShown(*element)) return std::nullopt;
  Button* button = element->GetComponent<Button>();
  if (!button || !button->interactable) return std::nullopt;
  auto* rect = element->GetComponent<RectTransform>();
  if (!rect) return std::nullopt;
  Rect r = rect->screenRect();
  Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  if (UiSystem::Get().ButtonAt(centre) != button) return std::nullopt;  // covered by something else
  return centre;
}

bool AutoPlayer::TapButton(const char* name) {
  std::optional<Vector2> centre = ButtonCentre(name);
  if (!centre) return false;
  Finger().Tap(*centre);
  wait_ = kTapPause;
  return true;
}

std::optional<Vector2> AutoPlayer::FreeSpot() const {
  const float w = float(Screen::width()), h = float(Screen::height());
  static const Vector2 kCandidates[] = {{0.5f, 0.45f}, {0.5f, 0.6f}, {0.3f, 0.5f}, {0.7f, 0.5f},
                                        {0.5f, 0.3f}, {0.2f, 0.7f}, {0.8f, 0.7f}, {0.5f, 0.75f}};
  for (Vector2 c : kCandidates) {
    Vector2 p{c.x * w, c.y * h};
    if (!UiSystem::Get().ButtonAt(p)) return p;
  }
  return std::nullopt;
}

bool AutoPlayer::TapFreeSpot() {
  std::optional<Vector2> p = FreeSpot();
  if (!p) return false;
  Finger().Tap(*p);
  wait_ = kTapPause;
  return true;
}

void AutoPlayer::BetweenLevels() {
  if (wait_ > 0) {
    wait_ -= Time::unscaledDeltaTime();
    return;
  }
  if (!Finger().idle()) return;
  GameManager* gm = GameManager::instance;
  if (gm->IsLevelCompleteState()) {
    // The bow progression first, then the score screen: claim the coins, go on.
    for (const char* name : {"UpgradeDialogueInformationCloseBtn", "BowProgressionCloseButton", "LevelCompleteClaimBtn",
                             "LevelCompleteNextBtn"})
      if (TapButton(name)) return;
  } else if (gm->IsGameOverState()) {
    for (const char* name : {"GameOverRetryButton"})
      if (TapButton(name)) return;
  } else if (gm->IsMainMenuState()) {
    // Dialogues first (a new arrow kind, the bonus offer), then the upgrades it can afford, then play.
    if (TapButton("UpgradeDialogueInformationCloseBtn")) return;
    if (UIManager* ui = UIManager::instance; ui && ui->BonusLevelDialogue && ui->BonusLevelDialogue->activeInHierarchy()) {
      // The free offer can only be played; a paid one is declined once its button has grown in.
      const bool free = !ui->BonusLevelNoThanksParent || !ui->BonusLevelNoThanksParent->activeInHierarchy();
      TapButton(free ? "BonusLevelPlayBonusLevelBtn" : "BonusLevelNoThanksBtn");
      return;
    }
    if (BuyUpgrade()) return;
    TapFreeSpot();
  }
}

// The cheapest upgrade first, among the tracks in the bar that the stored coins cover; a track
// offered for a video is left alone (its press would start the video, not a purchase). A scene
// load gets a few presses at most, so a button that does not buy cannot hold up play.
bool AutoPlayer::BuyUpgrade() {
  GameKeys* keys = GameKeys::instance;
  if (!keys || purchases_ >= kPurchasesPerLoad || skill_.spending == PlayerSkill::Spending::Never) return false;
  if (skill_.spending == PlayerSkill::Spending::LikeAPlayer) return BuyLikeAPlayer();
  const int coins = keys->GetCoins();
  struct Offer {
    const char* track;
    int price;
  };
  Offer offers[] = {{"ArrowCount", keys->GetArrowsUpgradesPrice()},
                    {"ArrowForce", keys->GetArrowForceUpgradesPrice()},
                    {"ArrowDamage", keys->GetArrowDemageUpgradesPrice()},
                    {"Gate", keys->GetGateUpgradesPrice()},
                    {"BowShoot", keys->GetBowShootSpeedUpgradesPrice()},
                    {"Chest", keys->GetChestUpgradePrice()}};
  std::stable_sort(std::begin(offers), std::end(offers), [](const Offer& a, const Offer& b) { return a.price < b.price; });
  for (const Offer& o : offers) {
    if (coins < o.price) break;
    const std::string track = o.track;
    if (GameObject* video = Element(track + "UpgradeRewardedPortion"); video && UiSystem::IsShown(*video))
      continue;
    if (TapButton((track + "UpgradeButton").c_str())) {
      ++purchases_;
      ++purchasesTotal_;
      coinsSpent_ += o.price;
      return true;
    }
  }
  return false;
}

// A player's purchase: among the tracks the bar offers for coins, the one worth most for its
// price by a player's rough sense of worth: more arrows and harder hits first, the gate when it
// was hurt last time, the chest once its extra pay would earn its price back within a stretch of
// levels (or nothing else is left). When the coins fall short of that one but the next level's
// earnings likely cover it, it saves them rather than buy a lesser one.
bool AutoPlayer::BuyLikeAPlayer() {
  GameKeys* keys = GameKeys::instance;
  const int coins = keys->GetCoins();
  const Attempt* last = attempts_.empty() ? nullptr : &attempts_.back();
  const bool gateHurt = last && (!last->won || (last->gateTotal > 0 && last->gateLife < 0.6f * last->gateTotal));
  const int earning = last ? std::max(0, coins + coinsSpent_ - last->coinsAtStart - last->spentAtStart) : 0;
  // One chest step adds 0.2 to the factor the chest's pay was made with.
  const float chestStep = last ? last->chestCoins * 0.2f / std::max(ChestUpgradeManager::ChestFactor(), 1.0f) : 0;
  constexpr float kChestPaybackLevels = 20;
  const bool chestPays = chestStep * kChestPaybackLevels >= float(keys->GetChestUpgradePrice());
  struct Offer {
    const char* track;
    int price;
    bool atMax;
    float worth;
  };
  std::vector<Offer> offers = {
      {"ArrowCount", keys->GetArrowsUpgradesPrice(), UpgradesManager::isArrowUpgradeMax(), 1.0f},
      {"ArrowDamage", keys->GetArrowDemageUpgradesPrice(), UpgradesManager::IsDamageUpgradeMax(), 1.0f},
      {"ArrowForce", keys->GetArrowForceUpgradesPrice(), UpgradesManager::isArrowForceUpgradeMax(), 0.7f},
      {"BowShoot", keys->GetBowShootSpeedUpgradesPrice(), UpgradesManager::BowShootSpeedUpgradeMax(), 0.8f},
      {"Gate", keys->GetGateUpgradesPrice(), UpgradesManager::isGateUpgradeMax(), gateHurt ? 1.5f : 0.5f},
      {"Chest", keys->GetChestUpgradePrice(), ChestUpgradeManager::isChestUpgradeMax(), chestPays ? 1.0f : 0.0f}};
  std::erase_if(offers, [this](const Offer& o) {
    const std::string track = o.track;
    GameObject* video = Element(track + "UpgradeRewardedPortion");
    return o.atMax || (video && UiSystem::IsShown(*video)) || !ButtonCentre((track + "UpgradeButton").c_str());
  });
  if (offers.size() > 1) std::erase_if(offers, [](const Offer& o) { return o.worth <= 0; });
  if (offers.empty()) return false;
  auto value = [](const Offer& o) { return o.worth / float(std::max(o.price, 1)); };
  std::stable_sort(offers.begin(), offers.end(), [&](const Offer& a, const Offer& b) { return value(a) > value(b); });
  const Offer* pick = nullptr;
  if (coins >= offers.front().price) pick = &offers.front();
  else if (coins + earning >= offers.front().price) return false;  // saving for it
  else
    for (const Offer& o : offers)
      if (coins >= o.price) {
        pick = &o;
        break;
      }
  if (!pick || !TapButton((std::string(pick->track) + "UpgradeButton").c_str())) return false;
  ++purchases_;
  ++purchasesTotal_;
  coinsSpent_ += pick->price;
  return true;
}

// ---- in play ----

// A new aim: its miss, its lead and the pause before the hand moves.
void AutoPlayer::NewAim() {
  aimNoise_ = rng_.insideUnitCircle();
  leadScale_ = 1 + rng_.Range(-skill_.leadError, skill_.leadError);
  react_ = std::max(0.0f, skill_.reactionSeconds + rng_.Range(-skill_.reactionJitter, skill_.reactionJitter));
}

// Velocities come from the root, which the character controller moves smoothly; a head swings
// with every step and strike and would throw the lead off.
void AutoPlayer::UpdateTracks(float dt) {
  enemies_ = FindObjectsOfType<EnemyController>();
  for (EnemyController* e : enemies_) {
    if (!Alive(*e)) continue;
    Track& track = tracks_[Key(*e)];
    if (track.seen == 0 && attempt_) attempt_->enemyHits += e->MaxHitToTake + (e->AmIUsingShield ? e->MaxShieldHitToTake : 0);
    Vector3 p = e->transform().position();
    if (track.seen > 0 && dt > 0) {
      Vector3 v = (p - track.last) / dt;
      track.velocity = track.seen == 1 ? v : track.velocity * 0.8f + v * 0.2f;
    }
    track.last = p;
    track.seen++;
    track.frame = frame_;
  }
  for (auto it = tracks_.begin(); it != tracks_.end();)
    it = it->second.frame == frame_ ? std::next(it) : tracks_.erase(it);
  for (auto it = claims_.begin(); it != claims_.end();)
    it = it->second > Time::time() ? std::next(it) : claims_.erase(it);
}

namespace {
// Where the arc through the led point first meets a surface from a little before that point on:
// the head it was led to, the body of the target where it stands now (it walks into the arrow)
// or the ground. That point the view can rest on, and the aim then flies the same arc.
Vector3 ViewTarget(Vector3 from, const BallisticArc& arc, float speed, float g, Vector3 led, int mask) {
  constexpr float kStep = 1.0f / 60;  // seconds along the arc
  Vector3 v = arc.direction * speed;
  auto at = [&](float t) { return from + v * t + Vector3{0, -0.5f * g * t * t, 0}; };
  for (float t = arc.flightTime * 0.8f; t < arc.flightTime + 3; t += kStep) {
    Vector3 a = at(t), b = at(t + kStep), seg = b - a;
    RaycastHit hit;
    if (Physics::Raycast(a, seg.normalized(), hit, seg.magnitude(), mask)) return hit.point;
  }
  return led;
}
}  // namespace

// Where this aim's miss puts the point aimed at, across the line of sight from the eye.
Vector3 AutoPlayer::Miss(Vector3 eye, Vector3 target) const {
  const float reach = skill_.aimErrorMetres + skill_.aimErrorPerMetre * Vector3::Distance(eye, target);
  if (reach <= 0) return Vector3::zero();
  const Vector3 sight = (target - eye).normalized();
  const Vector3 right = Vector3{sight.z, 0, -sight.x}.normalized();
  const Vector3 up = Vector3::Cross(sight, right).normalized();
  return (right * aimNoise_.x + up * aimNoise_.y) * reach;
}

namespace {
// Turns `look` down to `lowestPitch` (a hair above it); true when that view meets `e` or the
// ground at its feet, where a volley's spread may still catch it.
bool OnLowestView(Vector3 eye, Vector3& look, float lowestPitch, EnemyController& e, int mask) {
  constexpr float kFeet = 0.5f;  // metres from its root
  Vector3 flat = Vector3{look.x, 0, look.z}.normalized();
  const float pitch = (lowestPitch + 0.3f) * Mathf::Deg2Rad;
  Vector3 down = flat * std::cos(pitch) + Vector3{0, std::sin(pitch), 0};
  RaycastHit hit;
  if (!Physics::Raycast(eye, down, hit, 40, mask)) return false;
  const Vector3 root = e.transform().position();
  const bool onIt = hit.transform() && hit.transform()->IsChildOf(e.transform());
  if (!onIt && Vector3::Distance(Vector3{hit.point.x, 0, hit.point.z}, Vector3{root.x, 0, root.z}) > kFeet) return false;
  look = down;
  return true;
}
}  // namespace

// The chests and coin targets of the level still to be opened, and the point that pays best.
std::vector<AutoPlayer::Treasure> AutoPlayer::Treasures() {
  std::vector<Treasure> out;
  LevelInfo* level = LevelManager::instance ? LevelManager::instance->CurrentLevel.get() : nullptr;
  if (TreasureInfo* chest = level ? level->TreasureBox.get() : nullptr;
      chest && !chest->stop && !chest->IamPricessTreasure && chest->gameObject().activeInHierarchy()) {
    std::vector<Collider*> colliders = chest->gameObject().GetComponentsInChildren<Collider>();
    out.push_back({chest->id(), colliders.empty() ? chest->transform().position() : colliders[0]->bounds().center});
  }
  for (HitableObjectEarnCoins* target : FindObjectsOfType<HitableObjectEarnCoins>()) {
    if (target->stop || !target->gameObject().activeInHierarchy()) continue;
    out.push_back({target->id(), target->PerfectHitSpot ? target->PerfectHitSpot->position() : target->transform().position()});
  }
  return out;
}

bool AutoPlayer::ChooseShot(Vector3& aimDirection, Vector3& aimPoint) {
  PlayerController* bow = Bow();
  if (!bow || !bow->launchArrow || bow->launchArrow->launchPoints.empty()) return false;
  Transform* point = bow->launchArrow->launchPoints[0];
  if (!point) return false;
  const Vector3 from = point->position();
  PlayerCamera* camera = Camera();
  if (!camera) return false;
  const Vector3 eye = camera->transform().position();
  if (!launchAim_) launchAim_ = FindObjectOfType<LaunchAim>();
  LaunchAim* launchAim = launchAim_.get();
  const int mask = launchAim ? launchAim->ViewMask() : Physics::DefaultRaycastLayers;
  const float speed = float(bow->ArrowForce);
  const float g = -Physics::gravity.y;
  LevelInfo* level = LevelManager::instance ? LevelManager::instance->CurrentLevel.get() : nullptr;
  const Vector3 gatePos = level && level->gatesinfo ? level->gatesinfo->transform().position() : Vector3{from.x, 0, from.z};

  struct Candidate {
    float priority;
    Vector3 direction, point;
    ObjectId id;
    float flightTime;
  };
  std::optional<Candidate> best;
  float nearest = std::numeric_limits<float>::max();  // of the enemies to the gate, metres
  for (EnemyController* e : enemies_) {
    if (!Alive(*e)) continue;
    const Vector3 at = e->transform().position();
    nearest = std::min(nearest, Vector3::Distance(Vector3{at.x, 0, at.z}, Vector3{gatePos.x, 0, gatePos.z}));
    Transform* head = HeadOf(*e);
    Transform& t = head ? *head : e->transform();
    auto found = tracks_.find(Key(*e));
    Vector3 velocity = found != tracks_.end() && found->second.seen > 3 ? found->second.velocity : Vector3::zero();
    const bool aimed = e->id() == target_;  // this aim's miss and lead apply to it alone
    if (aimed) velocity = velocity * leadScale_;
    // The middle of the head, else its top: a shield held up may hide the middle from the view
    // even though the arc would clear it.
    std::optional<BallisticArc> arc;
    Vector3 led, look;
    bool seen = false;
    for (float rise : {0.0f, 0.6f}) {
      Vector3 target = head ? HeadCentre(t, rise) : t.position() + Vector3{0, 0.5f, 0};
      if (aimed) target = target + Miss(eye, target);
      // Lead: where it will be when the arrow arrives; a few passes settle the flight time.
      arc.reset();
      led = target;
      for (int pass = 0; pass < 4; ++pass) {
        float ahead = kReleaseDelay + (arc ? arc->flightTime : 0);
        led = target + velocity * ahead;
        arc = BallisticArc::Solve(from, led, speed, g);
        if (!arc) break;
      }
      if (!arc) break;
      // The aim lands the shot where the view looks, so the view must rest on a surface.
      Vector3 q = ViewTarget(from, *arc, speed, g, led, mask);
      look = q - eye;
      RaycastHit hit;
      seen = !Physics::Raycast(eye, look.normalized(), hit, look.magnitude() - 0.1f, mask);
      if (seen || !head) break;
    }
    if (!arc) continue;
    look = look.normalized();
    float pitch = PitchUpOf(look);
    if (pitch < camera->FPS_MinMaxAngles.x) {
      // One at the gate stands below the lowest view; a player looks down as far as it goes, and
      // the shot flies to what that view meets: the soldier, when he stands in it.
      if (!OnLowestView(eye, look, camera->FPS_MinMaxAngles.x, *e, mask)) continue;
    } else if (pitch > camera->FPS_MinMaxAngles.y) {
      continue;
    }
    float priority = Vector3::Distance(Vector3{led.x, 0, led.z}, Vector3{gatePos.x, 0, gatePos.z});
    if (e->id() == target_) priority -= 3;  // keep at it rather than flitting between targets
    // One with an arrow on its way comes last: it is likely dead already.
    if (auto c = claims_.find(e->id()); c != claims_.end() && c->second > Time::time()) priority += 1000;
    if (!best || priority < best->priority) best = Candidate{priority, look, led, e->id(), arc->flightTime};
  }
  if (attempt_ && nearest < std::numeric_limits<float>::max() && (attempt_->closest < 0 || nearest < attempt_->closest))
    attempt_->closest = nearest;
  treasureAimed_ = false;
  // In a quiet moment a player shoots at a chest or a coin target for its coins, a few tries each.
  if (skill_.shootsTreasure && nearest > kQuietMetres) {
    for (const Treasure& t : Treasures()) {
      if (auto c = claims_.find(t.id); c != claims_.end() && c->second > Time::time()) continue;
      if (treasureShots_[t.id] >= kTreasureTries) continue;
      const Vector3 target = t.point + (t.id == target_ ? Miss(eye, t.point) : Vector3::zero());
      std::optional<BallisticArc> arc = BallisticArc::Solve(from, target, speed, g);
      if (!arc) continue;
      const Vector3 look = (ViewTarget(from, *arc, speed, g, target, mask) - eye).normalized();
      const float pitch = PitchUpOf(look);
      if (pitch < camera->FPS_MinMaxAngles.x || pitch > camera->FPS_MinMaxAngles.y) continue;
      best = Candidate{0, look, target, t.id, arc->flightTime};
      treasureAimed_ = true;
      break;
    }
  }
  if (!best) return false;
  aimDirection = best->direction;
  flightTime_ = best->flightTime;
  aimPoint = best->point;
  target_ = best->id;
  return true;
}

// One frame of dragging the view towards the direction `dir`; true when the view is on it (then
// settled_ counts on, else it starts again).
bool AutoPlayer::DragToward(Vector3 dir, float dt) {
  PlayerCamera* aim = Camera();
  if (!aim) return false;
  Vector3 f = aim->transform().forward();
  const float desiredYaw = YawOf(dir), desiredPitch = PitchUpOf(dir);
  float yawError = Mathf::DeltaAngle(YawOf(f), desiredYaw);
  float pitchError = desiredPitch - PitchUpOf(f);
  // A walking target moves the aim on every frame: follow that drift as well as the error.
  float yawDrift = aimFrames_ > 0 ? Mathf::DeltaAngle(lastYaw_, desiredYaw) : 0;
  float pitchDrift = aimFrames_ > 0 ? desiredPitch - lastPitch_ : 0;
  lastYaw_ = desiredYaw;
  lastPitch_ = desiredPitch;
  ++aimFrames_;
  const bool on = Mathf::Abs(yawError) < kSettledDegrees && Mathf::Abs(pitchError) < kSettledDegrees;
  if (!on) settled_ = 0;
  // Drag so the camera turns most of the way this frame: pixels = degrees / (degrees per axis
  // unit), times the pixels per unit. A yaw about the camera's tilted up axis turns the view by
  // 1/cos(pitch) of its angle, hence the cosine.
  float step = aim->DragDegreesPerUnit();
  if (step <= 0 || dt <= 0) return on;
  float pixelsPerUnit = float(Screen::height()) / Input::kAxisUnitsPerScreenHeight;
  float cosPitch = std::cos(PitchUpOf(f) * Mathf::Deg2Rad);
  Vector2 move{(yawError * 0.7f + yawDrift) * cosPitch / step * pixelsPerUnit,
               (pitchError * 0.7f + pitchDrift) / step * pixelsPerUnit};
  float maxMove = float(Screen::height()) * 0.15f;
  if (skill_.dragScreensPerSecond > 0) maxMove = std::min(maxMove, float(Screen::height()) * skill_.dragScreensPerSecond * dt);
  move.x = Mathf::Clamp(move.x, -maxMove, maxMove);
  move.y = Mathf::Clamp(move.y, -maxMove, maxMove);
  Finger().PointerMoveBy(move);
  return on;
}

void AutoPlayer::AimAt(Vector3 worldPoint) {
  scriptAim_ = worldPoint;
  aimFrames_ = 0;
  settled_ = 0;
  aimTime_ = 0;
}

// The script's aim: the same press and drag, without the lift, which the script gives.
void AutoPlayer::ScriptAim(float dt) {
  PlayerController* bow = Bow();
  aimTime_ += dt;
  if (!bow || !bow->launchArrow || bow->launchArrow->launchPoints.empty() || aimTime_ > kGiveUpAim) {
    scriptAim_.reset();
    return;
  }
  if (!InputService::Get().pointer().held) {
    if (!Finger().idle()) return;
    if (std::optional<Vector2> spot = FreeSpot()) Finger().PointerDown(*spot);
    return;
  }
  Transform& from = *bow->launchArrow->launchPoints[0];
  auto arc = BallisticArc::Solve(from.position(), *scriptAim_, float(bow->ArrowForce), -Physics::gravity.y);
  if (!arc) {
    Log::Warning("aim: the point is out of the bow's reach");
    scriptAim_.reset();
    return;
  }
  PlayerCamera* camera = Camera();
  if (!camera) return;
  Vector3 look = (*scriptAim_ - camera->transform().position()).normalized();
  if (DragToward(look, dt) && ++settled_ >= kSettledFrames) scriptAim_.reset();
}

void AutoPlayer::Play(float dt) {
  wait_ = 0;
  UpdateTracks(dt);
  PlayerController* bow = Bow();
  if (!bow || !Camera()) return;

  switch (aim_) {
    case Aim::Idle: {
      if (bow->ShootLock) {
        pause_ = skill_.shotPauseSeconds;
        return;
      }
      if (!Finger().idle()) return;
      if (pause_ > 0) {
        pause_ -= dt;
        return;
      }
      Vector3 dir, point;
      if (!ChooseShot(dir, point)) return;
      std::optional<Vector2> spot = FreeSpot();
      if (!spot) return;
      Finger().PointerDown(*spot);
      NewAim();
      aim_ = Aim::Aiming;
      aimTime_ = 0;
      aimFrames_ = 0;
      settled_ = 0;
      return;
    }
    case Aim::Aiming: {
      aimTime_ += dt;
      Vector3 dir, point;
      const ObjectId before = target_;
      // Nothing to shoot at: hold the finger down and wait (lifting would shoot).
      if (!ChooseShot(dir, point)) return;
      if (target_ != before) {  // a new target: no drift to follow yet, and a moment to react
        aimFrames_ = 0;
        NewAim();
      }
      if (react_ > 0) {
        react_ -= dt;
        return;
      }
      if (aimTime_ > kGiveUpAim && !bow->ShootLock) {  // a drag that will not settle: take the shot
        if (treasureAimed_) ++treasureShots_[target_];
        Finger().PointerUp();
        ++shots_;
        aim_ = Aim::Released;
        aimTime_ = 0;
        return;
      }
      const int settleFrames = kSettledFrames + int(skill_.settleSeconds * 60 + 0.5f);  // at 60 frames a second
      if (DragToward(dir, dt) && ++settled_ >= settleFrames && !bow->ShootLock) {
        claims_[target_] = Time::time() + kReleaseDelay + flightTime_ + 0.3f;
        if (treasureAimed_) ++treasureShots_[target_];
        Finger().PointerUp();
        ++shots_;
        aim_ = Aim::Released;
        aimTime_ = 0;
      }
      return;
    }
    case Aim::Released:
      aimTime_ += dt;
      if (bow->ShootLock || aimTime_ > 0.5f) aim_ = Aim::Idle;
      return;
  }
}

}  // namespace wb
