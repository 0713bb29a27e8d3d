/*
 * Swaps Qt's own translator for the interface language. A function-static translator holds the one
 * installed, so each call first removes and frees the previous one.
 */
#include "ui/common/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

#include "model/messages.h"

namespace kelvara {

bool InstallQtTranslations(int language, const QString& programFolder) {
  static std::unique_ptr<QTranslator> installed;
  if (installed) {
    QCoreApplication::removeTranslator(installed.get());
    installed.reset();
  }
  // Any other language, English included, gets no translator and counts as success.
  const char* locale = language == kRussian ? "ru" : language == kPolish ? "pl" : nullptr;
  if (!locale) return true;
  auto translator = std::make_unique<QTranslator>();
  const QString name = QString("qtbase_") + locale;
  for (const QString& folder : {QLibraryInfo::path(QLibraryInfo::TranslationsPath), programFolder + "translations"})
    if (translator->load(name, folder)) {
      QCoreApplication::installTranslator(translator.get());
      // The static takes ownership, keeping the installed translator alive until the next call.
      installed = std::move(translator);
      return true;
    }
  return false;
}

}  // namespace kelvara
