// libFuzzer target (scripts/fuzz).
#include "tests/fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lk::fuzz::adbPacket(data, size);
  return 0;
}
