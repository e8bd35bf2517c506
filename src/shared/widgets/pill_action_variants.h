#pragma once
// The three looks of ActionPillButton and the colours each takes. QML sees
// the looks as PillActionVariant.primary / .secondary / .plain.
#include <QColor>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lk {

enum class PillActionVariant { primary, secondary, plain };

class PillActionVariants : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(PillActionVariant)
  QML_SINGLETON
  Q_PROPERTY(int primary READ primary CONSTANT)
  Q_PROPERTY(int secondary READ secondary CONSTANT)
  Q_PROPERTY(int plain READ plain CONSTANT)

 public:
  // Text and icons, fill and 1 px border; a transparent colour draws nothing.
  struct Colors {
    QColor foreground;
    QColor fill;
    QColor border;
    bool operator==(const Colors&) const = default;
  };

  using QObject::QObject;

  int primary() const { return int(PillActionVariant::primary); }
  int secondary() const { return int(PillActionVariant::secondary); }
  int plain() const { return int(PillActionVariant::plain); }

  // Only a button with an action that is not busy reacts and takes focus.
  Q_INVOKABLE static bool isEnabled(bool hasAction, bool isLoading) { return hasAction && !isLoading; }
  // A busy button keeps its active colours; only one without an action that is not busy looks disabled.
  Q_INVOKABLE static bool hasActiveLook(bool hasAction, bool isLoading) { return hasAction || isLoading; }

  // The caller's colours replace text and fill in the active look only.
  static Colors colors(PillActionVariant variant, bool activeLook, std::optional<QColor> foreground,
                       std::optional<QColor> background);
  // QML: `foreground` and `background` are colours or undefined; answers
  // { foreground, fill, border }.
  Q_INVOKABLE static QVariantMap colorsFor(int variant, bool activeLook, const QVariant& foreground,
                                           const QVariant& background);
};

}  // namespace lk
