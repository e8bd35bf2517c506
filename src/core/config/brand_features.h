#pragma once
// The brand's three feature switches. All are on for the one built-in brand;
// which feature each one gates is the brand's choice, and no screen of this
// build switches on them.

namespace lk {

struct BrandFeatures {
  bool vocabulary = true;
  bool studyPlans = true;
  bool tvInstall = true;

  bool operator==(const BrandFeatures&) const = default;
};

}  // namespace lk
