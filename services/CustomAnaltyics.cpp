/*
 * Turns each level outcome into one call per reporting service, carrying the level as a number, as
 * an attribution value or as the tail of an event name.
 */
#include "services/CustomAnaltyics.h"

#include <map>
#include <string>

#include "platform/Services.h"

namespace wb {

namespace {
// The level travels as text: level 12 gives the single pair af_level = "12".
std::map<std::string, std::string> LevelValue(int level) { return {{"af_level", std::to_string(level)}}; }
}  // namespace

void CustomAnaltyics::GameStartAnaltyics(int level, bool BonusLevel) {
  PublishingService::Get().NotifyLevelStarted(level, "");
  Attribution::Get().TrackEvent("af_event_start", LevelValue(level));
  // The prefix keeps the two counters apart: 12 gives "levelStart_12", or "BonuslevelStart_12" in
  // a bonus level.
  GameAnalytics::Get().AddProgressionEvent(ProgressionStatus::Start,
                                           (BonusLevel ? "BonuslevelStart_" : "levelStart_") + std::to_string(level));
}

void CustomAnaltyics::LevelCompleteAnaltyics(int level, bool BonusLevel) {
  PublishingService::Get().NotifyLevelCompleted(level, [] {});
  Attribution::Get().TrackEvent("af_level_achieved", LevelValue(level));
  GameAnalytics::Get().AddProgressionEvent(ProgressionStatus::Complete,
                                           (BonusLevel ? "Bonuslevelcomplete_" : "levelcomplete_") + std::to_string(level), 0);
}

// There is no bonus variant here, so a loss at level 7 is reported as "gameover_7" in either mode.
void CustomAnaltyics::GameOverAnaltyics(int level) {
  PublishingService::Get().NotifyLevelFailed(level, [] {});
  Attribution::Get().TrackEvent("af_event_end", LevelValue(level));
  GameAnalytics::Get().AddProgressionEvent(ProgressionStatus::Fail, "gameover_" + std::to_string(level), 0);
}

}  // namespace wb
