#include "app/themes/app_text_styles.h"

#include "app/themes/app_colors.h"
#include "app/themes/app_theme.h"

namespace lk {

namespace {

TextStyle style(QColor color, int pixelSize, QFont::Weight weight, qreal lineHeight = 0) {
  TextStyle style;
  style.color = color;
  style.font = AppTheme::font(pixelSize, weight);
  if (lineHeight > 0) {
    style.lineHeightMode = TextStyle::kFixedHeight;
    style.lineHeight = lineHeight;
  }
  return style;
}

}  // namespace

TextStyle AppTextStyles::assessmentTitle() { return style(AppColors::brandPrimary(), 20, QFont::Bold); }
TextStyle AppTextStyles::largeNumber() { return style(AppColors::brandPrimary(), 28, QFont::Bold); }

TextStyle AppTextStyles::wordStudyCount() {
  TextStyle count = style(AppColors::brandPrimary(), 24, QFont::Bold);
  count.font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
  return count;
}

TextStyle AppTextStyles::memberButtonText() { return style(AppColors::brandPrimary(), 15, QFont::DemiBold); }
TextStyle AppTextStyles::calendarTitle() { return style(AppColors::textPrimary(), 16, QFont::Bold); }
TextStyle AppTextStyles::calendarWeekday() { return style(AppColors::textHint(), 13, QFont::Bold); }
TextStyle AppTextStyles::bookshelfEntry() { return style(AppColors::textSecondary(), 13, QFont::Normal, 18); }
TextStyle AppTextStyles::bookshelfPreviewTitle() { return style(AppColors::textSecondary(), 13, QFont::Bold, 18); }

TextStyle AppTextStyles::pictureLibraryDirectory() { return style(AppColors::textPrimary(), 11, QFont::Medium, 16); }

}  // namespace lk
