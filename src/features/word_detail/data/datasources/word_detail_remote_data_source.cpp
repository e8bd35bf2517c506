#include "features/word_detail/data/datasources/word_detail_remote_data_source.h"

#include "features/word_detail/domain/errors/word_detail_exception.h"

namespace lk {

QCoro::Task<std::vector<WordDetailDto>> WordDetailRemoteDataSourceImpl::getDetails(QStringList words,
                                                                                   std::optional<int> planId) {
  WordDetailApi api = api_;
  WordDetailRequestDto request{words, planId};
  const auto response = co_await api.getDetails(std::move(request));
  if (response.code != 200) throw WordDetailException(response.msg);
  std::vector<WordDetailDto> details = response.result.value_or(std::vector<WordDetailDto>{});
  co_return details;
}

}  // namespace lk
