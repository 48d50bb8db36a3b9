#pragma once
// Persistent storage: the progress store (int, float and string values under text keys, kept in
// one SQLite file and mirrored in memory). See platform/storage/PrefsStore.h.

#include "platform/storage/DataDir.h"
#include "platform/storage/PrefsStore.h"
