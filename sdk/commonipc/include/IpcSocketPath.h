#pragma once
// Where a named service listens, for tools that watch it come up.
#include <string>

namespace pemora {
namespace ipc {

// Socket path of `service` ("<runtime>/commonipc/<service>.sock"), its folder
// made when missing; false with one reason in `error` when the name or the
// runtime directory is unusable.
bool serviceSocketPath(const std::string& service, std::string* path, std::string* error);

}  // namespace ipc
}  // namespace pemora
