#include "KaraokeService.h"

int main() {
    return quorin::service::KaraokeMain(true);
}
