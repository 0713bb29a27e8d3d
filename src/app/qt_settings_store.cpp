/*
 * Implements SettingsStore on top of QSettings, either the user's native store or a given ini
 * file. Every key is converted from UTF-8 text before QSettings is called, and Flush syncs pending
 * changes to disk.
 */
#include "app/qt_settings_store.h"

namespace kelvara {
namespace {

// Built from data and size, because a string_view need not end in a null character.
QString Key(std::string_view key) { return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())); }

}  // namespace

// The user-scope native store, organisation "Kelvara3" and application "Options".
QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Kelvara3", "Options")) {}

QtSettingsStore::QtSettingsStore(const QString& iniPath)
    : settings_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

bool QtSettingsStore::Contains(std::string_view key) const { return settings_->contains(Key(key)); }

std::optional<std::string> QtSettingsStore::ReadString(std::string_view key) const {
  const QVariant v = settings_->value(Key(key));
  // An invalid value means the key is absent, which is different from an empty string.
  if (!v.isValid()) return std::nullopt;
  return v.toString().toStdString();
}

std::optional<int> QtSettingsStore::ReadInteger(std::string_view key) const {
  const QVariant v = settings_->value(Key(key));
  if (!v.isValid()) return std::nullopt;
  bool ok = false;
  // Read through trimmed text, so values written as strings, such as " 42 ", still parse; anything
  // that is not an integer gives nullopt.
  const int i = v.toString().trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return i;
}

void QtSettingsStore::WriteString(std::string_view key, std::string_view value) {
  settings_->setValue(Key(key), QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
}

// Stored as an int, which ReadInteger reads back through its text.
void QtSettingsStore::WriteInteger(std::string_view key, int value) { settings_->setValue(Key(key), value); }

void QtSettingsStore::Remove(std::string_view key) { settings_->remove(Key(key)); }

// sync writes the pending values; false reports an access or format error.
bool QtSettingsStore::Flush() {
  settings_->sync();
  return settings_->status() == QSettings::NoError;
}

}  // namespace kelvara
