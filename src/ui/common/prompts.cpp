/*
 * Implements the platform side of the prompts. Each message box is titled with the application's
 * display name, and a question is reworded to end in "?" with No as its default button. Both file
 * dialogs open in the folder last chosen for the same filter: DialogFolders is read by StartFolder
 * before a dialog opens and updated by Used after it closes.
 */
#include "ui/common/prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace kelvara {

QString QuestionText(const QString& text) {
  QString q = text.trimmed();
  // Only one trailing colon or full stop is dropped. "Delete the rows:" becomes "Delete the
  // rows?", "Done?" stays as it is, and an empty or all-blank text becomes "?".
  if (q.endsWith(QLatin1Char(':')) || q.endsWith(QLatin1Char('.'))) q.chop(1);
  if (!q.endsWith(QLatin1Char('?'))) q += QLatin1Char('?');
  return q;
}

QString DialogFolders::StartFolder(const QString& filter, const QString& fallback) const {
  return folders_.value(filter, fallback);
}

void DialogFolders::Used(const QString& filter, const QString& fileName) {
  // A cancelled dialog returns an empty name, which leaves the remembered folder for that filter
  // unchanged.
  if (!fileName.isEmpty()) folders_.insert(filter, QFileInfo(fileName).absolutePath());
}

bool DialogPrompts::Ask(QWidget* parent, const QString& text) {
  return QMessageBox::question(parent, QApplication::applicationDisplayName(), QuestionText(text),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void DialogPrompts::Warning(QWidget* parent, const QString& text) {
  QMessageBox::warning(parent, QApplication::applicationDisplayName(), text);
}

void DialogPrompts::Information(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QApplication::applicationDisplayName(), text);
}

void DialogPrompts::Error(QWidget* parent, const QString& text) {
  QMessageBox::critical(parent, QApplication::applicationDisplayName(), text);
}

QString DialogPrompts::OpenFileName(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filter) {
  // `folder` is used only until a file has been chosen under this filter; after that the
  // remembered folder wins.
  const QString name = QFileDialog::getOpenFileName(parent, title, folders_.StartFolder(filter, folder), filter);
  folders_.Used(filter, name);
  return name;
}

QString DialogPrompts::SaveFileName(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filter) {
  // The program adds the extension and asks before replacing a file itself.
  const QString name = QFileDialog::getSaveFileName(parent, title, folders_.StartFolder(filter, folder), filter,
                                                    nullptr, QFileDialog::DontConfirmOverwrite);
  folders_.Used(filter, name);
  return name;
}

}  // namespace kelvara
