#pragma once
// The game's content (levels, the interface font): read by name from a folder, a packed file of
// ours, or a phone's packaged assets. See platform/resources/ResourceReader.h.

#include "platform/resources/ResourcePack.h"
#include "platform/resources/ResourceReader.h"
