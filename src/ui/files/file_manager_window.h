#pragma once
// The file manager (TfrmFM): a tool window that lists the project, layout and report files of a
// folder with kind, date and mask filters, opens them into the program, and copies, moves and
// deletes them with their companion files. Its file clipboard lives for the whole run.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "io/file_operations.h"
#include "io/folder_listing.h"
#include "ui/common/extra_text.h"
#include "ui/common/prompts.h"
#include "ui/files/file_manager_prompts.h"
#include "ui/widgets/tool_window.h"

class QWindow;

namespace kelvara {

class FileManagerWindow : public ToolWindow {
  Q_OBJECT
 public:
  // What the window opens files with, and the folder every activation starts from.
  struct Host {
    std::function<QString()> startFolder;
    std::function<void(const QString&)> openProject;
    std::function<void(const QString&)> openLayout;
    std::function<void(const QString&)> openReport;
  };

  FileManagerWindow(const MessageTable& messages, Host host, QWidget* parent = nullptr);

  // Questions and dialogs go here (tests answer them); null restores the platform's dialogs.
  void SetPrompts(Prompts* prompts, FolderPrompts* folderPrompts);
  void Retranslate() override;

  // What every activation does: both dates today, the mask emptied, the start folder, every kind
  // of the program's files, and the list refreshed.
  void Activate();
  // Lists the current folder again with the filter settings shown.
  void Refresh();
  // `folder` (ending in "/") becomes the current folder and is listed.
  void SetFolder(const QString& folder);
  void ChooseFolder();
  // Opens the first selected row: a folder is listed, a file opens in the program.
  void OpenSelected();
  void CopySelected() { clipboard_.Take(SelectedEntries(), false); }
  void CutSelected() { clipboard_.Take(SelectedEntries(), true); }
  void Paste();
  void DeleteSelected();
  void NewFolder();

  const QString& Folder() const { return folder_; }
  const std::vector<FolderEntry>& Entries() const { return entries_; }
  const FileClipboard& Clipboard() const { return clipboard_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void BuildWindow();
  void AddShortcuts();
  FolderFilter CurrentFilter() const;
  std::vector<FolderEntry> SelectedEntries() const;
  void UpdateNameTitle();
  void OnFocusWindow(QWindow* window);
  QString Text(ExtraText text) const;
  // A message box naming the files, headed by `title`.
  void ReportNames(const QString& title, const std::vector<std::string>& names, bool error);

  Host host_;
  DialogPrompts dialogPrompts_;
  DialogFolderPrompts dialogFolderPrompts_;
  Prompts* prompts_ = &dialogPrompts_;
  FolderPrompts* folderPrompts_ = &dialogFolderPrompts_;

  QString folder_;
  std::vector<FolderEntry> entries_;
  FileClipboard clipboard_;
  bool parentTitle_ = false;      // the first column names the parent catalog
  bool lastFocusOurs_ = false;    // the last focused window was this one or one of its dialogs

  QComboBox* kindBox_ = nullptr;
  QToolButton* folderButton_ = nullptr;
  QToolButton* copyButton_ = nullptr;
  QToolButton* cutButton_ = nullptr;
  QToolButton* pasteButton_ = nullptr;
  QToolButton* deleteButton_ = nullptr;
  QToolButton* newFolderButton_ = nullptr;
  QTreeWidget* list_ = nullptr;
  QGroupBox* dateGroup_ = nullptr;
  QCheckBox* dateOn_ = nullptr;
  QLabel* fromLabel_ = nullptr;
  QLabel* toLabel_ = nullptr;
  QDateEdit* fromDate_ = nullptr;
  QDateEdit* toDate_ = nullptr;
  QGroupBox* maskGroup_ = nullptr;
  QCheckBox* maskOn_ = nullptr;
  QLineEdit* mask_ = nullptr;
  QPushButton* openButton_ = nullptr;
  QPushButton* setFilterButton_ = nullptr;
};

}  // namespace kelvara
