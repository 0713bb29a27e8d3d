/*
 * Keeps a line edit's text a number in [min, max]: the validator lets through only digits and,
 * with decimals, one '.' or ',' part; keyPressEvent swallows '-'; and Clamp rewrites the text
 * after each user edit that passes a bound.
 */
#include "ui/widgets/bounded_number_edit.h"

#include <QKeyEvent>
#include <algorithm>
#include <QRegularExpressionValidator>

#include "core/number_text.h"

namespace kelvara {

BoundedNumberEdit::BoundedNumberEdit(double minimum, double maximum, int decimals, QWidget* parent)
    : QLineEdit(parent), min_(minimum), max_(maximum), decimals_(decimals) {
  const QString pattern = decimals > 0 ? "[0-9]*([.,][0-9]*)?" : "[0-9]*";
  setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
  connect(this, &QLineEdit::textEdited, this, &BoundedNumberEdit::Clamp);
  setValue(minimum);
}

double BoundedNumberEdit::value() const { return number().value_or(min_); }

std::optional<double> BoundedNumberEdit::number() const {
  const auto v = ParseNumber(text().toStdString());
  if (!v) return std::nullopt;
  return std::clamp(*v, min_, max_);
}

void BoundedNumberEdit::setValue(double v) {
  v = std::clamp(v, min_, max_);
  // An integer field drops the fraction through the cast: 3.7 shows as "3".
  setText(QString::fromStdString(decimals_ > 0 ? FormatShortest(v) : std::to_string(static_cast<long long>(v))));
}

void BoundedNumberEdit::keyPressEvent(QKeyEvent* e) {
  if (e->text() == "-") {
    e->accept();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void BoundedNumberEdit::Clamp(const QString& text) {
  const auto v = ParseNumber(text.toStdString());
  if (!v) return;  // empty while typing
  // A partial entry below the minimum is replaced too: with minimum 10, typing "1" on the way to
  // "15" gives "10" at once.
  if (*v > max_) setValue(max_);
  else if (*v < min_) setValue(min_);
}

}  // namespace kelvara
