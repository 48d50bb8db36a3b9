#pragma once
// Automation: what headless runs, tests and the autoplay bot use to drive and read the game.
//   StateDump      named sections of the JSON state dump (--dump-state)
//   AutomationHooks the game's answers to the command line: --until states, --autoplay, script "aim"
//   Script         the --script file: one timed command per line
//   ScriptRunner   feeds a parsed script, frame by frame, to a ScriptSink

#include "platform/automation/AutomationHooks.h"
#include "platform/automation/Script.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/automation/StateDump.h"
