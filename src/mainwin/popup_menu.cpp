// SPDX-License-Identifier: MIT
#include "mainwin/popup_menu.h"

namespace jovik {
namespace {

struct Item {
  const char* name;
  const char* caption;
  const char* hint;  // "" for none
  Command command;
};

// The list only refers to its elements; the braces in kMenu give them the lifetime of that table,
// the whole run.
struct Submenu {
  const char* name;
  const char* caption;
  std::initializer_list<Item> items;
};

const Submenu kMenu[] = {
    {"Menu_File",
     "ファイル",
     {{"Menu_File_Shinki", "新規", "Ctrl+N", Command::StartNew},
      {"pop_SaveMemo", "メモを保存", "Ctrl+S", Command::SaveMemo},
      {"Menu_File_End", "終了", "", Command::EndProgram}}},
    {"Menu_Edit",
     "編集",
     {{"pop_AddMemo", "計算結果をメモ", "", Command::AddMemo},
      {"Menu_Edit_Copy", "計算結果をコピー", "Ctrl+C", Command::CopyResult},
      {"Menu_Edit_Paste", "クリップボードから貼り付け", "Ctrl+V", Command::PasteEntry},
      {"Menu_Edit_KeisanClear", "計算のクリア (Esc)(Space)", "", Command::ClearCalc},
      {"Menu_Edit_Seifu", "正⇔負の変換 (↓)", "", Command::ToggleSign},
      {"pop_ClearMemo", "メモをクリア", "", Command::ClearMemo},
      {"Menu_Edit_KeisanHClear", "計算履歴のクリア", "", Command::ClearHistory}}},
    {"Menu_View",
     "表示",
     {{"Menu_View_JVHel", "簡易ヘルプ (F1)", "", Command::ToggleHelpWindow},
      {"pop_MemoHistory", "メモ履歴", "", Command::ToggleMemoWindow},
      {"Menu_View_KeisanHistory", "計算履歴", "", Command::ToggleHistoryWindow}}},
    {"Menu_Setting", "設定", {{"pop_SetSet", "設定", "", Command::ShowSettingsWindow}}},
};

}  // namespace

QMenu& PopupMenu::menu() {
  if (menu_) return *menu_;
  menu_ = std::make_unique<QMenu>();
  menu_->setObjectName(QStringLiteral("popupmenu1"));
  menu_->setTitle(QString::fromUtf8("ポップ"));
  for (const Submenu& sub : kMenu) {
    QMenu* submenu = menu_->addMenu(QString::fromUtf8(sub.caption));
    submenu->setObjectName(QString::fromUtf8(sub.name));
    // The submenu and its entry in the parent menu are separate objects; both get the name.
    submenu->menuAction()->setObjectName(QString::fromUtf8(sub.name));
    for (const Item& item : sub.items) {
      // A hint after a tab stands in the shortcut column without being a shortcut.
      QString text = QString::fromUtf8(item.caption);
      if (*item.hint != '\0') text += '\t' + QString::fromUtf8(item.hint);
      QAction* action = submenu->addAction(text);
      action->setObjectName(QString::fromUtf8(item.name));
      const Command command = item.command;
      // The lambda holds this, so the menu must not outlive the PopupMenu: menu_ is owned here
      // and, declared after run_, is destroyed first.
      QObject::connect(action, &QAction::triggered, menu_.get(),
                       [this, command] { run_(command); });
    }
  }
  return *menu_;
}

void PopupMenu::ShowAt(QPoint globalPos) {
  // The action that exec returns is not needed: its triggered signal has already run the command.
  menu().exec(globalPos);
}

}  // namespace jovik
