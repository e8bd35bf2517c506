#pragma once
// The reader's way to a fresh evaluation authorisation: forwards to the
// repository, adding nothing.
#include "features/speech_assessment/domain/repositories/ise_assessment_repository.h"

#include <memory>

namespace lk {

class GetIseAuthorizationUseCase {
 public:
  explicit GetIseAuthorizationUseCase(std::shared_ptr<IseAssessmentRepository> repository)
      : repository_(std::move(repository)) {}

  QCoro::Task<IseAuthorizationInfo> call() const { return repository_->getAuthorizationInfo(); }

 private:
  std::shared_ptr<IseAssessmentRepository> repository_;
};

}  // namespace lk
