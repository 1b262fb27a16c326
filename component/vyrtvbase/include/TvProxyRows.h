// The plain requests of the proxy classes are lists of rows (rows/*.def),
// one list per module for the methods and one for the flat forwarders:
//   TV_ROW(result, method, (parameters), routine, (command, arguments...))
//     routine Set: the reply's status word; Get: its value, -1 on failure;
//     Flag: value != 0, where a failed request (-1) reads false.
//   TV_FLAT(result, function, (parameters), call)
//     calls the module's instance()->call; a bool result takes the Flag rule.
//   TV_FLAT_PTR(result, function, (parameters), pointer, call)
//     the same, with -1 and no request when pointer is null.
// Including this header with TV_ROWS_FILE naming a list declares its rows;
// it may be included once per list, so it has no include guard.
#ifndef TV_ROWS_FILE
#error "TV_ROWS_FILE names the row list to declare"
#endif
#define TV_ROW(ret, name, params, how, send) ret name params;
#define TV_FLAT(ret, name, params, call) ret name params;
#define TV_FLAT_PTR(ret, name, params, ptr, call) ret name params;
#include TV_ROWS_FILE
#undef TV_ROW
#undef TV_FLAT
#undef TV_FLAT_PTR
#undef TV_ROWS_FILE
