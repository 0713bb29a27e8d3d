// The commands of the Options page that reach beyond it: "Ok", the working folder, the skin,
// and the first-run language choice.
#include <random>

#include "core/rounding.h"
#include "model/first_run_lists.h"
#include "ui/common/skin.h"
#include "ui/shell/language_panel.h"
#include "ui/shell/main_window.h"

namespace kelvara {

bool MainWindow::ApplyOptionsPage(bool closing) {
  // Units, sizes, naming of offcuts, level, cut direction, edge band (with its column and button).
  optionsPage_->ApplyBasic(options_);
  // "Maximum" and its time budget are per-user values; the options keep "Perfect" for it.
  const SearchChoice search = optionsPage_->ChosenSearch();
  WriteSearchChoice(settings_, search);
  settings_.Flush();
  dataPage_->ApplyColumnOptions();
  // Scaling of results, parts location, unit names, order number, decimals.
  if (!optionsPage_->ApplyScaling(options_)) return false;
  options_.Language = optionsPage_->ChosenLanguage(options_.Language);
  if (!closing) ApplyLanguage();
  dataPage_->ApplyColumnOptions();  // "Use Indent" after the indent value
  optionsPage_->FinishEditing();
  for (Table* t : {&tables_.rxOM, &tables_.rxT, &tables_.rxN})
    if (t->state() != TableState::Browse) t->Post();
  Table& sheets = tables_.rxM;
  for (int i = 0; i < sheets.Count(); ++i)
    sheets.SetAt(i, "KW", RoundTo(tables_.SawWidthOf(sheets.TextAt(i, "Name")), kSawWidthDecimals));
  if (closing) return true;
  optionsPage_->ShowOptions(options_, search);  // as stored: cut to length, captions with the new unit
  ShowSuccess(messages_.Msg(Message::ParametersSaved));
  return true;
}

void MainWindow::ChooseProgramFolder() {
  const QString folder = prompts_->FolderName(this, ctx_->Msg(Message::SelectFolder), DialogFolder());
  if (folder.isEmpty()) return;
  optionsPage_->SetFolder(folder);
  // The file dialogs and the file manager start there from now on.
  files_.dialogFolder = folder.endsWith('/') ? folder.toStdString() : (folder + '/').toStdString();
}

void MainWindow::ChangeSkin() {
  const QString name =
      prompts_->OpenFileName(this, ctx_->Msg(Message::OpenSkin), folder_ + "Skins", "Skins (*.skn *.bskn)");
  if (name.isEmpty()) return;
  if (!ApplySkinFile(name)) ShowFailure(files_.DestroyedMessage(name.toStdString()));
  settings_.WriteString(kKeySkinName, name.toStdString());
}

void MainWindow::ChooseFirstLanguage(int language) {
  languagePanel_->hide();
  options_.Language = language;
  ApplyLanguage();
  RewriteSampleLists(tables_, language, tables_.random);
  dataPage_->RefreshBandBoxes();
  dataPage_->RefreshNotesPickList();
  optionsPage_->ShowOptions(options_, ReadSearchChoice(settings_));
  SetLanguageChosen(settings_);
  settings_.Flush();
}

}  // namespace kelvara
