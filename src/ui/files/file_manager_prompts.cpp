/*
 * Passes the two prompts straight to Qt's folder dialog and text input dialog.
 */
#include "ui/files/file_manager_prompts.h"

#include <QFileDialog>
#include <QInputDialog>

namespace kelvara {

QString DialogFolderPrompts::ChooseFolder(QWidget* parent, const QString& title, const QString& start) {
  return QFileDialog::getExistingDirectory(parent, title, start);
}

QString DialogFolderPrompts::InputText(QWidget* parent, const QString& title, const QString& label) {
  bool ok = false;
  const QString text = QInputDialog::getText(parent, title, label, QLineEdit::Normal, QString(), &ok);
  // A cancelled dialog gives an empty string; an accepted empty text looks the same to callers.
  return ok ? text : QString();
}

}  // namespace kelvara
