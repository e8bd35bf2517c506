#include "app/themes/app_colors.h"

#include <QtMath>

namespace lk {

namespace {

// The brand's primary colour. Until the flavour record exists this is where it
// is set; afterwards this function reads it from there.
constexpr QRgb kBrandPrimary = 0xFF13EC83;

bool isHexDigits(const QString& text) {
  for (const QChar c : text) {
    const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    if (!hex) return false;
  }
  return true;
}

}  // namespace

QColor AppColors::brandPrimary() { return QColor::fromRgba(kBrandPrimary); }

QColor AppColors::modalBarrier() { return withOpacity(Qt::black, 0.60); }
QColor AppColors::videoCastGuideBarrier() { return withOpacity(Qt::black, 0.72); }
QColor AppColors::parentalVerificationBarrier() { return withOpacity(textPrimary(), 0.60); }
QColor AppColors::parentalVerificationHeader() { return withOpacity(brandPrimary(), 0.12); }
QColor AppColors::parentalVerificationAnswer() { return withOpacity(brandPrimary(), 0.08); }
QColor AppColors::wordAnswerIncorrectBackground() { return withOpacity(error(), 0.12); }
QColor AppColors::notebookPillBorder() { return withOpacity(brandPrimary(), 0.30); }
QColor AppColors::notebookPillBackground() { return withOpacity(brandPrimary(), 0.10); }
QColor AppColors::pictureLibraryCardOutline() { return withOpacity(Qt::black, 0.05); }
QColor AppColors::earTrainingButtonShadow() { return withOpacity(Qt::black, 0.12); }

QColor AppColors::withOpacity(QColor color, qreal opacity) {
  color.setAlphaF(float(qBound(0.0, opacity, 1.0)));
  return color;
}

QColor AppColors::lerp(QColor a, QColor b, qreal t) {
  const auto channel = [t](int from, int to) { return qBound(0, qRound(from + (to - from) * t), 255); };
  return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()),
                channel(a.alpha(), b.alpha()));
}

QColor AppColors::wordPhonicsColor(const QString& colorText) {
  QString hex = colorText.trimmed();
  if (const qsizetype hash = hex.indexOf(u'#'); hash >= 0) hex.remove(hash, 1);
  // Only plain hex digits: a sign or a "0x" prefix is not a colour.
  if ((hex.size() != 6 && hex.size() != 8) || !isHexDigits(hex)) return brandPrimary();
  const QRgb value = hex.toUInt(nullptr, 16);
  return QColor::fromRgba(hex.size() == 6 ? (0xFF000000u | value) : value);
}

QColor AppColors::wordPhonicsDimmedColor(const QString& colorText) {
  return lerp(wordPhonicsColor(colorText), QColor::fromRgba(0xFF999999), 0.6);
}

}  // namespace lk
