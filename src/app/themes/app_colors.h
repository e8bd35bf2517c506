#pragma once
// The named colours shared by the screens, and the colours of phonics segments
// that the service sends as text. Every colour derived from the brand reads
// `brandPrimary()`, the one place the brand colour enters the theme.
#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>

namespace lk {

class AppColors : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // Brand and fixed colours that recur across screens.
  Q_PROPERTY(QColor brandPrimary READ brandPrimary CONSTANT)
  Q_PROPERTY(QColor textPrimary READ textPrimary CONSTANT)
  Q_PROPERTY(QColor textSecondary READ textSecondary CONSTANT)
  Q_PROPERTY(QColor textHint READ textHint CONSTANT)
  Q_PROPERTY(QColor inactiveTab READ inactiveTab CONSTANT)
  Q_PROPERTY(QColor error READ error CONSTANT)
  Q_PROPERTY(QColor pageBackground READ pageBackground CONSTANT)
  Q_PROPERTY(QColor divider READ divider CONSTANT)
  Q_PROPERTY(QColor surface READ surface CONSTANT)
  Q_PROPERTY(QColor inputBorder READ inputBorder CONSTANT)
  // Colours given as functions of other colours.
  Q_PROPERTY(QColor modalBarrier READ modalBarrier CONSTANT)
  Q_PROPERTY(QColor videoCastGuideBarrier READ videoCastGuideBarrier CONSTANT)
  Q_PROPERTY(QColor parentalVerificationBarrier READ parentalVerificationBarrier CONSTANT)
  Q_PROPERTY(QColor parentalVerificationHeader READ parentalVerificationHeader CONSTANT)
  Q_PROPERTY(QColor wordAnswerCorrectBackground READ wordAnswerCorrectBackground CONSTANT)
  Q_PROPERTY(QColor parentalVerificationAnswer READ parentalVerificationAnswer CONSTANT)
  Q_PROPERTY(QColor wordPhonicsBackground READ wordPhonicsBackground CONSTANT)
  Q_PROPERTY(QColor wordAnswerIncorrectBackground READ wordAnswerIncorrectBackground CONSTANT)
  Q_PROPERTY(QColor notebookPillBorder READ notebookPillBorder CONSTANT)
  Q_PROPERTY(QColor notebookPillBackground READ notebookPillBackground CONSTANT)
  Q_PROPERTY(QColor pictureLibraryCardOutline READ pictureLibraryCardOutline CONSTANT)
  Q_PROPERTY(QColor earTrainingButtonShadow READ earTrainingButtonShadow CONSTANT)

 public:
  using QObject::QObject;

  static QColor brandPrimary();
  static QColor textPrimary() { return QColor(0xFF333333); }
  static QColor textSecondary() { return QColor(0xFF666666); }
  static QColor textHint() { return QColor(0xFF999999); }
  static QColor inactiveTab() { return QColor(0xFF9CA3AF); }
  // Errors and wrong answers.
  static QColor error() { return QColor(0xFFED6E4E); }
  static QColor pageBackground() { return QColor(0xFFF8F9FA); }
  static QColor divider() { return QColor(0xFFF3F4F6); }
  // Cards, bars and sheets.
  static QColor surface() { return QColor(0xFFFFFFFF); }
  // Border of an idle or enabled input field.
  static QColor inputBorder() { return QColor(0xFFE5E7EB); }

  static QColor modalBarrier();
  static QColor videoCastGuideBarrier();
  static QColor parentalVerificationBarrier();
  static QColor parentalVerificationHeader();
  static QColor wordAnswerCorrectBackground() { return parentalVerificationHeader(); }
  static QColor parentalVerificationAnswer();
  static QColor wordPhonicsBackground() { return parentalVerificationAnswer(); }
  static QColor wordAnswerIncorrectBackground();
  static QColor notebookPillBorder();
  static QColor notebookPillBackground();
  static QColor pictureLibraryCardOutline();
  static QColor earTrainingButtonShadow();

  // A phonics colour text: blanks around it and its first "#" are dropped;
  // six hex digits give an opaque RGB colour, eight give ARGB; anything else
  // gives the brand primary.
  Q_INVOKABLE static QColor wordPhonicsColor(const QString& colorText);
  // wordPhonicsColor blended 60 % of the way towards 0xFF999999, per channel.
  Q_INVOKABLE static QColor wordPhonicsDimmedColor(const QString& colorText);

  // `color` with its opacity set to `opacity` (0..1).
  static QColor withOpacity(QColor color, qreal opacity);
  // Per-channel (alpha included) linear interpolation from `a` to `b`.
  static QColor lerp(QColor a, QColor b, qreal t);
};

}  // namespace lk
