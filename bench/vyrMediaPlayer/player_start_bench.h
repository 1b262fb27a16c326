#pragma once
// The player's notify handler for the start-up benchmark; registered by main
// before initCheck, the way an application brings the player up.
namespace mpbench {

void onPlayerNotify(int code, int ext1, int ext2);

}  // namespace mpbench
