// SPDX-License-Identifier: MIT
// Cost of one history or memo operation through the real application object and its shown
// windows, at several list sizes, so that a cost growing with the list shows up. Each iteration
// times one key press (or recall) and the event processing that follows it, so the views'
// layout and painting are counted; refilling the lists between iterations is not timed.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/num_text.h"
#include "core/operator_code.h"
#include "ui/app_fixture.h"
#include "widgets/fonts.h"

namespace {

using Clock = std::chrono::steady_clock;

jovik::testing::AppFixture* g_app = nullptr;

jovik::Calculator& Calc() {
  return g_app->calculator();
}

// Counts what reaches a list view and its viewport, to show that the timed part did the view's
// work and left none of it for later.
class EventCounter : public QObject {
 public:
  void Watch(QAbstractItemView* list) {
    viewport_ = list->viewport();
    list->installEventFilter(this);
    viewport_->installEventFilter(this);
  }
  void Reset() { paints = timers = all = 0; }
  int paints = 0;  // Paint events of the viewport
  int timers = 0;  // Timer events of the view; its delayed item layout is one
  int all = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    ++all;
    if (watched == viewport_ && e->type() == QEvent::Paint) ++paints;
    if (watched != viewport_ && e->type() == QEvent::Timer) ++timers;
    return false;
  }

 private:
  QObject* viewport_ = nullptr;
};

EventCounter g_historyEvents;
EventCounter g_memoEvents;

// Counts every event the application delivers, to tell when the event loop has run dry.
class AllEvents : public QObject {
 public:
  long delivered = 0;

 protected:
  bool eventFilter(QObject*, QEvent*) override {
    ++delivered;
    return false;
  }
};

AllEvents g_allEvents;

// Processes events until a round delivers none: work posted while handling an event (a
// repaint after the delayed layout, say) only runs in a later round.
void RunPendingEvents() {
  for (int round = 0; round < 50; ++round) {
    const long before = g_allEvents.delivered;
    QCoreApplication::processEvents();
    if (g_allEvents.delivered == before) return;
  }
}

// Runs everything pending, so nothing of the set-up spills into the timed part.
void Settle() {
  QCoreApplication::sendPostedEvents();
  RunPendingEvents();
}

// Times one action and the events it posted (layout, repaint), as the event loop runs them
// before the next key; then records what the view saw, and what still came afterwards.
class Timing {
 public:
  explicit Timing(EventCounter& counter) : counter_(counter) {}

  template <class Action>
  void Run(benchmark::State& state, Action&& action) {
    counter_.Reset();
    const Clock::time_point start = Clock::now();
    action();
    RunPendingEvents();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    paints_ += counter_.paints;
    timers_ += counter_.timers;
    counter_.Reset();
    Settle();
    late_ += counter_.all;
  }

  void Report(benchmark::State& state, int lines) const {
    using benchmark::Counter;
    state.counters["lines"] = lines;
    state.counters["paints"] = Counter(paints_, Counter::kAvgIterations);
    state.counters["view_timers"] = Counter(timers_, Counter::kAvgIterations);
    // Events that reached the view only after the timed part; 0 means nothing was left out.
    state.counters["late_events"] = Counter(late_, Counter::kAvgIterations);
  }

 private:
  EventCounter& counter_;
  double paints_ = 0;
  double timers_ = 0;
  double late_ = 0;
};

// Line i: (1000 + i) ＋ 0.25 … 2 = the sum, as Evaluate would have written it.
const std::vector<std::string>& HistoryLines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> v;
    v.reserve(jovik::Calculator::kHistoryCapacity);
    for (int i = 0; i < jovik::Calculator::kHistoryCapacity; ++i) {
      const double acc = 1000 + i;
      const double entry = 0.25 * (i % 8 + 1);
      v.push_back(jovik::HistoryLine(jovik::NumText(acc), jovik::NumText(entry), jovik::OpAdd,
                                     jovik::NumText(acc + entry)));
    }
    return v;
  }();
  return lines;
}

std::string MemoText(int i) {
  return jovik::NumText(1000 + 0.25 * i);
}

// Exactly `count` lines in the history, appended through the list so the model and the view
// follow, without the cost of `count` evaluations.
void FillHistory(int count) {
  jovik::Calculator& calc = Calc();
  if (static_cast<int>(calc.history.size()) > count) calc.ClearHistory();
  const auto& lines = HistoryLines();
  for (int i = static_cast<int>(calc.history.size()); i < count; ++i) calc.history.Append(lines[i]);
  calc.state.historyCount = count;
  Settle();
}

// The list, count and title that `count` notes leave, built in one pass rather than with the
// title rebuilt at each note.
void FillMemos(int count) {
  jovik::Calculator& calc = Calc();
  calc.ClearMemo();
  for (int i = 0; i < count; ++i) calc.memos.Append(MemoText(i));
  std::string title = "Jovik";
  for (int i = count; i-- > 0;) title.append(" [").append(MemoText(i)).append("]");
  calc.state.memoCount = static_cast<std::int16_t>(count);
  calc.display.title = std::move(title);
  g_app->form1().Show(calc.display);
  Settle();
}

// The displays as the user left them before the timed key.
void ShowDisplays(const std::string& acc, const std::string& entry, jovik::OperatorCode op) {
  jovik::Calculator& calc = Calc();
  calc.display.keisan1 = acc;
  calc.display.keisan2 = entry;
  calc.state.pendingOp = op;
  calc.display.lblEnzanshi = std::string(jovik::SymbolOf(op));
  calc.state.decimalEntered = false;
  g_app->form1().Show(calc.display);
  Settle();
}

QAbstractItemView* HistoryList() {
  return g_app->historyWindow().list();
}
QAbstractItemView* MemoList() {
  return g_app->memoWindow().list();
}

// Enter with "12 ＋ 3" pending while `lines` lines are in the history: one line is added.
void RunEnterKey(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  Timing timing(g_historyEvents);
  for (auto _ : state) {
    FillHistory(lines);
    ShowDisplays("12", "3", jovik::OpAdd);
    timing.Run(state, [] { g_app->jovik().OnKeyDown(13); });
    if (static_cast<int>(Calc().history.size()) != lines + 1 ||
        Calc().history.at(lines) != "12 ＋ 3 = 15" || Calc().display.keisan1 != "15") {
      state.SkipWithError("Enter did not add the history line");
      break;
    }
  }
  timing.Report(state, lines);
}

// The note key with `memos` memos present: one memo more, and the main window's title, which
// lists them all, set again.
void RunNoteKey(benchmark::State& state) {
  const int memos = static_cast<int>(state.range(0));
  Timing timing(g_memoEvents);
  const std::string memo = MemoText(memos);
  std::string titleStart = "Jovik [" + memo + "]";
  if (memos > 0) titleStart += " [" + MemoText(memos - 1) + "]";
  for (auto _ : state) {
    FillMemos(memos);
    ShowDisplays(memo, "0", jovik::OpNone);
    timing.Run(state, [] { g_app->jovik().OnKeyDown(g_app->settings().KeyAddMemo); });
    if (Calc().state.memoCount != memos + 1 || Calc().memos.at(memos) != memo ||
        !g_app->form1().windowTitle().startsWith(QString::fromStdString(titleStart))) {
      state.SkipWithError("the note key did not add the memo");
      break;
    }
  }
  timing.Report(state, memos);
  state.counters["title_chars"] = g_app->form1().windowTitle().size();
}

// The same with the list's window hidden: what is left is the core, the main window and its
// title, so the difference is the view's own cost.
template <void (*Body)(benchmark::State&)>
void WithHidden(benchmark::State& state, jovik::ToolWindow& window) {
  window.HideTool();
  Settle();
  Body(state);
  window.ShowTool();
  Settle();
}

void BM_EnterKey_AddsHistoryLine(benchmark::State& state) {
  RunEnterKey(state);
}
void BM_EnterKey_HistoryWindowHidden(benchmark::State& state) {
  WithHidden<RunEnterKey>(state, g_app->historyWindow());
}
void BM_NoteKey_AddsMemo(benchmark::State& state) {
  RunNoteKey(state);
}
void BM_NoteKey_MemoWindowHidden(benchmark::State& state) {
  WithHidden<RunNoteKey>(state, g_app->memoWindow());
}

// The clear-history key on `lines` lines.
void BM_ClearHistoryKey(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  Timing timing(g_historyEvents);
  for (auto _ : state) {
    FillHistory(lines);
    timing.Run(state, [] { g_app->jovik().OnKeyDown(g_app->settings().KeyRefHist); });
    if (!Calc().history.isEmpty() || Calc().state.historyCount != 0) {
      state.SkipWithError("the key did not clear the history");
      break;
    }
  }
  timing.Report(state, lines);
}

// The clear-memos key on `memos` memos: the list emptied and the title back to "Jovik".
void BM_ClearMemoKey(benchmark::State& state) {
  const int memos = static_cast<int>(state.range(0));
  Timing timing(g_memoEvents);
  for (auto _ : state) {
    FillMemos(memos);
    timing.Run(state, [] { g_app->jovik().OnKeyDown(g_app->settings().KeyRefMemo); });
    if (!Calc().memos.isEmpty() || Calc().state.memoCount != 0 ||
        g_app->form1().windowTitle() != QStringLiteral("Jovik")) {
      state.SkipWithError("the key did not clear the memos");
      break;
    }
  }
  timing.Report(state, memos);
}

bool RecalledLast(int lines) {
  const int last = lines - 1;
  const jovik::Calculator& calc = Calc();
  return calc.display.keisan1 == jovik::NumText(1000 + last) &&
         calc.display.keisan2 == jovik::NumText(0.25 * (last % 8 + 1)) &&
         calc.state.pendingOp == jovik::OpAdd && calc.display.lblEnzanshi == "＋";
}

// Before a recall: the last line scrolled into view, nothing selected, the displays cleared, so
// that the recall changes what is shown.
void PrepareRecall(int lines) {
  FillHistory(lines);
  QAbstractItemView* list = HistoryList();
  list->scrollToBottom();
  list->selectionModel()->clear();
  ShowDisplays("0", "0", jovik::OpNone);
}

// The application's recall of the last line, as the double-click handler calls it.
void BM_RecallHistory_Last(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  Timing timing(g_historyEvents);
  for (auto _ : state) {
    PrepareRecall(lines);
    timing.Run(state, [lines] { g_app->jovik().RecallHistory(lines - 1); });
    if (!RecalledLast(lines)) {
      state.SkipWithError("the recall did not load the last line");
      break;
    }
  }
  timing.Report(state, lines);
}

// The same recall from a double-click on the last line in the view: finding the line under the
// pointer, selecting it, then the recall.
void BM_RecallHistory_DoubleClickLast(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  Timing timing(g_historyEvents);
  for (auto _ : state) {
    PrepareRecall(lines);
    QAbstractItemView* list = HistoryList();
    const QPoint at = list->visualRect(list->model()->index(lines - 1, 0)).center();
    const QPointF global = list->viewport()->mapToGlobal(QPointF(at));
    timing.Run(state, [&] {
      QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(at), global, Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(list->viewport(), &click);
    });
    if (!RecalledLast(lines) || list->currentIndex().row() != lines - 1) {
      state.SkipWithError("the double-click did not recall the last line");
      break;
    }
  }
  timing.Report(state, lines);
}

// Every key builds the title text again and compares it with the window's, even when it stays:
// a digit with `memos` memos in the title.
void BM_DigitKey_WithMemos(benchmark::State& state) {
  const int memos = static_cast<int>(state.range(0));
  Timing timing(g_memoEvents);
  FillMemos(memos);
  for (auto _ : state) {
    ShowDisplays("0", "0", jovik::OpNone);
    timing.Run(state, [] { g_app->jovik().OnKeyDown(53); });
    if (Calc().display.keisan2 != "5" || g_app->form1().keisan2()->text() != QStringLiteral("5")) {
      state.SkipWithError("the digit did not reach the entry");
      break;
    }
  }
  timing.Report(state, memos);
  state.counters["title_chars"] = g_app->form1().windowTitle().size();
  FillMemos(0);
}

constexpr int kFullHistory = jovik::Calculator::kHistoryCapacity;  // 32768
constexpr int kFullMemos = jovik::Calculator::kMemoCapacity;       // 32767

void Manual(benchmark::internal::Benchmark* b) {
  b->UseManualTime()->Unit(benchmark::kMicrosecond);
}

// 1k, 8k and the full list: a cost linear in the list grows as the size, a quadratic one as its
// square.
void Sizes(benchmark::internal::Benchmark* b, int top) {
  for (const int n : {1024, 8192}) b->Arg(n);
  b->Arg(top);
  Manual(b);
}

// The history has room for one more line only below its capacity.
BENCHMARK(BM_EnterKey_AddsHistoryLine)->Arg(0)->Apply([](auto* b) { Sizes(b, kFullHistory - 1); });
BENCHMARK(BM_EnterKey_HistoryWindowHidden)->Arg(kFullHistory - 1)->Apply(Manual);
BENCHMARK(BM_NoteKey_AddsMemo)->Arg(0)->Apply([](auto* b) { Sizes(b, 30000); });
BENCHMARK(BM_NoteKey_MemoWindowHidden)->Arg(30000)->Apply(Manual);
BENCHMARK(BM_ClearHistoryKey)->Apply([](auto* b) { Sizes(b, kFullHistory); });
BENCHMARK(BM_ClearMemoKey)->Apply([](auto* b) { Sizes(b, kFullMemos); });
BENCHMARK(BM_RecallHistory_Last)->Apply([](auto* b) { Sizes(b, kFullHistory); });
BENCHMARK(BM_RecallHistory_DoubleClickLast)->Apply([](auto* b) { Sizes(b, kFullHistory); });
BENCHMARK(BM_DigitKey_WithMemos)->Arg(0)->Apply([](auto* b) { Sizes(b, 30000); });

// The one-pass fill must leave what the notes themselves leave.
bool FillMatchesNotes() {
  jovik::Calculator& calc = Calc();
  calc.ClearMemo();
  for (int i = 0; i < 50; ++i) {
    calc.display.keisan1 = MemoText(i);
    calc.AddMemo();
  }
  const std::string title = calc.display.title;
  FillMemos(50);
  const bool same = calc.display.title == title && calc.memos.size() == 50;
  FillMemos(0);
  return same;
}

// The offscreen platform cannot raise or lower windows and says so at every show.
void DropPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(QStringLiteral("This plugin does not support"))) return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(DropPlatformNotes);
  // No display needed, and the figures do not depend on a window manager.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  jovik::InstallFontSubstitutes();

  jovik::testing::AppFixture app;
  app.Start({.helpPath = app.FilePath(QStringLiteral("jvhel.dat"))});
  g_app = &app;
  qapp.installEventFilter(&g_allEvents);
  // Both list windows shown, as the user would watch them, so their views really update.
  app.dispatcher().Run({jovik::Command::ToggleHistoryWindow});
  app.dispatcher().Run({jovik::Command::ToggleMemoWindow});
  Settle();
  if (!app.form1().isVisible() || !app.historyWindow().isVisible() ||
      !app.memoWindow().isVisible()) {
    std::fprintf(stderr, "scale_bench: the windows are not shown\n");
    return 1;
  }
  g_historyEvents.Watch(HistoryList());
  g_memoEvents.Watch(MemoList());
  if (!FillMatchesNotes()) {
    std::fprintf(stderr, "scale_bench: the memo fill differs from real notes\n");
    return 1;
  }
  // How much of each list is on screen, which bounds the painting per update.
  FillHistory(1);
  for (QAbstractItemView* list : {HistoryList(), MemoList()}) {
    const QSize view = list->viewport()->size();
    benchmark::AddCustomContext(
        list->objectName().toStdString() + "_viewport",
        std::to_string(view.width()) + "x" + std::to_string(view.height()) + " px");
  }
  const int rowHeight = HistoryList()->visualRect(HistoryList()->model()->index(0, 0)).height();
  FillHistory(0);
  benchmark::AddCustomContext("row_height", std::to_string(rowHeight) + " px");

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
