// SPDX-License-Identifier: MIT
// Draws the start-up and memory bar chart: chart_png OUT.png TITLE NAME:MS:MIB...
// Two panels (start-up to map in ms, idle VmRSS in MiB), one bar per program. Qt itself draws
// it, so no plotting package is needed; run it with QT_QPA_PLATFORM=offscreen.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Bar {
  QString name;
  double value;
};

const QColor kColours[] = {QColor(0x3b, 0x7d, 0xd8), QColor(0x9a, 0x9a, 0x9a),
                           QColor(0xe0, 0x8a, 0x2e), QColor(0x4c, 0xa8, 0x5a),
                           QColor(0xb0, 0x4c, 0xa8), QColor(0x55, 0x55, 0x55)};

// Needs at least one bar: the maximum is dereferenced and the plot width is divided by the count.
// main guarantees this by refusing to run without an entry.
void DrawPanel(QPainter& p, const QRect& area, const QString& title, const QString& unit,
               const std::vector<Bar>& bars) {
  p.setPen(Qt::black);
  const QFont plain = p.font();
  QFont bold = plain;
  bold.setBold(true);
  p.setFont(bold);
  p.drawText(QRect(area.left(), area.top(), area.width(), 24), Qt::AlignCenter, title);
  p.setFont(plain);
  const double top = std::max_element(bars.begin(), bars.end(), [](auto& a, auto& b) {
                       return a.value < b.value;
                     })->value;
  const QRect plot = area.adjusted(10, 40, -10, -40);
  // Integer division, so leftover pixels stay empty at the right. With three bars in a 360-wide
  // panel the plot is 340 wide, a slot 113, and each bar 75 wide, starting 18 into its slot.
  const int slot = plot.width() / static_cast<int>(bars.size());
  p.drawLine(plot.bottomLeft(), plot.bottomRight());
  for (size_t i = 0; i < bars.size(); ++i) {
    // The tallest bar stops 20 pixels short of the plot's top, which leaves room for its value
    // label. In a 340-high panel the plot is 260 high, so the largest value gets 240 and half of
    // it 120. If the largest is 0, the division is skipped.
    const int h = top > 0 ? static_cast<int>(bars[i].value / top * (plot.height() - 20)) : 0;
    const QRect bar(plot.left() + static_cast<int>(i) * slot + slot / 6, plot.bottom() - h,
                    slot * 2 / 3, h);
    // Chosen by position, so a program has the same colour in both panels; colours repeat from the
    // seventh bar.
    p.fillRect(bar, kColours[i % std::size(kColours)]);
    p.drawText(QRect(bar.left() - 10, bar.top() - 18, bar.width() + 20, 16), Qt::AlignCenter,
               QString::number(bars[i].value, 'f', 1) + unit);
    // A zero-width space after each underscore lets long names wrap there.
    QString name = bars[i].name;
    name.replace(u'_', QStringLiteral("_\u200b"));
    p.drawText(QRect(plot.left() + static_cast<int>(i) * slot, plot.bottom() + 4, slot, 34),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, name);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  if (args.size() < 4) {
    std::fprintf(stderr, "usage: chart_png OUT.png TITLE NAME:MS:MIB...\n");
    return 2;
  }
  std::vector<Bar> ms, mib;
  for (qsizetype i = 3; i < args.size(); ++i) {
    // A name containing a colon yields more than three parts and is refused.
    const QStringList f = args[i].split(u':');
    if (f.size() != 3) {
      std::fprintf(stderr, "chart_png: bad entry %s\n", qPrintable(args[i]));
      return 2;
    }
    ms.push_back({f[0], f[1].toDouble()});
    mib.push_back({f[0], f[2].toDouble()});
  }
  // Four programs need 440 pixels per panel, three or fewer get the minimum of 360. The extra 30
  // in the image width is 10 at each side and 10 between the panels.
  const int panelWidth = std::max(360, 110 * static_cast<int>(ms.size()));
  QImage image(panelWidth * 2 + 30, 380, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font = p.font();
  font.setPixelSize(13);
  p.setFont(font);
  p.drawText(QRect(0, 4, image.width(), 20), Qt::AlignCenter, args[2]);
  DrawPanel(p, QRect(10, 30, panelWidth, 340), QStringLiteral("start-up to first mapped window"),
            QStringLiteral(" ms"), ms);
  DrawPanel(p, QRect(panelWidth + 20, 30, panelWidth, 340), QStringLiteral("idle VmRSS"),
            QStringLiteral(" MiB"), mib);
  // Painting has to finish before the image is saved.
  p.end();
  if (!image.save(args[1], "PNG")) {
    std::fprintf(stderr, "chart_png: cannot write %s\n", qPrintable(args[1]));
    return 1;
  }
  return 0;
}
