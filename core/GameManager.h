#pragma once
// GameManager: the flow of one load of the gameplay scene. It holds the game state everything
// else consults, starts play when TapToPlay reports the player's tap, runs the timed end
// sequences (game over with its retry screen; level complete with the bow progression and the
// score screen), pays the level reward, advances the stored level counters once and reloads the
// scene for the next attempt. The game-over, level-complete, retry and double-coins sequences
// each keep one routine handle, so starting one again stops its pending run.

#include <string>
#include <vector>

#include "platform/Effects.h"
#include "platform/Scene.h"

namespace wb {

class ArrowInfo;
class AudioSource;
class Canvas;
class Collider;
class EnemyController;
class EnemyDemage;
class FireArrow;
class PoisonArrow;
class LevelInfo;
class Rigidbody;
class LevelManager;
class UIManager;
class UpdateManager;

class GameManager : public Component {
  WB_COMPONENT(GameManager)
 public:
  enum class GameState : int { MainMenu = 0, GamePlay = 1, GameOver = 2, LevelComplete = 3, Setting = 4, SkinSelection = 5 };

  static inline Ref<GameManager> instance;
  static inline const std::string DoubleCoinPlacement = "End_Level_Winnings";
  static inline const std::string SkipLevelPlacement = "Skip_Level";

  // ---- state ----
  GameState gamestate = GameState::MainMenu;
  int PreCoinData = 0;         // wallet balance when play started
  int totalCoinsCollect = 0;   // coins earned in this level, level reward included
  int TreasureCoins = 0;       // paid by the treasure chest in this level
  int precoins = 0;            // stored "Coins" just before the level reward was saved
  std::string ReLoadScene = "LoadingScene";  // what retry and next load
  bool nextdone = false;       // the first NextBtn of this load has run

  // ---- scene references ----
  Ref<Canvas> MyCanvas;            // switched between overlay (play) and camera mode (end screens)
  Ref<Camera> cam;                 // MyCanvas renders through it in camera mode
  Ref<GameObject> secondcam;       // a camera active only while a level is played
  Ref<Canvas> mainCanvas;          // ChangeMainCanvasOrder sets its sorting order
  Ref<GameObject> MyDirectionaLight;
  Ref<GameObject> BloodPrefab;     // the blood effect template enemies copy
  Ref<UIManager> UI;
  Ref<LevelManager> LM;
  Ref<UpdateManager> UM;

  RoutineHandle GameOverCor, LevelCompleteCor, RetryBtnCor, DoubleCoinscor;

  void Awake() override;

  // ---- states ----
  bool IsMainMenuState() const { return gamestate == GameState::MainMenu; }
  bool IsGamePlayState() const { return gamestate == GameState::GamePlay; }
  bool IsGameOverState() const { return gamestate == GameState::GameOver; }
  bool IsLevelCompleteState() const { return gamestate == GameState::LevelComplete; }
  void SetMainMenuState() { gamestate = GameState::MainMenu; }
  void SetGamePlayState() { gamestate = GameState::GamePlay; }
  void SetGameOverState() { gamestate = GameState::GameOver; }
  void SetLevelCompleteState() { gamestate = GameState::LevelComplete; }
  void SetSkinSelectionState() { gamestate = GameState::SkinSelection; }
  static const char* StateName(GameState state);  // "MainMenu", "GamePlay", ...

  // ---- play ----
  void GameStart();                // the tap that starts play
  int LevelCompleteCoinFormula();  // 3 × "Level" + 9

  // ---- level end ----
  void GameOver(float time);        // the gate broke
  void LevelComplete(float time);   // the goal was reached or the timer ran out
  void LevelCompleteCredentials();  // the score screen (after the bow progression)
  void NextBtn();                   // on to the next level; acts once per load
  void NextLevelIteration();
  void BonusLevelIteration();
  void RetryBtn(float time);        // reload ReLoadScene after time seconds (0: next frame)
  void RetryGameOver() { RetryBtn(0); }
  void ChangeScenetoPlayerBonusLevel() { RetryBtn(0); }
  void ClaimCoins();

  // ---- rewarded videos ----
  void ShowRewardedVideoGetDoubleCoin();
  void DoubleCoinsRewardComplete();
  void ShowRewwardedVideotoSkipLevel();
  void SkipLevelRewardComplete();
  void NotAvailableRewardedVideo() { ShowAndroidToastMessage("Video not available"); }
  void ShowAndroidToastMessage(const std::string& message);

  // ---- canvases and the rest ----
  void ChangeCanvasToOverlay();
  void ChangeCanvasScreenSpaceCamera();
  void ChangeMainCanvasOrder(int value);
  void ExitApplication();
  void ShowCoinParticle();  // restarts the level-complete coin burst

  // ---- helpers for projectiles and blasts (GameManagerArrows.cpp) ----
  static constexpr int kWaterSplashes = 100;
  Ref<ParticleSystem> WaterSplashPrefab;             // template of the water splash
  std::vector<Ref<ParticleSystem>> WaterSplashList;  // the ring of copies, made in Awake
  int WaterSplashCount = 0;                          // the next one to use
  // An arrow's self-deactivation timer, run here so it outlives the arrow's own deactivation;
  // its handle is kept in the arrow's DisableMeCor.
  void DisableArrowMe(ArrowInfo& A, float time);
  void StopArrowDisableMeCor(ArrowInfo& A);
  void LoseParent(Ref<Transform> o, float time);     // detaches o after `time` seconds
  void CreateSplash();
  ParticleSystem* GetWaterSplashParticle();          // the next splash, restarted; null without any
  // Trees and fences stand held until a blast frees them (made dynamic, collider solid).
  Rigidbody* BeforeCheckingRigidbodyActivation(Rigidbody* rb);
  void CheckRigidbodyRemovable(Rigidbody* rb);       // a freed tree or fence shrinks away 3 s later
  AudioSource* GiveMeAudioSource();                  // on a new object of its own; never removed

  // ---- blasts (GameManagerBlasts.cpp) ----
  // Throws the loose bodies within searchRadius of p away from it: trees and fences are freed
  // first (and shrink away later); each dynamic body gets an explosion impulse of `strength`
  // falling off over pushRadius, lifted by `upwards`.
  void PushBodiesAround(Vector3 p, float searchRadius, float strength, float pushRadius, float upwards,
                        int layerMask = ~0);
  // The enemy bomb's blast at `position`: `collider` (a trigger tagged "ExplosionCollider", which
  // hurts the enemies it reaches) swells to 4 m, the bodies within 4 m are thrown, and 0.7 s later
  // it is spent ("Un"), shrunk and hidden.
  void DetonateBomb(Vector3 position, Collider* collider);
  void StopDetonateCor(RoutineHandle& handle);
  // The fire and poison blasts run here; each restarts the arrow's pending one.
  void FireArrowDetonate(FireArrow& f, float time);
  void PoisonArrowDetonate(PoisonArrow& p, EnemyController* enemy, EnemyDemage* enemyDamage, float time);

 private:
  Routine DelayDisableArrow(Ref<ArrowInfo> A, float time);
  Routine DelayLoseParent(Ref<Transform> o, float time);
  Routine DelayRemoveRigidbody(Ref<Rigidbody> rb, float time);
  Routine DelayDetonateBomb(Vector3 position, Ref<Collider> collider);

  Routine DelayGameOver(float time);
  Routine DelayLevelComplete(float time);
  Routine DelayLevelCompleteCredentials();
  Routine DelayRetry(float time);
  Routine DelayDoubleCoinsNext();
  LevelInfo* CurrentLevel() const;
  LevelManager* Levels() const;
  UIManager* Ui() const;
  bool PlayingBonusLevel() const;
  void HideAim(bool impactPoint, bool line);
};

}  // namespace wb
