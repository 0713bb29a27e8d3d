#include "ui/common/prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "ui/common/skin.h"

namespace kelvara {
namespace {

// A message box with the skin's caption and button texts. A button the skin names is the
// program's own (Qt would give a standard one its own text back); the others keep Qt's.
QMessageBox::StandardButton ShowBox(QWidget* parent, QMessageBox::Icon icon, const char* captionKey,
                                    const QString& englishCaption, const QString& text,
                                    std::initializer_list<QMessageBox::StandardButton> buttons) {
  const SkinTexts& skin = CurrentSkinTexts();
  QMessageBox box(icon, skin.Text(captionKey, englishCaption), text, QMessageBox::NoButton, parent);
  struct Named {
    QMessageBox::StandardButton button;
    const char* key;
    QMessageBox::ButtonRole role;
  };
  constexpr Named kNames[] = {{QMessageBox::Yes, "MSG_BTN_YES", QMessageBox::YesRole},
                              {QMessageBox::No, "MSG_BTN_NO", QMessageBox::NoRole},
                              {QMessageBox::Ok, "MSG_BTN_OK", QMessageBox::AcceptRole},
                              {QMessageBox::Cancel, "MSG_BTN_CANCEL", QMessageBox::RejectRole}};
  std::vector<std::pair<QAbstractButton*, QMessageBox::StandardButton>> added;
  for (QMessageBox::StandardButton b : buttons)
    for (const Named& n : kNames) {
      if (n.button != b) continue;
      const QString named = skin.Text(n.key, QString());
      QAbstractButton* button = named.isEmpty() ? box.addButton(b) : box.addButton(named, n.role);
      added.emplace_back(button, b);
    }
  // The last button answers Escape and is the default: "No" of a question, else the only one.
  box.setDefaultButton(qobject_cast<QPushButton*>(added.back().first));
  box.setEscapeButton(added.back().first);
  box.exec();
  for (const auto& [button, standard] : added)
    if (box.clickedButton() == button) return standard;
  return added.back().second;
}

// The labels of a file dialog in the skin's texts.
void NameFileDialog(QFileDialog& dialog, bool save) {
  const SkinTexts& skin = CurrentSkinTexts();
  if (skin.Empty()) return;  // Qt's own texts (translated with Qt)
  dialog.setLabelText(QFileDialog::LookIn, skin.Text(save ? "FILE_SAVEIN" : "FILE_LOOKIN", "Look in:"));
  dialog.setLabelText(QFileDialog::FileName, skin.Text("FILE_NAME", "File name:"));
  dialog.setLabelText(QFileDialog::FileType, skin.Text("FILE_TYPE", "Files of type:"));
  dialog.setLabelText(QFileDialog::Accept, skin.Text(save ? "FILE_SAVE" : "FILE_OPEN", save ? "Save" : "Open"));
  dialog.setLabelText(QFileDialog::Reject, skin.Text("MSG_BTN_CANCEL", "Cancel"));
}

QString RunFileDialog(QFileDialog& dialog, bool save) {
  NameFileDialog(dialog, save);
  return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                 : QString();
}

}  // namespace

QString Prompts::FolderName(QWidget* parent, const QString& title, const QString& folder) {
  QFileDialog dialog(parent, title, folder);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  return RunFileDialog(dialog, false);
}

QString QuestionText(const QString& text) {
  QString q = text.trimmed();
  if (q.endsWith(QLatin1Char(':')) || q.endsWith(QLatin1Char('.'))) q.chop(1);
  if (!q.endsWith(QLatin1Char('?'))) q += QLatin1Char('?');
  return q;
}

QString DialogFolders::StartFolder(const QString& filter, const QString& fallback) const {
  return folders_.value(filter, fallback);
}

void DialogFolders::Used(const QString& filter, const QString& fileName) {
  if (!fileName.isEmpty()) folders_.insert(filter, QFileInfo(fileName).absolutePath());
}

bool DialogPrompts::Ask(QWidget* parent, const QString& text) {
  return ShowBox(parent, QMessageBox::Question, "MSG_CAP_CONFIRM", "Confirmation", QuestionText(text),
                 {QMessageBox::Yes, QMessageBox::No}) == QMessageBox::Yes;
}

void DialogPrompts::Warning(QWidget* parent, const QString& text) {
  ShowBox(parent, QMessageBox::Warning, "MSG_CAP_WARNING", "Warning", text, {QMessageBox::Ok});
}

void DialogPrompts::Information(QWidget* parent, const QString& text) {
  ShowBox(parent, QMessageBox::Information, "MSG_CAP_INFORMATION", "Information", text, {QMessageBox::Ok});
}

void DialogPrompts::Error(QWidget* parent, const QString& text) {
  ShowBox(parent, QMessageBox::Critical, "MSG_CAP_ERROR", "Error", text, {QMessageBox::Ok});
}

QString DialogPrompts::OpenFileName(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filter) {
  QFileDialog dialog(parent, title, folders_.StartFolder(filter, folder), filter);
  dialog.setFileMode(QFileDialog::ExistingFile);
  const QString name = RunFileDialog(dialog, false);
  folders_.Used(filter, name);
  return name;
}

QString DialogPrompts::SaveFileName(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filter) {
  QFileDialog dialog(parent, title, folders_.StartFolder(filter, folder), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The program adds the extension and asks before replacing a file itself.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  const QString name = RunFileDialog(dialog, true);
  folders_.Used(filter, name);
  return name;
}

}  // namespace kelvara
