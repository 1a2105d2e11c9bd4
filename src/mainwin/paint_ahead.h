#pragma once

namespace jovik {

class Form1;

// Paints the main window once into an image of the backing store's kind. The first paint
// loads the labels' font and draws its glyphs; done right after the map request, it runs
// while the window manager frames and maps the window, and the paint on the first expose
// finds the font and its glyphs ready. The other characters of a number are drawn too, so
// the first keys typed find theirs.
void PaintOnceAhead(Form1& window);

}  // namespace jovik
