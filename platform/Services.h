#pragma once
// The local services: what a phone's platform services do, served on the desktop and headless.
// Each is a Runtime service reached with its Get(); every call is recorded in ServiceContext.
//   ServiceContext       data directory, wall clock, the record of every call
//   PublishingService    start-up (loaded, ready), remote integer values, privacy page, level notices
//   AdMediation          rewarded videos as an in-game panel; availability
//   NetworkReachability  whether the network can be reached
//   GameAnalytics        progression events        → analytics.jsonl
//   Attribution          named events with values  → analytics.jsonl
//   LocalNotifications   scheduled reminders       → reminders.json
//   InAppReview          the store's review flow (logged)
//   UrlOpener            store and browser pages (the desktop's opener, never a shell)
//   Notice               a short message on screen
//   Vibration            the vibrator (logged)

#include "platform/services/AdMediation.h"
#include "platform/services/Attribution.h"
#include "platform/services/GameAnalytics.h"
#include "platform/services/InAppReview.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/NetworkReachability.h"
#include "platform/services/Notice.h"
#include "platform/services/PublishingService.h"
#include "platform/services/ServiceContext.h"
#include "platform/services/ServiceEvent.h"
#include "platform/services/UrlOpener.h"
#include "platform/services/Vibration.h"
