// SPDX-License-Identifier: MIT
#include "settings/settings_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include "keys/key_text.h"
#include "platform/window_manager.h"
#include "units/twips.h"
#include "widgets/fonts.h"
#include "widgets/key_event.h"
#include "widgets/pixel_rect.h"

namespace jovik {
namespace {

struct KeyRowLayout {
  const char* label;
  const char* box;
  std::int16_t SettingsValues::*value;
  int labelTop;
  int labelWidth;
  int boxTop;
};

// The rows as the window shows them, top to bottom; places in twips inside the frame.
constexpr KeyRowLayout kRows[] = {
    {"計算結果をメモ", "txtM", &SettingsValues::KeyAddMemo, 300, 1110, 240},
    {"メモ履歴を表示", "txtH", &SettingsValues::KeyViewMemo, 600, 1110, 540},
    {"メモ履歴を消去", "txtR", &SettingsValues::KeyRefMemo, 900, 1110, 840},
    {"計算履歴を表示", "txtK", &SettingsValues::KeyViewHist, 1260, 1215, 1200},
    {"計算履歴を消去", "txtC", &SettingsValues::KeyRefHist, 1560, 1215, 1500},
};

}  // namespace

KeyBox::KeyBox(QWidget* parent, std::function<void(int)> onKey)
    : QLineEdit(parent), onKey_(std::move(onKey)) {
  setReadOnly(true);
  // A line edit, read-only or not, lets an input method compose in it, which would swallow
  // the keys this box captures: with Japanese input on, J would show a preedit "j".
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setFocusPolicy(Qt::StrongFocus);
  setContextMenuPolicy(Qt::NoContextMenu);
}

void KeyBox::keyPressEvent(QKeyEvent* e) {
  // Tab and Shift+Tab stay the keys that move between the boxes.
  if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  const int virtualKey = VirtualKeyOf(*e);
  if (virtualKey != 0) onKey_(virtualKey);
  e->accept();
}

QVariant KeyBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  // Qt's line edit answers this itself, attribute or not, and says yes while read-only.
  if (query == Qt::ImEnabled) return false;
  return QLineEdit::inputMethodQuery(query);
}

SettingsWindow::SettingsWindow(SettingsValues& values, std::function<void()> onUnload)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      values_(values),
      onUnload_(std::move(onUnload)) {
  setWindowTitle(QString::fromUtf8("Jovik - 設定"));
  setFixedSize(PixelsOf(2505), PixelsOf(2580));
  chkTemae_ = new QCheckBox(QString::fromUtf8("常に手前に表示"), this);
  chkTemae_->setObjectName(QStringLiteral("chkTemae"));
  chkTemae_->setGeometry(PixelRectOf(60, 60, 1635, 255));
  chkPosSave_ = new QCheckBox(QString::fromUtf8("フォームの位置を記録"), this);
  chkPosSave_->setObjectName(QStringLiteral("chkPosSave"));
  chkPosSave_->setGeometry(PixelRectOf(60, 360, 1875, 255));
  // The substitute face is wider than the given one; the caption takes a smaller size
  // rather than losing its last characters.
  FitCaption(chkTemae_, UiFont());
  FitCaption(chkPosSave_, UiFont());
  frame1_ = new QGroupBox(QString::fromUtf8("キー設定"), this);
  frame1_->setObjectName(QStringLiteral("frame1"));
  frame1_->setGeometry(PixelRectOf(60, 660, 2415, 1875));
  frame1_->setFocusPolicy(Qt::NoFocus);

  QWidget* previous = chkPosSave_;
  setTabOrder(chkTemae_, chkPosSave_);
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    const KeyRowLayout& row = kRows[i];
    auto* label = new QLabel(QString::fromUtf8(row.label), frame1_);
    label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    label->setFont(UiFont());
    label->move(PixelsOf(180), PixelsOf(row.labelTop));
    label->adjustSize();  // sized to its caption
    auto* box = new KeyBox(frame1_, [this, value = row.value, i](int virtualKey) {
      values_.*value = static_cast<std::int16_t>(virtualKey);
      keyBoxes_[i]->setText(QString::fromStdString(KeyText(virtualKey)));
    });
    box->setObjectName(QString::fromUtf8(row.box));
    box->setFont(UiFont());
    box->setGeometry(PixelRectOf(1500, row.boxTop, 800, 270));
    // The caption names its box for a screen reader ("計算結果をメモ 77 (M)"); without a
    // buddy Qt would name every box after the frame.
    label->setBuddy(box);
    keyBoxes_[i] = box;
    setTabOrder(previous, box);
    previous = box;
  }

  // Only the user's clicks change the values; filling the boxes does not.
  QObject::connect(chkTemae_, &QCheckBox::clicked, this,
                   [this](bool isChecked) { values_.tsunenitemae = isChecked ? -1 : 1; });
  QObject::connect(chkPosSave_, &QCheckBox::clicked, this,
                   [this](bool isChecked) { values_.Form_Save = isChecked ? 1 : 0; });
  chkTemae_->setFocus();
  Fill();
}

void SettingsWindow::Fill() {
  chkTemae_->setChecked(values_.tsunenitemae == -1);
  // Only 1 saves the places, so any other number shows as unchecked.
  chkPosSave_->setChecked(values_.Form_Save == 1);
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    keyBoxes_[i]->setText(QString::fromStdString(KeyText(values_.*kRows[i].value)));
  }
}

bool SettingsWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) Fill();
  return QWidget::event(e);
}

void SettingsWindow::closeEvent(QCloseEvent* e) {
  e->accept();
  onUnload_();
}

SettingsWindow* CreateSettingsWindow(SettingsValues& values, WindowManager& manager,
                                     std::function<void()> onUnload) {
  auto* window = new SettingsWindow(values, std::move(onUnload));
  window->setAttribute(Qt::WA_DeleteOnClose);
  // The frame the window manager will put around it, asked before the first show, in the
  // window's logical pixels, rounded as Qt rounds the margins it reports.
  const QMargins native = manager.RequestFrameExtents(window);
  const qreal ratio = window->devicePixelRatioF();
  const auto logical = [ratio](int px) { return qRound(qreal(px) / ratio); };
  const QMargins frame(logical(native.left()), logical(native.top()), logical(native.right()),
                       logical(native.bottom()));
  QRect outer(QPoint(), window->size().grownBy(frame));
  outer.moveCenter(window->screen()->geometry().center());
  window->setGeometry(outer.marginsRemoved(frame));
  return window;
}

}  // namespace jovik
