// SPDX-License-Identifier: MIT
#include "mainwin/form1_accessible.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <algorithm>

#include "mainwin/form1.h"

namespace jovik {
namespace {

// A read-only text interface over one whole text, with no selection and the caret at its end.
class WholeText : public QAccessibleTextInterface {
 public:
  void selection(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return characterCount(); }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override {
    const QString whole = Whole();
    const int size = static_cast<int>(whole.size());
    if (endOffset < 0 || endOffset > size) endOffset = size;
    startOffset = std::clamp(startOffset, 0, endOffset);
    return whole.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Whole().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

 protected:
  virtual QString Whole() const = 0;
};

// The main window: it has the keyboard focus and every key edits what it shows, so it is the
// editable text a screen reader follows, holding the whole calculation.
class Form1Accessible : public QAccessibleWidget, public WholeText {
 public:
  explicit Form1Accessible(Form1* form) : QAccessibleWidget(form, QAccessible::EditableText) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Whole();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

 protected:
  QString Whole() const override { return PresentedStateOf(*static_cast<Form1*>(widget())); }
};

// A label of the main window: named by what it is, its text as its value.
class LabelAccessible : public QAccessibleWidget, public WholeText {
 public:
  explicit LabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Whole();
    return QAccessibleWidget::text(t);
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

 protected:
  QString Whole() const override { return static_cast<QLabel*>(widget())->text(); }
};

QAccessibleInterface* AccessibleOf(const QString& key, QObject* object) {
  // Form1 declares no meta-object of its own, so Qt asks for it as a QWidget.
  if (key == QLatin1String("QWidget")) {
    if (auto* form = dynamic_cast<Form1*>(object)) return new Form1Accessible(form);
  } else if (key == QLatin1String("QLabel")) {
    auto* label = qobject_cast<QLabel*>(object);
    if (label && dynamic_cast<Form1*>(label->parentWidget())) return new LabelAccessible(label);
  }
  return nullptr;
}

}  // namespace

QString PresentedState(const QString& accumulator, const QString& op, const QString& entry) {
  if (!op.isEmpty()) return accumulator + QLatin1Char(' ') + op + QLatin1Char(' ') + entry;
  return entry == QLatin1String("0") ? accumulator : entry;
}

QString PresentedStateOf(const Form1& form) {
  return PresentedState(form.keisan1()->text(), form.lblEnzanshi()->text(), form.keisan2()->text());
}

void InstallForm1Accessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(AccessibleOf);
    return true;
  }();
  (void)installed;
}

TextChange ChangeBetween(const QString& before, const QString& now) {
  // A digit typed or taken back changes only the end: one event, whose text a listening
  // screen reader reads back once, where a replacement would be two.
  const int kept = static_cast<int>(std::min(before.size(), now.size()));
  if (now.startsWith(before)) return {kept, {}, now.mid(kept)};
  if (before.startsWith(now)) return {kept, before.mid(kept), {}};
  // Anything else replaces the whole text from its start: a screen reader then speaks all of
  // "15", not just the "5" that differs from "12 ＋ 3".
  return {0, before, now};
}

void AnnounceForm1Change(Form1* form, const QString& before) {
  const QString now = PresentedStateOf(*form);
  if (now == before) return;
  const TextChange change = ChangeBetween(before, now);
  if (change.removed.isEmpty()) {
    QAccessibleTextInsertEvent event(form, change.position, change.inserted);
    QAccessible::updateAccessibility(&event);
  } else if (change.inserted.isEmpty()) {
    QAccessibleTextRemoveEvent event(form, change.position, change.removed);
    QAccessible::updateAccessibility(&event);
  } else {
    QAccessibleTextUpdateEvent event(form, change.position, change.removed, change.inserted);
    QAccessible::updateAccessibility(&event);
  }
}

}  // namespace jovik
