/*
 * FileManagerWindow lists one folder's entries with kind, date and mask filters, lets the user
 * copy, cut, paste, delete and make folders, and opens report, layout and project files through
 * the host's callbacks. Refresh rebuilds the list from ListFolder and keeps entries_ in row order,
 * which SelectedEntries relies on. Activate resets filters and folder on showing and when focus
 * comes back from another window of this program. Questions go through prompts_ and
 * folderPrompts_, which SetPrompts can replace.
 */
#include "ui/files/file_manager_window.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <filesystem>

#include "ui/files/file_manager_icons.h"

namespace kelvara {
namespace {

// ReportNames lists at most this many names and ends longer lists with an ellipsis.
constexpr int kMaxNamesShown = 20;

// The busy cursor while it lives.
class BusyCursor {
 public:
  // Pushes the wait cursor and pops it in the destructor, so every exit from a scope, even by
  // exception, restores the cursor.
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

CalendarDate DateOf(const QDate& d) { return {d.year(), d.month(), d.day()}; }

QToolButton* MakeButton(QWidget* parent, const char* name, const QIcon& icon) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setIcon(icon);
  // 24 by 24 matches the pixmaps MakeClipboardIcon paints.
  b->setIconSize(QSize(24, 24));
  b->setAutoRaise(true);
  return b;
}

}  // namespace

FileManagerWindow::FileManagerWindow(const MessageTable& messages, Host host, QWidget* parent)
    : ToolWindow("TfrmFM", Message::FileManager, messages, parent), host_(std::move(host)) {
  BuildWindow();
  AddShortcuts();
  connect(qApp, &QGuiApplication::focusWindowChanged, this, &FileManagerWindow::OnFocusWindow);
  Retranslate();
}

void FileManagerWindow::BuildWindow() {
  resize(648, 488);
  auto* root = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  kindBox_ = new QComboBox(this);
  kindBox_->setObjectName("kindBox");
  // Four empty items get their texts in Retranslate; CurrentFilter reads the index as a
  // FileKindFilter, so item order must follow that enum.
  for (int i = 0; i < 4; ++i) kindBox_->addItem(QString());
  kindBox_->setCurrentIndex(static_cast<int>(FileKindFilter::All));
  // A new kind refreshes at once; Activate blocks this signal to avoid a second refresh.
  connect(kindBox_, &QComboBox::currentIndexChanged, this, &FileManagerWindow::Refresh);
  top->addWidget(kindBox_, 1);
  const QStyle* st = style();
  folderButton_ = MakeButton(this, "folderButton", st->standardIcon(QStyle::SP_DirOpenIcon));
  copyButton_ = MakeButton(this, "copyButton", MakeClipboardIcon(ClipboardIcon::Copy));
  cutButton_ = MakeButton(this, "cutButton", MakeClipboardIcon(ClipboardIcon::Cut));
  pasteButton_ = MakeButton(this, "pasteButton", MakeClipboardIcon(ClipboardIcon::Paste));
  deleteButton_ = MakeButton(this, "deleteButton", st->standardIcon(QStyle::SP_TrashIcon));
  newFolderButton_ = MakeButton(this, "newFolderButton", st->standardIcon(QStyle::SP_FileDialogNewFolder));
  for (QToolButton* b : {folderButton_, copyButton_, cutButton_, pasteButton_, deleteButton_, newFolderButton_})
    top->addWidget(b);
  connect(folderButton_, &QToolButton::clicked, this, &FileManagerWindow::ChooseFolder);
  connect(copyButton_, &QToolButton::clicked, this, &FileManagerWindow::CopySelected);
  connect(cutButton_, &QToolButton::clicked, this, &FileManagerWindow::CutSelected);
  connect(pasteButton_, &QToolButton::clicked, this, &FileManagerWindow::Paste);
  connect(deleteButton_, &QToolButton::clicked, this, &FileManagerWindow::DeleteSelected);
  connect(newFolderButton_, &QToolButton::clicked, this, &FileManagerWindow::NewFolder);
  root->addLayout(top);

  list_ = new QTreeWidget(this);
  list_->setObjectName("fileList");
  list_->setColumnCount(3);
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setIconSize(QSize(16, 16));
  list_->setColumnWidth(0, 400);
  list_->setColumnWidth(1, 80);
  list_->setColumnWidth(2, 150);
  list_->headerItem()->setTextAlignment(1, Qt::AlignCenter);
  list_->headerItem()->setTextAlignment(2, Qt::AlignCenter);
  connect(list_, &QTreeWidget::activated, this, &FileManagerWindow::OpenSelected);  // double-click, Enter
  // Only a non-empty selection switches the first header to the parent catalog title.
  connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (list_->selectedItems().isEmpty()) return;
    parentTitle_ = true;
    UpdateNameTitle();
  });
  root->addWidget(list_, 1);

  auto* bottom = new QHBoxLayout;
  dateGroup_ = new QGroupBox(this);
  dateGroup_->setObjectName("dateFilter");
  auto* dates = new QGridLayout(dateGroup_);
  dateOn_ = new QCheckBox(dateGroup_);
  dateOn_->setObjectName("dateOn");
  fromLabel_ = new QLabel(dateGroup_);
  toLabel_ = new QLabel(dateGroup_);
  fromDate_ = new QDateEdit(dateGroup_);
  fromDate_->setObjectName("fromDate");
  toDate_ = new QDateEdit(dateGroup_);
  toDate_->setObjectName("toDate");
  // Both dates stay disabled until the date check box is ticked.
  for (QDateEdit* d : {fromDate_, toDate_}) {
    d->setCalendarPopup(true);
    d->setEnabled(false);
  }
  connect(dateOn_, &QCheckBox::toggled, fromDate_, &QWidget::setEnabled);
  connect(dateOn_, &QCheckBox::toggled, toDate_, &QWidget::setEnabled);
  dates->addWidget(dateOn_, 0, 0, 1, 4);
  dates->addWidget(fromLabel_, 1, 0);
  dates->addWidget(fromDate_, 1, 1);
  dates->addWidget(toLabel_, 1, 2);
  dates->addWidget(toDate_, 1, 3);
  bottom->addWidget(dateGroup_);

  maskGroup_ = new QGroupBox(this);
  maskGroup_->setObjectName("maskFilter");
  auto* masks = new QVBoxLayout(maskGroup_);
  maskOn_ = new QCheckBox(maskGroup_);
  maskOn_->setObjectName("maskOn");
  mask_ = new QLineEdit(maskGroup_);
  mask_->setObjectName("mask");
  mask_->setEnabled(false);
  connect(maskOn_, &QCheckBox::toggled, mask_, &QWidget::setEnabled);
  // Enter in the mask refreshes; other filter changes wait for the Set Filter button or the
  // Refresh key.
  connect(mask_, &QLineEdit::returnPressed, this, &FileManagerWindow::Refresh);
  masks->addWidget(maskOn_);
  masks->addWidget(mask_);
  bottom->addWidget(maskGroup_, 1);

  auto* buttons = new QVBoxLayout;
  openButton_ = new QPushButton(this);
  openButton_->setObjectName("openButton");
  setFilterButton_ = new QPushButton(this);
  setFilterButton_->setObjectName("setFilterButton");
  connect(openButton_, &QPushButton::clicked, this, &FileManagerWindow::OpenSelected);
  connect(setFilterButton_, &QPushButton::clicked, this, &FileManagerWindow::Refresh);
  buttons->addWidget(openButton_);
  buttons->addWidget(setFilterButton_);
  buttons->addStretch();
  bottom->addLayout(buttons);
  root->addLayout(bottom);
}

void FileManagerWindow::AddShortcuts() {
  // Each action belongs to `on`; WidgetShortcut makes the clipboard and Delete keys act only while
  // the list has focus, so in the mask field they keep their usual meaning.
  auto add = [this](QWidget* on, QKeySequence keys, Qt::ShortcutContext context, void (FileManagerWindow::*slot)()) {
    auto* a = new QAction(on);
    a->setShortcut(keys);
    a->setShortcutContext(context);
    connect(a, &QAction::triggered, this, slot);
    on->addAction(a);
  };
  add(list_, QKeySequence::Copy, Qt::WidgetShortcut, &FileManagerWindow::CopySelected);
  add(list_, QKeySequence::Cut, Qt::WidgetShortcut, &FileManagerWindow::CutSelected);
  add(list_, QKeySequence::Paste, Qt::WidgetShortcut, &FileManagerWindow::Paste);
  add(list_, QKeySequence::Delete, Qt::WidgetShortcut, &FileManagerWindow::DeleteSelected);
  add(this, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), Qt::WindowShortcut, &FileManagerWindow::NewFolder);
  add(this, QKeySequence::Refresh, Qt::WindowShortcut, &FileManagerWindow::Refresh);
  // Backspace climbs to the parent folder; an empty parent means there is none, and nothing
  // happens.
  auto* up = new QAction(list_);
  up->setShortcut(Qt::Key_Backspace);
  up->setShortcutContext(Qt::WidgetShortcut);
  connect(up, &QAction::triggered, this, [this] {
    const std::string parent = ParentFolder(folder_.toStdString());
    if (!parent.empty()) SetFolder(QString::fromStdString(parent));
  });
  list_->addAction(up);
  auto* close = new QAction(this);
  close->setShortcut(Qt::Key_Escape);
  connect(close, &QAction::triggered, this, &QWidget::close);
  addAction(close);
}

void FileManagerWindow::SetPrompts(Prompts* prompts, FolderPrompts* folderPrompts) {
  // Null puts back the built-in dialog versions.
  prompts_ = prompts ? prompts : &dialogPrompts_;
  folderPrompts_ = folderPrompts ? folderPrompts : &dialogFolderPrompts_;
}

QString FileManagerWindow::Text(ExtraText text) const { return ExtraQText(text, messages_.language()); }

void FileManagerWindow::Retranslate() {
  ToolWindow::Retranslate();
  auto msg = [this](Message m) { return QString::fromStdString(messages_.Msg(m)); };
  // Kind items take their texts from kFileKinds in the same order.
  for (int i = 0; i < 4; ++i) kindBox_->setItemText(i, msg(kFileKinds[i]));
  folderButton_->setToolTip(msg(Message::SelectDeviceFolder));
  copyButton_->setToolTip(msg(Message::CopyHint));
  cutButton_->setToolTip(msg(Message::CutHint));
  pasteButton_->setToolTip(msg(Message::PasteHint));
  deleteButton_->setToolTip(msg(Message::DeleteHint));
  newFolderButton_->setToolTip(msg(Message::NewFolderHint));
  UpdateNameTitle();
  list_->headerItem()->setText(1, msg(Message::FileSize));
  list_->headerItem()->setText(2, msg(Message::FileDate));
  dateGroup_->setTitle(msg(Message::FilterOnDate));
  maskGroup_->setTitle(msg(Message::FilterOnMask));
  dateOn_->setText(msg(Message::FilterOnOff));
  maskOn_->setText(msg(Message::FilterOnOff));
  fromLabel_->setText(msg(Message::DateFrom));
  toLabel_->setText(msg(Message::DateTo));
  openButton_->setText(msg(Message::OpenExecute));
  setFilterButton_->setText(msg(Message::SetFilter));
}

void FileManagerWindow::UpdateNameTitle() {
  // With parentTitle_ set, folder "C:/jobs/" gives "Name file/folder (Parent catalog: C:/jobs/)"
  // in English; otherwise the plain Name text.
  list_->headerItem()->setText(0, parentTitle_ ? Text(ExtraText::ParentCatalog) + folder_ + ")"
                                               : QString::fromStdString(messages_.Msg(Message::Name)));
}

void FileManagerWindow::showEvent(QShowEvent* e) {
  ToolWindow::showEvent(e);
  // Shows from the window system, such as a restore, leave the window as it is; only a show from
  // the program resets it.
  if (e->spontaneous()) return;
  Activate();
  lastFocusOurs_ = true;  // the focus that comes with showing resets nothing more
}

// Every activation resets the window, except a return from its own dialogs or from another program.
void FileManagerWindow::OnFocusWindow(QWindow* window) {
  // Switching to another program gives a null window; returning here keeps lastFocusOurs_, so
  // coming back resets nothing.
  if (!window) return;
  QWindow* own = windowHandle();
  // Focus returning to this window from another window of the program, e.g. the main window,
  // resets it.
  if (window == own && !lastFocusOurs_) Activate();
  // Focus on this window or on a dialog whose transient parent it is counts as ours, so closing
  // the folder dialog does not reset.
  lastFocusOurs_ = own && (window == own || window->transientParent() == own);
}

void FileManagerWindow::Activate() {
  // Blocks currentIndexChanged so setting the kind below does not refresh; Refresh runs once at
  // the end.
  const QSignalBlocker block(kindBox_);
  fromDate_->setDate(QDate::currentDate());
  toDate_->setDate(QDate::currentDate());
  mask_->clear();
  // Without a startFolder callback an empty path goes to FolderPath.
  folder_ = QString::fromStdString(FolderPath(host_.startFolder ? host_.startFolder().toStdString() : std::string()));
  kindBox_->setCurrentIndex(static_cast<int>(FileKindFilter::All));
  Refresh();
}

FolderFilter FileManagerWindow::CurrentFilter() const {
  FolderFilter f;
  // With no current item the index is -1, which max turns into 0.
  f.kind = static_cast<FileKindFilter>(std::max(0, kindBox_->currentIndex()));
  f.dateOn = dateOn_->isChecked();
  f.from = DateOf(fromDate_->date());
  f.to = DateOf(toDate_->date());
  f.maskOn = maskOn_->isChecked();
  f.mask = mask_->text().toStdString();
  return f;
}

void FileManagerWindow::Refresh() {
  const BusyCursor busy;
  list_->clear();
  // entries_ is replaced together with the rows, so row i stands for entries_[i].
  entries_ = ListFolder(folder_.toStdString(), CurrentFilter());
  const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
  const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
  QPixmap blank(16, 16);  // the parent row shows no icon but is as high as the others
  blank.fill(Qt::transparent);
  const QLocale locale;
  QList<QTreeWidgetItem*> items;
  for (const FolderEntry& e : entries_) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, QString::fromStdString(e.name));
    if (e.kind == EntryKind::Folder) item->setIcon(0, folderIcon);
    if (e.kind == EntryKind::Parent) item->setIcon(0, QIcon(blank));
    if (e.kind == EntryKind::File) {
      item->setIcon(0, fileIcon);
      item->setText(1, QString::number(e.size));
      // e.modified is read as seconds since the epoch and shown in the locale's short format.
      item->setText(2, locale.toString(QDateTime::fromSecsSinceEpoch(e.modified), QLocale::ShortFormat));
    }
    item->setTextAlignment(1, Qt::AlignCenter);
    item->setTextAlignment(2, Qt::AlignCenter);
    items.append(item);
  }
  // All rows are added in one call rather than one by one.
  list_->addTopLevelItems(items);
  UpdateNameTitle();
}

void FileManagerWindow::SetFolder(const QString& folder) {
  folder_ = folder;
  Refresh();
}

void FileManagerWindow::ChooseFolder() {
  const QString chosen =
      folderPrompts_->ChooseFolder(this, QString::fromStdString(messages_.Msg(Message::SelectFolder)), folder_);
  if (!chosen.isEmpty()) SetFolder(QString::fromStdString(FolderPath(chosen.toStdString())));
}

std::vector<FolderEntry> FileManagerWindow::SelectedEntries() const {
  std::vector<FolderEntry> selected;
  // Rows map to entries_ by position; the second bound keeps a mismatch from reading past
  // entries_.
  for (int i = 0; i < list_->topLevelItemCount() && i < static_cast<int>(entries_.size()); ++i)
    if (list_->topLevelItem(i)->isSelected()) selected.push_back(entries_[static_cast<std::size_t>(i)]);
  return selected;
}

void FileManagerWindow::OpenSelected() {
  const std::vector<FolderEntry> selected = SelectedEntries();
  if (selected.empty()) return;
  // Only the first selected entry is opened.
  const FolderEntry entry = selected.front();
  const QString path = QString::fromStdString(entry.path);
  const BusyCursor busy;
  try {
    if (entry.kind == EntryKind::Folder) {
      // A folder gets "/" appended; a parent entry's path is used as it is.
      SetFolder(path + "/");
    } else if (entry.kind == EntryKind::Parent) {
      SetFolder(path);
    } else {
      // Reports and layouts close the window before the host opens them; a project is opened first
      // and the window closes afterwards.
      switch (ProgramFileOf(entry.name)) {
        case ProgramFile::Report:
          close();
          if (host_.openReport) host_.openReport(path);
          break;
        case ProgramFile::Layout:
          close();
          if (host_.openLayout) host_.openLayout(path);
          break;
        case ProgramFile::Project:
          if (host_.openProject) host_.openProject(path);
          close();
          break;
      }
    }
  } catch (...) {
    // An entry that cannot be opened leaves the window as it was.
  }
}

void FileManagerWindow::Paste() {
  // An empty clipboard does nothing.
  if (clipboard_.paths.empty()) return;
  PasteReport report;
  {
    const BusyCursor busy;
    // The callback gets an existing destination path and returns whether to replace it. It pops
    // the wait cursor for the question and pushes it again, keeping the pushes and pops even for
    // BusyCursor.
    report = PasteFiles(clipboard_, folder_.toStdString(), [this](const std::string& destination) {
      QApplication::restoreOverrideCursor();  // no busy cursor over a question
      const QString name = QString::fromStdString(std::filesystem::path(destination).filename().string());
      const bool replace =
          prompts_->Ask(this, QString::fromStdString(messages_.Msg(Message::FileExistsRewrite)) + " \"" + name + "\"");
      QApplication::setOverrideCursor(Qt::WaitCursor);
      return replace;
    });
  }
  // The list is refreshed only when something was handled; failures are reported as an error,
  // skipped files as information.
  if (report.handled > 0) Refresh();
  if (!report.failed.empty()) ReportNames(Text(ExtraText::FileCopyError), report.failed, true);
  if (!report.skipped.empty()) ReportNames(Text(ExtraText::FileAlreadyThere), report.skipped, false);
}

void FileManagerWindow::DeleteSelected() {
  const std::vector<FolderEntry> selected = SelectedEntries();
  // No selection or a "no" to the question leaves everything as it was.
  if (selected.empty() || !prompts_->Ask(this, Text(ExtraText::FileDeleteQuestion))) return;
  std::vector<std::string> failed;
  {
    const BusyCursor busy;
    failed = DeleteEntries(selected);
  }
  // The list is refreshed even when some entries could not be deleted.
  Refresh();
  if (!failed.empty()) ReportNames(Text(ExtraText::FileDeleteError), failed, true);
}

void FileManagerWindow::NewFolder() {
  const QString name =
      folderPrompts_->InputText(this, Text(ExtraText::NewFolderTitle), Text(ExtraText::NewFolderPrompt));
  if (name.isEmpty()) return;
  // Any false result from CreateFolder is reported with the folder-exists warning.
  if (CreateFolder(folder_.toStdString(), name.toStdString()))
    Refresh();
  else
    prompts_->Warning(this, Text(ExtraText::FolderExists));
}

void FileManagerWindow::ReportNames(const QString& title, const std::vector<std::string>& names, bool error) {
  QString text = title + "\n";
  // E.g. 25 names list the first 20, each on its own line, then "…".
  for (std::size_t i = 0; i < names.size() && i < kMaxNamesShown; ++i) text += "\n" + QString::fromStdString(names[i]);
  if (names.size() > kMaxNamesShown) text += "\n…";
  if (error)
    prompts_->Error(this, text);
  else
    prompts_->Information(this, text);
}

}  // namespace kelvara
