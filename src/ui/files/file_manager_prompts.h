#pragma once
// The file manager's two dialogs beyond the common questions: choosing a folder and typing a
// name, behind one interface so that tests can answer them.
#include <QString>
#include <QWidget>

namespace kelvara {

class FolderPrompts {
 public:
  virtual ~FolderPrompts() = default;
  // The chosen folder, or "" when cancelled.
  virtual QString ChooseFolder(QWidget* parent, const QString& title, const QString& start) = 0;
  // The text typed, or "" when cancelled.
  virtual QString InputText(QWidget* parent, const QString& title, const QString& label) = 0;
};

// The platform's folder dialog and input dialog.
class DialogFolderPrompts : public FolderPrompts {
 public:
  QString ChooseFolder(QWidget* parent, const QString& title, const QString& start) override;
  QString InputText(QWidget* parent, const QString& title, const QString& label) override;
};

}  // namespace kelvara
