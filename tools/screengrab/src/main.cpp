#include "screengrab.h"

int main(int argc, char** argv) {
    return screengrabMain(argc, argv);
}
