/*
 * Creates the menu bar's menus and actions with empty captions and sets their texts later in
 * Retranslate, so one build serves any language. Build must run before BuildMaterials, Retranslate
 * or ShowTableMenus, because these use the pointers it fills. Material items are rebuilt from a
 * list of names, and each item carries its index as data. ShowTableMenus shows or hides the menus
 * that belong to the tables page.
 */
#include "ui/shell/main_menu.h"

namespace kelvara {
namespace {


QString Text(const MessageTable& m, Message n) { return QString::fromStdString(m.Msg(n)); }

}  // namespace

void MainMenu::Build(QMenuBar* bar, QWidget* owner) {
  main = bar->addMenu(QString());
  // The order of these keys fixes the index of each page action. Retranslate names action i from
  // kPageTitles[i].
  const Qt::Key pageKeys[] = {Qt::Key_D, Qt::Key_L, Qt::Key_M, Qt::Key_O};
  for (Qt::Key k : pageKeys) {
    QAction* a = main->addAction(QString());
    a->setShortcut(QKeySequence(Qt::CTRL | k));
    owner->addAction(a);  // page keys work whatever the page shows
    pages.push_back(a);
  }
  main->addSeparator();
  exportItem = main->addAction(QString());
  // The export item starts hidden and disabled, and ShowTableMenus keeps it hidden.
  exportItem->setVisible(false);
  exportItem->setEnabled(false);
  import = main->addMenu(QString());
  importText = import->addAction(QString());
  importKelvara2 = import->addAction(QString());
  // The separator is kept so it can be hidden together with the table menus.
  exitSeparator = main->addSeparator();
  exit = main->addAction(QString());

  material = bar->addMenu(QString());
  material->setObjectName("materialMenu");

  tools = bar->addMenu(QString());
  selectAll = tools->addAction(QString());
  selectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  clearTables = tools->addAction(QString());
  deleteSelected = tools->addAction(QString());

  sort = bar->addMenu(QString());
  // The count of four must match kSortItems, from which Retranslate names each item by the same
  // index.
  for (int i = 0; i < 4; ++i) sortBy.push_back(sort->addAction(QString()));

  help = bar->addMenu(QString());
  content = help->addAction(QString());
  content->setShortcut(QKeySequence(Qt::Key_F1));
  // Added to the owner as well, so F1 works while the Help menu is closed.
  owner->addAction(content);
  homepage = help->addAction(QString());
  help->addSeparator();
  about = help->addAction(QString());
}

void MainMenu::BuildMaterials(const std::vector<std::string>& names, const MaterialTextures& textures,
                              QWidget* owner) {
  // Old items are deleted here because they were reparented to the owner. Clearing the menu
  // removes them from the menu but does not free them.
  for (QAction* a : materials) delete a;
  materials.clear();
  material->clear();
  for (std::size_t i = 0; i < names.size(); ++i) {
    QAction* a = material->addAction(textures.SmallIcon(static_cast<int>(i)), QString::fromStdString(names[i]));
    // The stored index is what the owner reads back to choose the material.
    a->setData(static_cast<int>(i));
    // Reparenting ties each item's lifetime to the owner rather than to the menu.
    a->setParent(owner);
    materials.push_back(a);
  }
}

void MainMenu::Retranslate(const MessageTable& m) {
  main->setTitle(Text(m, Message::Main));
  material->setTitle(Text(m, Message::Material));
  tools->setTitle(Text(m, Message::ToolsMenu));
  sort->setTitle(Text(m, Message::SortBy));
  help->setTitle(Text(m, Message::Help));
  // Relies on Build having created exactly four page actions.
  for (int i = 0; i < 4; ++i) pages[static_cast<std::size_t>(i)]->setText(Text(m, kPageTitles[i]));
  exportItem->setText(Text(m, Message::Export));
  import->setTitle(Text(m, Message::Import));
  importText->setText(Text(m, Message::FromTextFile));
  importKelvara2->setText(Text(m, Message::FromKelvara2));
  exit->setText(Text(m, Message::Exit));
  selectAll->setText(Text(m, Message::SelectAll));
  clearTables->setText(Text(m, Message::ClearTables));
  deleteSelected->setText(Text(m, Message::DeleteSelectedRows));
  for (int i = 0; i < 4; ++i) sortBy[static_cast<std::size_t>(i)]->setText(Text(m, kSortItems[i]));
  content->setText(Text(m, Message::Content));
  homepage->setText(Text(m, Message::Homepage));
  about->setText(Text(m, Message::About));
}

void MainMenu::ShowTableMenus(bool visible) {
  material->menuAction()->setVisible(visible);
  tools->menuAction()->setVisible(visible);
  sort->menuAction()->setVisible(visible);
  import->menuAction()->setVisible(visible);
  exitSeparator->setVisible(visible);
  exportItem->setVisible(false);
}

}  // namespace kelvara
