#include "features/word_detail/data/datasources/word_detail_api.h"

#include "features/vocabulary/data/datasources/word_study_request.h"

namespace lk {

QCoro::Task<WordDetailResponse<std::vector<WordDetailDto>>> WordDetailApi::getDetails(WordDetailRequestDto request) {
  word_study_request::Call call{QStringLiteral("POST"), QStringLiteral("/v2/word-study/words/details"), {},
                                RequestBody::json(request.toJson())};
  WordDetailResponse<std::vector<WordDetailDto>>::PayloadReader reader = [](const JsonReader& json) {
    std::vector<WordDetailDto> details;
    if (!json.json().is_array()) return details;
    details.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) details.push_back(WordDetailDto::fromJson(json.at(i)));
    return details;
  };
  return word_study_request::send<std::vector<WordDetailDto>>(client_, std::move(call), std::move(reader));
}

}  // namespace lk
