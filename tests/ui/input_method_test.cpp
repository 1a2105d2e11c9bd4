// SPDX-License-Identifier: MIT
// No window of the program starts input-method composition: with an input method running,
// every key must reach the main window's key map and the settings window's key boxes as a key.
#include <QApplication>
#include <QInputMethodQueryEvent>
#include <QTest>

#include "app_fixture.h"
#include "offscreen_main.h"
#include "settings/settings_window.h"

using jovik::testing::AppFixture;

namespace {

// What an input method asks a focus widget before it composes there.
bool AcceptsInputMethod(QWidget* w) {
  QInputMethodQueryEvent query(Qt::ImEnabled);
  QApplication::sendEvent(w, &query);
  return query.value(Qt::ImEnabled).toBool();
}

}  // namespace

class InputMethodTest : public QObject {
  Q_OBJECT

 private slots:
  void noWidgetOfAnyWindowTakesComposition();
  void keyBoxesRefuseCompositionWhileFocused();
};

void InputMethodTest::noWidgetOfAnyWindowTakesComposition() {
  AppFixture app;
  app.Start();
  app.memoWindow().show();
  app.historyWindow().show();
  app.helpWindow().show();
  app.jovik().ShowSettingsWindow();
  QVERIFY(app.settingsWindow() != nullptr);
  int checked = 0;
  QStringList composing;
  for (QWidget* window :
       {static_cast<QWidget*>(&app.form1()), static_cast<QWidget*>(&app.memoWindow()),
        static_cast<QWidget*>(&app.historyWindow()), static_cast<QWidget*>(&app.helpWindow()),
        static_cast<QWidget*>(app.settingsWindow())}) {
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
      if (AcceptsInputMethod(w)) {
        composing << window->windowTitle() + ": " + w->metaObject()->className() + " " +
                         w->objectName();
      }
      ++checked;
    }
  }
  QVERIFY2(composing.isEmpty(), qPrintable(composing.join(", ")));
  QVERIFY(checked > 20);  // the windows' own controls, not only the five top levels
}

void InputMethodTest::keyBoxesRefuseCompositionWhileFocused() {
  jovik::SettingsValues values;
  jovik::SettingsWindow window(values, [] {});
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  for (int row = 0; row < 5; ++row) {
    jovik::KeyBox* box = window.keyBox(row);
    box->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
    QVERIFY2(!AcceptsInputMethod(box), qPrintable(box->objectName()));
    // Refilling the boxes, as every activation does, keeps it so.
    window.Fill();
    QVERIFY2(!AcceptsInputMethod(box), qPrintable(box->objectName()));
    QVERIFY(box->isReadOnly());
  }
}

JOVIK_TEST_MAIN(InputMethodTest)
#include "input_method_test.moc"
