#pragma once
// The state dump's "level" and "gate" sections: the placed level's counters and flags, wave by
// wave how far sending has got, and the gate's life.

namespace wb {

void RegisterLevelStateDump();

}  // namespace wb
