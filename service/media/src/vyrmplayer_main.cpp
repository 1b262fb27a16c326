#include "mp_program.h"

int main(int argc, char** argv) {
    return vyrMPlayerMain(argc, argv);
}
