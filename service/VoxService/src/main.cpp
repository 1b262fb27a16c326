#include "VoxService.h"

int main() {
    return quorin::service::VoxServiceMain(true);
}
