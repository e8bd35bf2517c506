#pragma once
// The practice modes. The order is significant: pages choose routes and
// labels by index.
namespace lk {

enum class PracticeModeType {
  listReview,
  dictation,
  portableListening,
  followCompare,
  enCnChoice,
  cnEnChoice,
  listeningChoice,
  spelling,
};

}  // namespace lk
