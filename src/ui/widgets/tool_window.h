#pragma once
// A secondary window of the program: exists for the whole run, captioned from the message table.
// The AutoCAD part viewer, the total areas, the allocation of parts, the report window, the
// print page settings and the file manager start as such windows; their contents come with
// their own parts of the program.
#include <QLabel>
#include <QWidget>

#include "model/messages.h"

namespace kelvara {

class ToolWindow : public QWidget {
  Q_OBJECT
 public:
  ToolWindow(const char* className, Message captionMsg, const MessageTable& messages, QWidget* parent = nullptr);
  virtual void Retranslate();
  Message captionMsg() const { return captionMsg_; }

 protected:
  const MessageTable& messages_;

 private:
  Message captionMsg_;
};

}  // namespace kelvara
