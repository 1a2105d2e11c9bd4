// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

namespace jovik {

class Form1;

// The accessible names of the main window's labels.
inline const QString kAccumulatorName = QString::fromUtf8("計算結果");
inline const QString kOperatorName = QString::fromUtf8("演算子");
inline const QString kEntryName = QString::fromUtf8("入力");

// The calculation as the main window presents it to a screen reader: "12 ＋ 3" while an
// operator waits, otherwise the number being typed or, with none typed, the accumulator.
QString PresentedState(const QString& accumulator, const QString& op, const QString& entry);
// The same from the texts the window shows.
QString PresentedStateOf(const Form1& form);

// Has the main window, which keeps the keyboard focus, present itself as one text holding
// the whole calculation, and its labels as named texts. Needs the QApplication; once is
// enough, later calls do nothing.
void InstallForm1Accessibility();

// How a screen reader is told that the text went from `before` to `now`: at `position`,
// `removed` taken away and `inserted` put in its place.
struct TextChange {
  int position;
  QString removed;
  QString inserted;
};
TextChange ChangeBetween(const QString& before, const QString& now);

// Tells a listening screen reader that the main window's text went from `before` to its
// present text: what was added at its end, what was taken from its end, or else the whole
// new text in place of the old. Callers check QAccessible::isActive() first, so that without a
// listener no text is even composed.
void AnnounceForm1Change(Form1* form, const QString& before);

}  // namespace jovik
