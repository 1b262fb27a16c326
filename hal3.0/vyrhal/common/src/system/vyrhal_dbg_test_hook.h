#ifndef VYRHAL_DBG_TEST_HOOK_H
#define VYRHAL_DBG_TEST_HOOK_H
// The debug server of this layer never connects a client, so tests that need
// debug mode play the client's part through these. Not exported from the
// shared library: only programs linking the layer's objects see them.

namespace vyrhal {
namespace testhook {

__attribute__((visibility("hidden"))) int debugClientConnected(int connection);
__attribute__((visibility("hidden"))) int debugClientDisconnected();

}  // namespace testhook
}  // namespace vyrhal

#endif  // VYRHAL_DBG_TEST_HOOK_H
