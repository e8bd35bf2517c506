#pragma once
#include <QtGlobal>

namespace lk {

// The plan a creation made and its length in days.
struct CreatePlanResult {
  qint64 planId = 0;
  qint64 studyTotalDays = 0;
};

}  // namespace lk
