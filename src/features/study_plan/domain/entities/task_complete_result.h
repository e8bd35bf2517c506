#pragma once

namespace lk {

// A completed call; the reply's fields reach no one.
struct TaskCompleteResult {};

}  // namespace lk
