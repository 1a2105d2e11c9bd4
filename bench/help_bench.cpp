// SPDX-License-Identifier: MIT
// The first F1 with a large help file: the decoding of its bytes alone, and the help window
// made from them and shown (what the first F1 does), each for a clean code page 932 text and
// for the same text holding bad bytes. The figure to read is the ratio of the two in one run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <cstdio>
#include <memory>

#include "placement/desktop.h"
#include "placement/window_place.h"
#include "platform/x11_window_manager.h"
#include "tools/help_file.h"
#include "tools/help_window.h"
#include "tools/tool_window.h"
#include "widgets/fonts.h"

namespace {

constexpr qsizetype kHelpBytes = 1024 * 1024;

// Lines as a help text has them: kanji, kana, ASCII and full-width signs, CR LF.
QByteArray CleanText() {
  // 計算 の キー: F1 ヘルプ ＋－×÷ 0123456789 (code page 932)
  const QByteArray line =
      "\x8c\x76\x8e\x5a\x82\xcc\x83\x4c\x81\x5b: F1 \x83\x77\x83\x8b\x83\x76 "
      "\x81\x7b\x81\x7c\x81\x7e\x81\x80 0123456789\r\n";
  QByteArray text;
  text.reserve(kHelpBytes);
  while (text.size() + line.size() <= kHelpBytes) text += line;
  return text;
}

// Bytes that start no character in place of blanks, so the size stays: 80, A0, FD and FF in
// turn, `every` bytes apart.
QByteArray WithBadBytes(QByteArray text, qsizetype every) {
  static const char kBad[] = {'\x80', '\xa0', '\xfd', '\xff'};
  int kind = 0;
  for (qsizetype at = every / 2; at < text.size(); at += every) {
    // The next blank: a byte of its own, never the second byte of a character.
    const qsizetype blank = text.indexOf(' ', at);
    if (blank < 0) break;
    text[blank] = kBad[kind++ % 4];
    at = blank;
  }
  return text;
}

const QByteArray& Bytes(int variant) {
  static const QByteArray clean = CleanText();
  static const QByteArray perLine = WithBadBytes(clean, 50);
  static const QByteArray perPage = WithBadBytes(clean, 4096);
  switch (variant) {
    case 1:
      return perLine;
    case 2:
      return perPage;
    default:
      return clean;
  }
}

const char* Name(int variant) {
  static const char* kNames[] = {"clean", "bad byte every 50 bytes", "bad byte every 4 KiB"};
  return kNames[variant];
}

void BM_DecodeHelpText(benchmark::State& state) {
  const QByteArray& bytes = Bytes(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // The program hands over the bytes it read, which are its own and not shared.
    state.PauseTiming();
    QByteArray own(bytes.constData(), bytes.size());
    state.ResumeTiming();
    const QString text = jovik::DecodeHelpText(std::move(own));
    benchmark::DoNotOptimize(text.constData());
  }
  const qsizetype replaced = jovik::DecodeHelpText(bytes).count(QChar::ReplacementCharacter);
  state.SetLabel(Name(static_cast<int>(state.range(0))));
  state.counters["replaced"] = static_cast<double>(replaced);
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeHelpText)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The window made and shown as at the first F1, its events run until none is left; closing
// and destroying it is not timed.
void BM_FirstF1(benchmark::State& state) {
  const QByteArray& bytes = Bytes(static_cast<int>(state.range(0)));
  // Offscreen the manager places nothing, as for the program without a window manager.
  jovik::X11WindowManager manager;
  jovik::Desktop desktop(manager);
  for (auto _ : state) {
    state.PauseTiming();
    QByteArray own(bytes.constData(), bytes.size());
    state.ResumeTiming();
    jovik::WindowPlace place(jovik::WindowPlace::Sizing::Sizable, desktop);
    auto window =
        std::make_unique<jovik::HelpWindow>(jovik::DecodeHelpText(std::move(own)), place, [] {});
    jovik::ToggleToolWindow(*window);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    state.PauseTiming();
    if (window->text()->document()->characterCount() < bytes.size() / 2) {
      state.SkipWithError("the help window does not hold the text");
    }
    window.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.SetLabel(Name(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_FirstF1)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The offscreen platform cannot raise or lower windows and says so at every show.
void DropPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(QStringLiteral("This plugin does not support"))) return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(DropPlatformNotes);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  jovik::InstallFontSubstitutes();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
