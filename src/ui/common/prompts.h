#pragma once
// The questions, message boxes and file dialogs of the windows, behind one interface so that
// tests can answer them.
#include <QHash>
#include <QString>
#include <QWidget>

namespace kelvara {

class Prompts {
 public:
  virtual ~Prompts() = default;
  // Yes/No; false is "No".
  virtual bool Ask(QWidget* parent, const QString& text) = 0;
  virtual void Warning(QWidget* parent, const QString& text) = 0;
  virtual void Information(QWidget* parent, const QString& text) = 0;
  virtual void Error(QWidget* parent, const QString& text) = 0;
  // A file name, or "" when cancelled. `filter` as in QFileDialog ("Projects (*.spc)").
  virtual QString OpenFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter) = 0;
  virtual QString SaveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter) = 0;
};

// A message-table text asked as a question: ends in "?".
QString QuestionText(const QString& text);

// The folder each kind of file (a dialog's filter) was last chosen in.
class DialogFolders {
 public:
  // The folder last used for `filter`, else `fallback`.
  QString StartFolder(const QString& filter, const QString& fallback) const;
  void Used(const QString& filter, const QString& fileName);

 private:
  QHash<QString, QString> folders_;
};

// The platform's message boxes and file dialogs.
class DialogPrompts : public Prompts {
 public:
  bool Ask(QWidget* parent, const QString& text) override;
  void Warning(QWidget* parent, const QString& text) override;
  void Information(QWidget* parent, const QString& text) override;
  void Error(QWidget* parent, const QString& text) override;
  QString OpenFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter) override;
  QString SaveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter) override;

 private:
  DialogFolders folders_;
};

}  // namespace kelvara
