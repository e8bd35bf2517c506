#pragma once
// The brand's nine opaque ARGB colours.
#include <QtGlobal>

namespace lk {

struct BrandColors {
  quint32 primary = 0;
  quint32 primaryLight = 0;
  quint32 primaryDark = 0;
  quint32 secondary = 0;
  quint32 secondaryLight = 0;
  quint32 secondaryDark = 0;
  quint32 accent = 0;
  quint32 accentLight = 0;
  quint32 accentDark = 0;

  bool operator==(const BrandColors&) const = default;
};

}  // namespace lk
