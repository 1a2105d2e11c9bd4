#include "mainwin/popup_menu.h"

namespace jovik {
namespace {

struct Item {
  const char* name;
  const char* caption;
  const char* hint;  // "" for none
  MenuCommand command;
};

struct Submenu {
  const char* name;
  const char* caption;
  std::initializer_list<Item> items;
};

using M = MenuCommand;

const Submenu kMenu[] = {
    {"Menu_File",
     "ファイル",
     {{"Menu_File_Shinki", "新規", "Ctrl+N", M::Shinki},
      {"pop_SaveMemo", "メモを保存", "Ctrl+S", M::SaveMemo},
      {"Menu_File_End", "終了", "", M::End}}},
    {"Menu_Edit",
     "編集",
     {{"pop_AddMemo", "計算結果をメモ", "", M::AddMemo},
      {"Menu_Edit_Copy", "計算結果をコピー", "Ctrl+C", M::Copy},
      {"Menu_Edit_Paste", "クリップボードから貼り付け", "Ctrl+V", M::Paste},
      {"Menu_Edit_KeisanClear", "計算のクリア (Esc)(Space)", "", M::KeisanClear},
      {"Menu_Edit_Seifu", "正⇔負の変換 (↓)", "", M::Seifu},
      {"pop_ClearMemo", "メモをクリア", "", M::ClearMemo},
      {"Menu_Edit_KeisanHClear", "計算履歴のクリア", "", M::KeisanHClear}}},
    {"Menu_View",
     "表示",
     {{"Menu_View_JVHel", "簡易ヘルプ (F1)", "", M::JVHel},
      {"pop_MemoHistory", "メモ履歴", "", M::MemoHistory},
      {"Menu_View_KeisanHistory", "計算履歴", "", M::KeisanHistory}}},
    {"Menu_Setting", "設定", {{"pop_SetSet", "設定", "", M::SetSet}}},
};

}  // namespace

PopupMenu::PopupMenu(std::function<void(MenuCommand)> run) {
  menu_.setObjectName(QStringLiteral("popupmenu1"));
  menu_.setTitle(QString::fromUtf8("ポップ"));
  for (const Submenu& sub : kMenu) {
    QMenu* submenu = menu_.addMenu(QString::fromUtf8(sub.caption));
    submenu->setObjectName(QString::fromUtf8(sub.name));
    submenu->menuAction()->setObjectName(QString::fromUtf8(sub.name));
    for (const Item& item : sub.items) {
      // A hint after a tab stands in the shortcut column without being a shortcut.
      QString text = QString::fromUtf8(item.caption);
      if (*item.hint != '\0') text += '\t' + QString::fromUtf8(item.hint);
      QAction* action = submenu->addAction(text);
      action->setObjectName(QString::fromUtf8(item.name));
      const MenuCommand command = item.command;
      QObject::connect(action, &QAction::triggered, &menu_, [run, command] { run(command); });
    }
  }
}

void PopupMenu::ShowAt(QPoint globalPos) {
  menu_.exec(globalPos);
}

}  // namespace jovik
