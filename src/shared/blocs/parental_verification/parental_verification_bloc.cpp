#include "shared/blocs/parental_verification/parental_verification_bloc.h"

#include <QRandomGenerator>

namespace lk {

ParentalVerificationBloc::RandomSource ParentalVerificationBloc::secureRandom() {
  return [](int bound) { return int(QRandomGenerator::system()->bounded(quint32(bound))); };
}

std::unique_ptr<ParentalVerificationBloc> ParentalVerificationBloc::create(QObject* parent) {
  return create(secureRandom(), parent);
}

std::unique_ptr<ParentalVerificationBloc> ParentalVerificationBloc::create(RandomSource random, QObject* parent) {
  ParentalVerificationState first = newQuestion(random);
  return std::unique_ptr<ParentalVerificationBloc>(
      new ParentalVerificationBloc(std::move(random), std::move(first), parent));
}

ParentalVerificationBloc::ParentalVerificationBloc(RandomSource random, ParentalVerificationState first,
                                                   QObject* parent)
    : QObject(parent), Bloc(std::move(first)), random_(std::move(random)) {
  on<ParentalVerificationDigitEnteredEvent>(&ParentalVerificationBloc::onDigitEntered);
  on<ParentalVerificationDeleteClickedEvent>(&ParentalVerificationBloc::onDeleteClicked);
  on<ParentalVerificationRefreshClickedEvent>(&ParentalVerificationBloc::onRefreshClicked);
}

ParentalVerificationState ParentalVerificationBloc::newQuestion(const RandomSource& random, bool hasError,
                                                                const std::optional<ParentalVerificationState>& previous) {
  int n = 0;
  if (previous) {
    n = random(80);
    if (n >= previous->pairNumber()) ++n;
  } else {
    n = random(81);
  }
  ParentalVerificationState state;
  state.firstFactor = n / 9 + 1;
  state.secondFactor = n % 9 + 1;
  state.hasError = hasError;
  return state;
}

QCoro::Task<> ParentalVerificationBloc::onDigitEntered(const ParentalVerificationDigitEnteredEvent& event,
                                                       Emitter<ParentalVerificationState>& emitter) {
  const ParentalVerificationState& current = state();
  if (current.solved || event.digit < 0 || event.digit > 9) co_return;
  const QString candidate = current.input + QString::number(event.digit);
  const QString answer = current.answer();
  if (candidate.size() < answer.size() || candidate == answer) {
    ParentalVerificationState next = current;
    next.input = candidate;
    next.hasError = false;
    next.solved = candidate == answer;
    emitter(next);
  } else {
    emitter(newQuestion(random_, true, current));
  }
}

QCoro::Task<> ParentalVerificationBloc::onDeleteClicked(const ParentalVerificationDeleteClickedEvent&,
                                                        Emitter<ParentalVerificationState>& emitter) {
  const ParentalVerificationState& current = state();
  if (current.solved) co_return;
  ParentalVerificationState next = current;
  next.input.chop(1);
  next.hasError = false;
  next.solved = false;
  emitter(next);
}

QCoro::Task<> ParentalVerificationBloc::onRefreshClicked(const ParentalVerificationRefreshClickedEvent&,
                                                         Emitter<ParentalVerificationState>& emitter) {
  if (state().solved) co_return;
  emitter(newQuestion(random_, false, state()));
}

void ParentalVerificationBloc::onStateChanged(const ParentalVerificationState& previous,
                                              const ParentalVerificationState& next) {
  if (previous.firstFactor != next.firstFactor || previous.secondFactor != next.secondFactor)
    Q_EMIT questionChanged();
  if (previous.input != next.input) Q_EMIT inputChanged();
  if (previous.hasError != next.hasError) Q_EMIT hasErrorChanged();
  if (previous.solved != next.solved) Q_EMIT solvedChanged();
  if (!previous.solved && next.solved) Q_EMIT verified();
}

}  // namespace lk
