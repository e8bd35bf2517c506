#pragma once
// The parental check: a multiplication of two one-digit factors, answered on
// a digit pad. An answer is judged exactly when its last digit is entered; a
// wrong one brings a new question (never the same ordered pair). Once solved,
// every event is ignored.
#include "platform/bloc/bloc.h"
#include "shared/blocs/parental_verification/parental_verification_event.h"
#include "shared/blocs/parental_verification/parental_verification_state.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace lk {

class ParentalVerificationBloc : public QObject,
                                 public Bloc<ParentalVerificationEvent, ParentalVerificationState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the parental check for its dialog")
  Q_PROPERTY(QString question READ question NOTIFY questionChanged)
  Q_PROPERTY(QString input READ input NOTIFY inputChanged)
  Q_PROPERTY(bool hasError READ hasError NOTIFY hasErrorChanged)
  Q_PROPERTY(bool solved READ solved NOTIFY solvedChanged)

 public:
  // A uniform integer from 0 up to (not including) `bound`.
  using RandomSource = std::function<int(int bound)>;

  // With the process's secure random source (QRandomGenerator::system()).
  static std::unique_ptr<ParentalVerificationBloc> create(QObject* parent = nullptr);
  // With a chosen source (tests).
  static std::unique_ptr<ParentalVerificationBloc> create(RandomSource random, QObject* parent = nullptr);
  static RandomSource secureRandom();

  // A new question: uniform over the 81 ordered pairs, or over the 80 others
  // than `previous`'s pair when one is given.
  static ParentalVerificationState newQuestion(const RandomSource& random, bool hasError = false,
                                               const std::optional<ParentalVerificationState>& previous = std::nullopt);

  QString question() const { return state().question(); }
  QString input() const { return state().input; }
  bool hasError() const { return state().hasError; }
  bool solved() const { return state().solved; }

  Q_INVOKABLE void digitEntered(int digit) { add(ParentalVerificationDigitEnteredEvent{digit}); }
  Q_INVOKABLE void deleteClicked() { add(ParentalVerificationDeleteClickedEvent{}); }
  Q_INVOKABLE void refreshClicked() { add(ParentalVerificationRefreshClickedEvent{}); }

 Q_SIGNALS:
  void questionChanged();
  void inputChanged();
  void hasErrorChanged();
  void solvedChanged();
  // The state went from not solved to solved (once).
  void verified();

 protected:
  void onStateChanged(const ParentalVerificationState& previous, const ParentalVerificationState& next) override;

 private:
  ParentalVerificationBloc(RandomSource random, ParentalVerificationState first, QObject* parent);
  QCoro::Task<> onDigitEntered(const ParentalVerificationDigitEnteredEvent& event,
                               Emitter<ParentalVerificationState>& emitter);
  QCoro::Task<> onDeleteClicked(const ParentalVerificationDeleteClickedEvent& event,
                                Emitter<ParentalVerificationState>& emitter);
  QCoro::Task<> onRefreshClicked(const ParentalVerificationRefreshClickedEvent& event,
                                 Emitter<ParentalVerificationState>& emitter);

  RandomSource random_;
};

}  // namespace lk
