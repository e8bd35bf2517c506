#include "shared/blocs/parental_verification/parental_verification_bloc.h"

#include <QSignalSpy>

#include <deque>
#include <set>

#include <gtest/gtest.h>

namespace lk {
namespace {

using State = ParentalVerificationState;

// Hands out the scripted numbers, then zeros; records every bound asked for.
struct ScriptedRandom {
  std::shared_ptr<std::deque<int>> numbers = std::make_shared<std::deque<int>>();
  std::shared_ptr<std::vector<int>> bounds = std::make_shared<std::vector<int>>();
  ParentalVerificationBloc::RandomSource source() const {
    return [numbers = numbers, bounds = bounds](int bound) {
      bounds->push_back(bound);
      if (numbers->empty()) return 0;
      const int n = numbers->front();
      numbers->pop_front();
      return n;
    };
  }
};

int pair(int a, int b) { return (a - 1) * 9 + (b - 1); }
// The number to draw (among 80) so that the next pair is `target` after `previous`.
int drawn(int target, int previous) { return target > previous ? target - 1 : target; }
// A fresh question a × b.
State q(int a, int b) { return State{a, b, QString(), false, false}; }

TEST(ParentalVerificationState, AsksInFinancialNumerals) {
  EXPECT_EQ((q(1, 2)).question(), QStringLiteral("壹 × 贰 ="));
  EXPECT_EQ((q(9, 7)).question(), QStringLiteral("玖 × 柒 ="));
  EXPECT_EQ((q(3, 4)).question(), QStringLiteral("叁 × 肆 ="));
}

TEST(ParentalVerificationBloc, NewQuestionsNeverRepeatThePreviousPair) {
  ScriptedRandom random;
  random.numbers->assign({0, 80, 40});
  const auto source = random.source();
  EXPECT_EQ(ParentalVerificationBloc::newQuestion(source), q(1, 1));
  EXPECT_EQ(ParentalVerificationBloc::newQuestion(source), q(9, 9));
  EXPECT_EQ(ParentalVerificationBloc::newQuestion(source, true), (State{5, 5, "", true, false}));
  EXPECT_EQ(*random.bounds, (std::vector<int>{81, 81, 81}));

  // With a previous pair: 80 choices, every pair but the previous one (swapped factors included).
  const State previous = q(3, 7);
  std::set<int> seen;
  for (int n = 0; n < 80; ++n) {
    random.numbers->assign({n});
    const State next = ParentalVerificationBloc::newQuestion(random.source(), false, previous);
    EXPECT_NE(next.pairNumber(), previous.pairNumber());
    seen.insert(next.pairNumber());
  }
  EXPECT_EQ(seen.size(), 80u);
  EXPECT_TRUE(seen.count(pair(7, 3)));
  EXPECT_EQ(random.bounds->back(), 80);
}

class ParentalBlocTest : public ::testing::Test {
 protected:
  // A bloc whose first question is a × b.
  std::unique_ptr<ParentalVerificationBloc> make(int a, int b) {
    random.numbers->assign({pair(a, b)});
    return ParentalVerificationBloc::create(random.source());
  }
  ScriptedRandom random;
};

TEST_F(ParentalBlocTest, ATwoDigitAnswerIsJudgedOnlyAtItsSecondDigit) {
  auto bloc = make(7, 8);  // 56
  QSignalSpy verified(bloc.get(), &ParentalVerificationBloc::verified);
  bloc->digitEntered(5);
  EXPECT_EQ(bloc->state(), (State{7, 8, "5", false, false}));
  bloc->digitEntered(6);
  EXPECT_EQ(bloc->state(), (State{7, 8, "56", false, true}));
  EXPECT_EQ(verified.size(), 1);

  // Solved: everything is ignored.
  bloc->digitEntered(1);
  bloc->deleteClicked();
  bloc->refreshClicked();
  EXPECT_EQ(bloc->state(), (State{7, 8, "56", false, true}));
  EXPECT_EQ(verified.size(), 1);
}

TEST_F(ParentalBlocTest, AWrongAnswerBringsANewQuestionWithTheErrorUntilTheNextDigit) {
  auto bloc = make(7, 8);  // 56
  bloc->digitEntered(6);   // a wrong first digit is not judged yet
  EXPECT_EQ(bloc->state(), (State{7, 8, "6", false, false}));
  random.numbers->assign({drawn(pair(2, 3), pair(7, 8))});
  bloc->digitEntered(5);
  EXPECT_EQ(bloc->state(), (State{2, 3, "", true, false}));
  EXPECT_EQ(random.bounds->back(), 80) << "the new pair is drawn among the 80 others";

  // A one-digit product is judged at its only digit.
  random.numbers->assign({drawn(pair(8, 9), pair(2, 3))});
  bloc->digitEntered(5);  // 2 × 3 = 6
  EXPECT_EQ(bloc->state(), (State{8, 9, "", true, false}));
  bloc->digitEntered(7);  // 72: not judged yet, and the error is gone
  EXPECT_EQ(bloc->state(), (State{8, 9, "7", false, false}));

  auto single = make(2, 3);
  single->digitEntered(6);
  EXPECT_TRUE(single->solved());
}

TEST_F(ParentalBlocTest, DeleteRefreshAndDigitsOutOfRange) {
  auto bloc = make(6, 6);  // 36
  bloc->deleteClicked();
  EXPECT_EQ(bloc->state(), q(6, 6));
  bloc->digitEntered(3);
  bloc->deleteClicked();
  EXPECT_EQ(bloc->input(), QString());
  bloc->digitEntered(-1);
  bloc->digitEntered(10);
  EXPECT_EQ(bloc->input(), QString());

  // After a wrong answer, delete on the empty input clears the error.
  bloc->digitEntered(1);
  bloc->digitEntered(1);
  ASSERT_TRUE(bloc->hasError());
  bloc->deleteClicked();
  EXPECT_FALSE(bloc->hasError());
  EXPECT_EQ(bloc->input(), QString());

  // Refresh: a new pair, no error, empty input. The question after the error
  // was 1 × 1 (number 0); the drawn 1 is raised past it to 2, which is 1 × 3.
  ASSERT_EQ(bloc->state(), q(1, 1));
  bloc->digitEntered(0);
  random.numbers->assign({1});
  bloc->refreshClicked();
  EXPECT_EQ(bloc->state(), q(1, 3));
}

TEST(ParentalVerificationBloc, TheSecureSourceStaysInRange) {
  const auto random = ParentalVerificationBloc::secureRandom();
  for (int i = 0; i < 500; ++i) {
    const int n = random(81);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 81);
  }
  auto bloc = ParentalVerificationBloc::create();
  EXPECT_GE(bloc->state().firstFactor, 1);
  EXPECT_LE(bloc->state().secondFactor, 9);
}

}  // namespace
}  // namespace lk
