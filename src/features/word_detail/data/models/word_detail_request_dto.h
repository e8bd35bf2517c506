#pragma once
// The body of the word details request: {"words": [...], "planId": n}, the
// words in the given order; "planId" left out when absent.
#include "platform/json/json_reader.h"

#include <QStringList>

#include <optional>

namespace lk {

struct WordDetailRequestDto {
  QStringList words;
  std::optional<int> planId;

  Json toJson() const {
    Json array = Json::array();
    for (const QString& word : words) array.push_back(word.toStdString());
    Json out{{"words", std::move(array)}};
    if (planId) out["planId"] = *planId;
    return out;
  }
  bool operator==(const WordDetailRequestDto&) const = default;
};

}  // namespace lk
