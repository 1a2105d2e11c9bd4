// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>

class QCheckBox;
class QLabel;

namespace jovik {

// Debian's Japanese faces for the Windows face names the windows ask for, so the full-width
// symbols and the captions are drawn in one face.
void InstallFontSubstitutes();

// "MS UI Gothic" at 9 points: the captions of the windows.
QFont UiFont();

// The face of the main window's labels: "MS UI Gothic" at 9 points where it is installed,
// otherwise IPAGothic, whose half-width digits are as narrow as that face's (6 pixels at
// 9 points; IPAPGothic's are 8, and a 17-character number overflows the accumulator). The font
// names only the face that is installed, so Qt looks for no fallback.
QFont NumberFont();

// `font` made smaller, in quarter points, as far as `text` needs to take at most `width`
// logical pixels, glyphs and advance alike. Texts that fit keep the font as it is.
QFont FontFitting(const QFont& font, const QString& text, int width);

// Sets the label's text in `font` or, when the text is too long for the label, in the largest
// smaller size that shows it whole.
void SetFittedText(QLabel* label, const QFont& font, const QString& text);

// Gives the check box's caption the largest size up to `font` that shows it whole.
void FitCaption(QCheckBox* box, const QFont& font);

}  // namespace jovik
