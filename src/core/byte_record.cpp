/*
 * Reads and writes little-endian fields at byte offsets within a fixed-size record, with every
 * access checked byte by byte. Writes past the end are dropped, and reads past the end give zero,
 * so a short record reads as if padded with zeros. Short strings are stored as a length byte
 * followed by Windows-1251 text. ReadRecordFile keeps only whole records. Writing goes to a
 * temporary file beside the target, after its links are followed, and then renames it over the
 * target. WriteFilesTogether does this for several files and, with allOrNothing, replaces none of
 * them if any temporary fails.
 */
#include "core/byte_record.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/cp1251.h"

namespace kelvara {

// Every writer below goes through this byte check, so a field that overlaps the end is written
// only partly.
void RecordWriter::U8(std::size_t at, std::uint8_t v) {
  if (at < bytes_.size()) bytes_[at] = v;
}

// The low byte goes first, which is little-endian order.
void RecordWriter::U16(std::size_t at, std::uint16_t v) {
  U8(at, static_cast<std::uint8_t>(v & 0xFF));
  U8(at + 1, static_cast<std::uint8_t>(v >> 8));
}

void RecordWriter::I32(std::size_t at, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int k = 0; k < 4; ++k) U8(at + k, static_cast<std::uint8_t>((u >> (8 * k)) & 0xFF));
}

// memcpy copies the bit pattern unchanged, and it is then stored as a 32-bit integer.
void RecordWriter::F32(std::size_t at, float v) {
  std::uint32_t u;
  std::memcpy(&u, &v, 4);
  I32(at, static_cast<std::int32_t>(u));
}

void RecordWriter::F64(std::size_t at, double v) {
  std::uint64_t u;
  std::memcpy(&u, &v, 8);
  for (int k = 0; k < 8; ++k) U8(at + k, static_cast<std::uint8_t>((u >> (8 * k)) & 0xFF));
}

// The text is converted first and then truncated in converted bytes. The field takes capacity+1
// bytes. For example, with capacity 10 and text of 14 converted bytes, the length byte is 10,
// followed by the first 10 bytes.
void RecordWriter::ShortString(std::size_t at, std::size_t capacity, std::string_view utf8) {
  std::string s = Utf8ToCp1251(utf8);
  if (capacity > 255) capacity = 255;
  if (s.size() > capacity) s.resize(capacity);
  U8(at, static_cast<std::uint8_t>(s.size()));
  for (std::size_t k = 0; k < s.size(); ++k) U8(at + 1 + k, static_cast<std::uint8_t>(s[k]));
}

void RecordWriter::Raw(std::size_t at, const std::uint8_t* data, std::size_t n) {
  for (std::size_t k = 0; k < n; ++k) U8(at + k, data[k]);
}

// Offsets at or past size_ read as 0.
std::uint8_t RecordReader::U8(std::size_t at) const { return at < size_ ? data_[at] : 0; }

std::uint16_t RecordReader::U16(std::size_t at) const {
  return static_cast<std::uint16_t>(U8(at) | (U8(at + 1) << 8));
}

std::int32_t RecordReader::I32(std::size_t at) const {
  std::uint32_t u = 0;
  for (int k = 0; k < 4; ++k) u |= static_cast<std::uint32_t>(U8(at + k)) << (8 * k);
  return static_cast<std::int32_t>(u);
}

float RecordReader::F32(std::size_t at) const {
  const auto u = static_cast<std::uint32_t>(I32(at));
  float v;
  std::memcpy(&v, &u, 4);
  return v;
}

double RecordReader::F64(std::size_t at) const {
  std::uint64_t u = 0;
  for (int k = 0; k < 8; ++k) u |= static_cast<std::uint64_t>(U8(at + k)) << (8 * k);
  double v;
  std::memcpy(&v, &u, 8);
  return v;
}

// The stored length is limited by `capacity` and by the bytes present, so a corrupt length byte
// cannot read past the record.
std::string RecordReader::ShortString(std::size_t at, std::size_t capacity) const {
  std::size_t len = U8(at);
  if (len > capacity) len = capacity;
  std::string s;
  s.reserve(len);
  for (std::size_t k = 0; k < len && at + 1 + k < size_; ++k) s += static_cast<char>(data_[at + 1 + k]);
  return Cp1251ToUtf8(s);
}

// A path that is missing or is not a regular file, such as a folder, gives NotFound. A failed open
// or read gives IoError.
FileBytes ReadWholeFile(const std::string& path) {
  FileBytes out;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    out.status = FileStatus::NotFound;
    return out;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out.status = FileStatus::IoError;
    return out;
  }
  try {
    out.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    // The file buffer throws when a read() fails.
    out.status = FileStatus::IoError;
    return out;
  }
  out.status = in.bad() ? FileStatus::IoError : FileStatus::Ok;
  return out;
}

RecordFile ReadRecordFile(const std::string& path, std::size_t recordSize) {
  RecordFile rf;
  rf.recordSize = recordSize;
  FileBytes fb = ReadWholeFile(path);
  rf.status = fb.status;
  rf.bytes = std::move(fb.bytes);
  rf.fileSize = rf.bytes.size();
  // For example, 250 bytes with 100-byte records keeps 200 bytes, while fileSize stays 250 so the
  // leftover can be seen. A recordSize of 0 keeps every byte.
  if (recordSize) rf.bytes.resize(rf.bytes.size() / recordSize * recordSize);
  return rf;
}

namespace {

namespace fs = std::filesystem;

// The file a path names once its symbolic links are followed (at most 40 of them).
fs::path LinkTarget(const fs::path& path) {
  fs::path p = path;
  std::error_code ec;
  // A relative link target is resolved against the folder of the link, not the working directory.
  for (int hops = 0; hops < 40 && fs::is_symlink(p, ec); ++hops) {
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) break;
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  return p;
}

// The bytes in a new file beside `target`, with the permissions of `target` when it exists; the
// temporary file's name, or "" when it could not be written whole.
std::string WriteTemporary(const fs::path& target, const Bytes& bytes) {
  // One generator per thread, seeded once, so concurrent writers draw their own names.
  static thread_local std::mt19937 rng{std::random_device{}()};
  std::error_code ec;
  std::string tmp;
  // Tries up to 100 random suffixes. If all of them exist, the file counts as failed.
  for (int tries = 0; tries < 100 && tmp.empty(); ++tries) {
    std::string candidate = target.string() + ".tmp" + std::to_string(rng() % 1000000);
    if (!fs::exists(candidate, ec)) tmp = std::move(candidate);
  }
  // The temporary file gets the target's permissions when the target is a regular file.
  if (tmp.empty() || !WriteFileLike(tmp, bytes, target.string())) return {};
  return tmp;
}

}  // namespace

// Returns the paths that could not be replaced. An empty result means every file was written.
std::vector<std::string> WriteFilesTogether(const std::vector<FileToWrite>& files, bool allOrNothing) {
  std::vector<fs::path> targets;
  std::vector<std::string> temps;
  std::vector<std::string> failed;
  std::error_code ec;
  for (const FileToWrite& f : files) {
    targets.push_back(LinkTarget(f.path));
    // A folder in the file's place cannot be replaced: known before anything is renamed.
    const bool folder = fs::is_directory(targets.back(), ec);
    temps.push_back(folder ? std::string() : WriteTemporary(targets.back(), f.bytes));
    if (temps.back().empty()) failed.push_back(f.path);
  }
  // Under allOrNothing, a single failed temporary cancels all the renames.
  const bool renameAny = failed.empty() || !allOrNothing;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (temps[i].empty()) continue;
    if (renameAny) fs::rename(temps[i], targets[i], ec);
    // A temporary that is not renamed, or whose rename failed, is removed. A failure is added only
    // for a failed rename, because failed temporaries were recorded above.
    if (!renameAny || ec) {
      fs::remove(temps[i], ec);
      if (renameAny) failed.push_back(files[i].path);
    }
  }
  return failed;
}

// A partly written file is removed. Permission copying failures are ignored, so the result
// reflects only the write.
bool WriteFileLike(const std::string& path, const Bytes& bytes, const std::string& like) {
  std::error_code ec;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      fs::remove(path, ec);
      return false;
    }
  }
  const fs::file_status old = fs::status(like, ec);
  if (!ec && fs::is_regular_file(old)) fs::permissions(path, old.permissions(), fs::perm_options::replace, ec);
  return true;
}

// A single-file batch: true when the one file was replaced.
bool WriteFileAtomic(const std::string& path, const Bytes& bytes) {
  return WriteFilesTogether({{path, bytes}}, true).empty();
}

bool WriteFileAtomic(const std::string& path, std::string_view text) {
  return WriteFileAtomic(path, Bytes(text.begin(), text.end()));
}

}  // namespace kelvara
