#pragma once
// What the table rules and file loaders ask of the window; tests give their own.
#include <string>

namespace kelvara {

enum StatusIcon { kIconNone = 0, kIconError = 1, kIconSuccess = 2 };
// How long the status of a failed or finished command stays.
inline constexpr int kStatusSeconds = 20;

enum class Grid { Sheets, Parts, Materials, Bands, Notes, Storehouse, SavedOffcuts };

struct ModelUi {
  virtual ~ModelUi() = default;
  // Status bar text with an icon, cleared after `seconds` (0: kept).
  virtual void ShowStatus(const std::string& /*text*/, int /*icon*/, int /*seconds*/) {}
  // The standard status of a failed or a finished command. The last failure shown stays readable
  // for callers without a status bar (the command line).
  void ShowFailure(const std::string& text) {
    lastFailure = text;
    ShowStatus(text, kIconError, kStatusSeconds);
  }
  void ShowSuccess(const std::string& text) { ShowStatus(text, kIconSuccess, kStatusSeconds); }
  virtual void Warning(const std::string& /*text*/) {}
  virtual void Information(const std::string& /*text*/) {}
  virtual void Error(const std::string& /*text*/) {}
  // A Yes/No question; false is "No".
  virtual bool Ask(const std::string& /*text*/) { return true; }
  virtual void SwitchToDataPage() {}
  virtual void FocusGrid(Grid) {}
  // The grid's current row with the cell of `field` focused.
  virtual void FocusCell(Grid grid, const std::string& /*field*/) { FocusGrid(grid); }
  // A material got a new name (material number, old, new): boxes and menus follow.
  virtual void MaterialRenamed(int /*num*/, const std::string& /*oldName*/, const std::string& /*newName*/) {}
  // The edge band names changed: the band boxes are rebuilt from rxT.
  virtual void BandsChanged() {}

  std::string lastFailure;
};

}  // namespace kelvara
