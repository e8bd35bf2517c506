// The clone's source and build folders, the only absolute paths compiled into the tests.
// Kept apart from the test main, which would otherwise miss the compiler cache in every
// other clone; this file includes nothing else and costs next to nothing to compile.
#include "tests/support/test_folders.h"

const char* const kLkTestSourceDir = LK_TEST_SOURCE_DIR;
const char* const kLkTestBinaryDir = LK_TEST_BINARY_DIR;
