#pragma once
// The clone's source and build folders, which the test main hands on to the tests as
// LK_TEST_SOURCE_DIR and LK_TEST_BINARY_DIR.
extern const char* const kLkTestSourceDir;
extern const char* const kLkTestBinaryDir;
