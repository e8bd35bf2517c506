#include "shared/widgets/pill_action_variants.h"

#include "app/themes/app_colors.h"

namespace lk {

namespace {

const QColor kDisabledText(0xFF999999);
const QColor kDisabledFill(0xFFE0E0E0);
const QColor kPlainText(0xFF666666);

std::optional<QColor> colorOf(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return std::nullopt;
  const QColor color =
      value.metaType().id() == QMetaType::QString ? QColor(value.toString()) : value.value<QColor>();
  if (!color.isValid()) return std::nullopt;
  return color;
}

}  // namespace

PillActionVariants::Colors PillActionVariants::colors(PillActionVariant variant, bool activeLook,
                                                      std::optional<QColor> foreground,
                                                      std::optional<QColor> background) {
  const QColor none(Qt::transparent);
  Colors c;
  switch (variant) {
    case PillActionVariant::primary:
      if (activeLook) {
        c.foreground = foreground.value_or(QColor(Qt::white));
        c.fill = background.value_or(AppColors::brandPrimary());
      } else {
        c.foreground = kDisabledText;
        c.fill = kDisabledFill;
      }
      c.border = c.fill;
      break;
    case PillActionVariant::secondary:
      if (activeLook) {
        c.foreground = foreground.value_or(AppColors::brandPrimary());
        c.fill = background.value_or(none);
        c.border = c.foreground;
      } else {
        c.foreground = kDisabledText;
        c.fill = none;
        c.border = kDisabledFill;
      }
      break;
    case PillActionVariant::plain:
      c.foreground = activeLook ? foreground.value_or(kPlainText) : kDisabledText;
      c.fill = activeLook ? background.value_or(none) : none;
      c.border = none;
      break;
  }
  return c;
}

QVariantMap PillActionVariants::colorsFor(int variant, bool activeLook, const QVariant& foreground,
                                          const QVariant& background) {
  const auto kind = variant == int(PillActionVariant::secondary) ? PillActionVariant::secondary
                    : variant == int(PillActionVariant::plain)   ? PillActionVariant::plain
                                                                 : PillActionVariant::primary;
  const Colors c = colors(kind, activeLook, colorOf(foreground), colorOf(background));
  return {{QStringLiteral("foreground"), c.foreground},
          {QStringLiteral("fill"), c.fill},
          {QStringLiteral("border"), c.border}};
}

}  // namespace lk
