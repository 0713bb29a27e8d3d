/*
 * Builds a hidden frame that offers two languages. Each language has a flag picture above a
 * button, and clicking the button emits chosen with that language's number. The owner centres and
 * shows the frame through ShowCentred. Both flags are painted into pixmaps at the requested size
 * rather than read from files.
 */
#include "ui/shell/language_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "model/messages.h"

namespace kelvara {
namespace {

constexpr QSize kFlagSize(150, 90);

}  // namespace

LanguagePanel::LanguagePanel(QWidget* parent) : QFrame(parent) {
  setObjectName("languagePanel");
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(18, 18, 18, 18);
  grid->setHorizontalSpacing(24);
  // Each entry pairs a picture, a button caption, the button's object name and the emitted
  // language. Columns follow the order of this array.
  const struct {
    QPixmap flag;
    const char* button;
    const char* name;
    int language;
  } choices[] = {{EnglishFlag(kFlagSize), "Select", "selectEnglish", kEnglish},
                 {RussianFlag(kFlagSize), "Выбрать", "selectRussian", kRussian}};
  int column = 0;
  for (const auto& c : choices) {
    auto* picture = new QLabel(this);
    picture->setPixmap(c.flag);
    auto* button = new QPushButton(QString::fromUtf8(c.button), this);
    button->setObjectName(c.name);
    // The language is copied into the lambda because c refers to a local array that is gone by the
    // time the button is clicked.
    const int language = c.language;
    connect(button, &QPushButton::clicked, this, [this, language] { emit chosen(language); });
    grid->addWidget(picture, 0, column, Qt::AlignCenter);
    grid->addWidget(button, 1, column, Qt::AlignCenter);
    ++column;
  }
  // The panel starts hidden and appears only through ShowCentred.
  hide();
}

void LanguagePanel::ShowCentred() {
  adjustSize();
  // Without a parent the position is kept. Centring uses integer halves: a parent 1000 wide and a
  // panel 400 wide give x = 300.
  if (QWidget* p = parentWidget()) move((p->width() - width()) / 2, (p->height() - height()) / 2);
  show();
  raise();
}

QPixmap LanguagePanel::EnglishFlag(QSize size) {
  // The Union Flag on a 60 x 30 grid: blue field, white and red saltires, white and red crosses.
  QPixmap pixmap(size);
  pixmap.fill(QColor(0x01, 0x21, 0x69));
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Everything below is drawn in grid units. At 150 x 90 the grid is stretched by 2.5 horizontally
  // and 3 vertically.
  p.scale(size.width() / 60.0, size.height() / 30.0);
  const QColor white(Qt::white), red(0xC8, 0x10, 0x2E);
  p.setPen(QPen(white, 6));
  p.drawLine(QPointF(0, 0), QPointF(60, 30));
  p.drawLine(QPointF(60, 0), QPointF(0, 30));
  // The red saltire, offset anticlockwise in each quarter.
  p.setPen(QPen(red, 2));
  p.drawLine(QPointF(0, 1), QPointF(30, 16));
  p.drawLine(QPointF(30, 14), QPointF(60, -1));
  p.drawLine(QPointF(60, 29), QPointF(30, 14));
  p.drawLine(QPointF(30, 16), QPointF(0, 31));
  p.setPen(Qt::NoPen);
  // The white bands go first and the narrower red bands on top, leaving each red cross a white
  // edge 2 units wide.
  p.fillRect(QRectF(25, 0, 10, 30), white);
  p.fillRect(QRectF(0, 10, 60, 10), white);
  p.fillRect(QRectF(27, 0, 6, 30), red);
  p.fillRect(QRectF(0, 12, 60, 6), red);
  return pixmap;
}

QPixmap LanguagePanel::RussianFlag(QSize size) {
  QPixmap pixmap(size);
  // No fill is needed: the three stripes together cover the whole pixmap.
  QPainter p(&pixmap);
  const int h = size.height();
  p.fillRect(QRect(0, 0, size.width(), h / 3), Qt::white);
  // The middle stripe takes whatever the outer thirds leave. For a height of 91 the outer stripes
  // get 30 each and the middle one 31.
  p.fillRect(QRect(0, h / 3, size.width(), h - 2 * (h / 3)), QColor(0x00, 0x39, 0xA6));
  p.fillRect(QRect(0, h - h / 3, size.width(), h / 3), QColor(0xD5, 0x2B, 0x1E));
  p.setPen(QColor(0x80, 0x80, 0x80));
  p.drawRect(QRect(0, 0, size.width() - 1, h - 1));  // the white stripe needs an edge
  return pixmap;
}

}  // namespace kelvara
