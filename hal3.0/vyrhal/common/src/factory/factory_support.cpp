#include "factory_support.h"

namespace vyrhal {
namespace {
VyrMutex g_debugObjectLock;
}  // namespace

VyrMutex& debugObjectLock() {
    return g_debugObjectLock;
}

}  // namespace vyrhal
