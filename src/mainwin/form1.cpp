// SPDX-License-Identifier: MIT
#include "mainwin/form1.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "mainwin/app_icon.h"
#include "mainwin/form1_accessible.h"
#include "units/twips.h"
#include "widgets/backing_store.h"
#include "widgets/fonts.h"
#include "widgets/key_event.h"
#include "widgets/pixel_rect.h"

namespace jovik {
namespace {

constexpr int kClientWidth = 3690;
constexpr int kClientHeight = 270;

// The text on the fixed light backgrounds: the button text of the default light palette, so a
// dark desktop palette, whose button text is light, cannot make the numbers vanish.
const QColor kTextOnLight(0, 0, 0);

QLabel* MakeLabel(QWidget* parent, QRect place, Qt::Alignment alignment, QColor background,
                  QColor text, const QString& accessibleName) {
  auto* label = new QLabel(parent);
  label->setGeometry(place);
  label->setAlignment(alignment);
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, background);
  palette.setColor(QPalette::WindowText, text);
  label->setPalette(palette);
  label->setAccessibleName(accessibleName);
  label->setTextFormat(Qt::PlainText);
  label->setContextMenuPolicy(Qt::NoContextMenu);
  label->setMargin(1);
  label->setIndent(0);  // not the half "x" that a framed label would keep on its aligned side
  return label;
}

// Columns of `below` that `above` hides.
int OverlapOf(const QWidget* below, const QWidget* above) {
  return std::max(0, below->geometry().right() - above->geometry().left() + 1);
}

void SetBackground(QLabel* label, QColor colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, colour);
  label->setPalette(palette);
}

}  // namespace

QColor ColourOf(AccumulatorColour colour) {
  switch (colour) {
    case AccumulatorColour::LightGreen:
      return QColor(0xC0, 0xFF, 0xC0);
    case AccumulatorColour::Pink:
      return QColor(0xFF, 0xC0, 0xFF);
    case AccumulatorColour::LightCyan:
      return QColor(0xC0, 0xFF, 0xFF);
  }
  return {};
}

Form1::Form1(Form1Events& events)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      events_(events) {
  InstallForm1Accessibility();
  setWindowTitle(QStringLiteral("Jovik"));
  setWindowIcon(AppIcon());
  setFixedSize(PixelsOf(kClientWidth), PixelsOf(kClientHeight));
  // No child takes the focus, so every key reaches this window's own handlers.
  setFocusPolicy(Qt::StrongFocus);
  setContextMenuPolicy(Qt::PreventContextMenu);

  keisan1_ = MakeLabel(this, PixelRectOf(0, 45, 1845, 180), Qt::AlignRight | Qt::AlignVCenter,
                       ColourOf(AccumulatorColour::LightGreen), kTextOnLight, kAccumulatorName);
  // The operator stands on the desktop's button face, so it keeps the desktop's button text.
  lblEnzanshi_ = MakeLabel(this, PixelRectOf(1830, 45, 255, 195), Qt::AlignCenter,
                           palette().color(QPalette::Button), palette().color(QPalette::ButtonText),
                           kOperatorName);
  keisan2_ = MakeLabel(this, PixelRectOf(2040, 0, 1635, 255), Qt::AlignRight | Qt::AlignVCenter,
                       Qt::white, kTextOnLight, kEntryName);
  keisan2_->setFrameStyle(QFrame::Box | QFrame::Plain);
  keisan2_->setLineWidth(1);
  // The operator label overlaps both neighbours by a few pixels; created in this order, the entry
  // lies on top, so its border stays whole, and the accumulator's blank last column is covered.
  // The texts keep a blank column on either side of what shows of their labels.
  keisan1_->setContentsMargins(0, 0, OverlapOf(keisan1_, lblEnzanshi_), 0);
  lblEnzanshi_->setContentsMargins(0, 0, OverlapOf(lblEnzanshi_, keisan2_), 0);
}

void Form1::Show(const Display& display) {
  if (!numberFont_) {
    // Not when built: finding the face loads the font database, which the first texts need
    // anyway, and after the show it overlaps the window manager's mapping of the window.
    numberFont_ = NumberFont();
    for (QLabel* label : {keisan1_, lblEnzanshi_, keisan2_}) label->setFont(*numberFont_);
  }
  // Without a screen reader listening nothing here is composed or sent.
  const bool listening = QAccessible::isActive();
  const QString before = listening ? PresentedStateOf(*this) : QString();
  const auto update = [this](QLabel* label, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (label->text() != shown) SetFittedText(label, *numberFont_, shown);
  };
  update(keisan1_, display.keisan1);
  update(lblEnzanshi_, display.lblEnzanshi);
  update(keisan2_, display.keisan2);
  if (listening) AnnounceForm1Change(this, before);
  if (display.keisan1Colour != shownColour_) {
    shownColour_ = display.keisan1Colour;
    SetBackground(keisan1_, ColourOf(shownColour_));
  }
  if (display.titleRevision != shownTitleRevision_) {
    shownTitleRevision_ = display.titleRevision;
    setWindowTitle(QString::fromStdString(display.title));
  }
}

bool Form1::event(QEvent* e) {
  // Tab would otherwise move the focus instead of reaching the key map.
  if (e->type() == QEvent::KeyPress) {
    keyPressEvent(static_cast<QKeyEvent*>(e));
    return true;
  }
  const bool handled = QWidget::event(e);
  if (e->type() == QEvent::UpdateRequest) SettleBackingStore(*this);
  return handled;
}

void Form1::keyPressEvent(QKeyEvent* e) {
  events_.OnKeyDown(VirtualKeyOf(*e));
  e->accept();
}

void Form1::keyReleaseEvent(QKeyEvent* e) {
  if (!e->isAutoRepeat()) events_.OnKeyUp(VirtualKeyOf(*e));
  e->accept();
}

void Form1::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) events_.OnRightButtonUp();
}

void Form1::contextMenuEvent(QContextMenuEvent* e) {
  // The Applications key opens the menu through the key map; opening it here too would open
  // it twice.
  e->accept();
}

void Form1::closeEvent(QCloseEvent* e) {
  e->accept();
  events_.OnUnload();
}

}  // namespace jovik
