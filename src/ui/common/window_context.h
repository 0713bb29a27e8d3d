#pragma once
// What the pages of the main window share: the state the main window owns for the whole run.
#include <QString>
#include <QWidget>
#include <vector>

#include "engine/layout_model.h"
#include "model/job_tables.h"
#include "model/messages.h"
#include "model/model_ui.h"
#include "model/options.h"
#include "ui/common/extra_text.h"
#include "ui/common/material_textures.h"
#include "ui/common/prompts.h"
#include "ui/data/table_commands.h"

namespace kelvara {

struct WindowContext {
  Options& options;
  MessageTable& messages;
  JobTables& tables;
  LayoutModel& model;
  MaterialTextures& textures;
  TableCommands& commands;
  Prompts*& prompts;
  ModelUi& ui;
  QWidget* window;  // parent of message boxes

  QString Msg(Message m) const { return QString::fromStdString(messages.Msg(m)); }
  QString Msg(ExtraText t) const { return ExtraQText(t, messages.language()); }
  bool Ask(Message msg) const { return prompts->Ask(window, Msg(msg)); }
};

}  // namespace kelvara
