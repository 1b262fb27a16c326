#ifndef VYR_BOARD_DEFAULTS_H
#define VYR_BOARD_DEFAULTS_H
// The board's identity when the boot loader keeps none: a model code of five
// characters and a product type of three. Board builds set their own with the
// CMake settings VYR_DEFAULT_BOARD_MODEL and VYR_DEFAULT_PRODUCT_TYPE.
#ifndef VYR_DEFAULT_BOARD_MODEL
#define VYR_DEFAULT_BOARD_MODEL "VX000"
#endif
#ifndef VYR_DEFAULT_PRODUCT_TYPE
#define VYR_DEFAULT_PRODUCT_TYPE "T00"
#endif

static_assert(sizeof(VYR_DEFAULT_BOARD_MODEL) == 6, "the default board model has five characters");
static_assert(sizeof(VYR_DEFAULT_PRODUCT_TYPE) == 4, "the default product type has three characters");

#endif  // VYR_BOARD_DEFAULTS_H
