#include "ui/common/skin.h"

#include <QApplication>
#include <QFile>
#include <QStringDecoder>
#include <QWidget>

namespace kelvara {
namespace {

// Braces balance outside comments and strings: a file cut short or not a style sheet at all
// fails here before Qt sees it.
bool BalancedStyleSheet(const QString& sheet) {
  int depth = 0;
  QChar quote;
  for (qsizetype i = 0; i < sheet.size(); ++i) {
    const QChar c = sheet[i];
    if (!quote.isNull()) {
      if (c == '\\') ++i;
      else if (c == quote) quote = QChar();
      continue;
    }
    if (c == '/' && i + 1 < sheet.size() && sheet[i + 1] == '*') {
      const qsizetype end = sheet.indexOf("*/", i + 2);
      if (end < 0) return false;
      i = end + 1;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '{') {
      ++depth;
    } else if (c == '}') {
      if (--depth < 0) return false;
    } else if (c == QChar(0)) {
      return false;
    }
  }
  return depth == 0 && quote.isNull();
}

// Set while a new sheet is tried: Qt reports a sheet it cannot parse as a warning.
bool g_parseFailed = false;
QtMessageHandler g_previousHandler = nullptr;

void WatchParse(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.contains("Could not parse")) {
    g_parseFailed = true;
    return;
  }
  if (g_previousHandler) g_previousHandler(type, context, text);
}

}  // namespace

void SkinTexts::Set(const std::vector<std::string>& lines) {
  texts_.clear();
  for (const std::string& line : lines) {
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) continue;
    texts_[line.substr(0, eq)] = QString::fromStdString(line.substr(eq + 1));
  }
}

QString SkinTexts::Text(const char* key, const QString& fallback) const {
  const auto it = texts_.find(std::string_view(key));
  return it == texts_.end() || it->second.isEmpty() ? fallback : it->second;
}

SkinTexts& CurrentSkinTexts() {
  static SkinTexts texts;
  return texts;
}

bool ApplySkinFile(const QString& path) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  QFile file(path);
  if (!app || !file.open(QIODevice::ReadOnly)) return false;
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString sheet = utf8.decode(file.readAll());
  if (utf8.hasError() || !BalancedStyleSheet(sheet)) return false;
  const QString previous = app->styleSheet();
  g_parseFailed = false;
  g_previousHandler = qInstallMessageHandler(WatchParse);
  app->setStyleSheet(sheet);
  // Qt parses the sheet when it styles a widget: one is enough to find out.
  QWidget probe;
  probe.ensurePolished();
  qInstallMessageHandler(g_previousHandler);
  if (g_parseFailed) app->setStyleSheet(previous);
  return !g_parseFailed;
}

}  // namespace kelvara
