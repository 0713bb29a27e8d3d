#pragma once
// The deterministic mutation loop of the fuzz tests: damaged copies of a seed file of
// fixed-size records, aimed at the fields the record's field table names, or of a text file,
// aimed at its lines and blank-separated words.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "core/byte_record.h"
#include "core/record_fields.h"
#include "model/table.h"

namespace kelvara::fuzz {

// Damaged inputs made from each seed of a kind.
inline constexpr int kInputsPerKind = 2500;

// The field list of a record table, e.g. Fields<SheetRecord>(SheetFields<FieldList, SheetRecord>).
template <class Fn>
std::vector<RecordField> Fields(Fn&& table) {
  FieldList list;
  table(list);
  return list.fields();
}

// The fields of one record as it stands (by its kind byte); empty for a kind without a table.
using FieldsOf = std::function<const std::vector<RecordField>&(const std::uint8_t* record)>;

// Fixed-size records: the record size, where the kind byte is (none: npos), the kinds there are,
// and the field table of each.
struct RecordFormat {
  std::size_t recordSize = 0;
  std::size_t kindAt = std::string::npos;
  std::string kinds;
  FieldsOf fieldsOf;
};

// A deterministic random source: the same inputs on every run and every platform.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : g_(seed) {}
  std::size_t Below(std::size_t n) { return n ? static_cast<std::size_t>(g_() % n) : 0; }
  bool OneIn(std::size_t n) { return Below(n) == 0; }
  template <class T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(N)];
  }

 private:
  std::mt19937 g_;
};

// Damaged copies of a file of records.
class RecordMutator {
 public:
  RecordMutator(const RecordFormat& format, std::uint32_t seed) : f_(format), rng_(seed) {}

  // One to three damages of `seed`: cuts at and inside record boundaries, byte flips, string
  // lengths beyond the capacity, numbers that are NaN, infinite, negative or huge, counts far
  // beyond the file, records repeated, dropped or of another kind, trailing garbage.
  Bytes Mutate(const Bytes& seed) {
    Bytes b = seed;
    const std::size_t steps = 1 + rng_.Below(3);
    for (std::size_t s = 0; s < steps; ++s) Step(b);
    return b;
  }

 private:
  std::size_t Records(const Bytes& b) const { return b.size() / f_.recordSize; }

  // A whole record and one of its fields of the wanted sorts; false when there is none.
  bool PickField(Bytes& b, bool text, std::size_t& base, RecordField& field) {
    const std::size_t n = Records(b);
    if (n == 0) return false;
    for (int tries = 0; tries < 8; ++tries) {
      base = rng_.Below(n) * f_.recordSize;
      std::vector<RecordField> wanted;
      for (const RecordField& fl : f_.fieldsOf(b.data() + base))
        if ((fl.type == RecordFieldType::Text) == text && fl.End() <= f_.recordSize) wanted.push_back(fl);
      if (wanted.empty()) continue;
      field = wanted[rng_.Below(wanted.size())];
      return true;
    }
    return false;
  }

  static void PutU32(Bytes& b, std::size_t at, std::uint32_t u) {
    for (int k = 0; k < 4; ++k) b[at + k] = static_cast<std::uint8_t>(u >> (8 * k));
  }

  void Number(Bytes& b) {
    std::size_t base;
    RecordField fl;
    if (!PickField(b, false, base, fl)) return Flip(b);
    const std::size_t at = base + fl.at;
    const auto records = static_cast<std::uint32_t>(Records(b));
    switch (fl.type) {
      case RecordFieldType::F32: {
        constexpr float inf = std::numeric_limits<float>::infinity();
        static const float values[] = {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN(),
                                       inf, -inf, -1.0f, -0.0f, 0.0f, 3.4e38f, -3.4e38f, 1e-30f,
                                       std::numeric_limits<float>::denorm_min(), 2147483648.0f, 1e9f, -600.0f};
        std::uint32_t u;
        std::memcpy(&u, &rng_.Pick(values), 4);
        PutU32(b, at, u);
        return;
      }
      case RecordFieldType::I32: {
        const std::uint32_t values[] = {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0u, records, records + 1,
                                        records - 1, 65535u, 65536u, 1u << 24, 0x7FFFFFFEu};
        PutU32(b, at, rng_.Pick(values));
        return;
      }
      case RecordFieldType::U16: {
        static const std::uint16_t values[] = {0xFFFF, 0x8000, 0x7FFF, 0, 1};
        const std::uint16_t v = rng_.Pick(values);
        b[at] = static_cast<std::uint8_t>(v);
        b[at + 1] = static_cast<std::uint8_t>(v >> 8);
        return;
      }
      default: {
        static const std::uint8_t values[] = {0xFF, 0x80, 0x7F, 0, 1, 2, 6, 'A', 'D', 'M'};
        b[at] = rng_.Pick(values);
        return;
      }
    }
  }

  // A length byte beyond the capacity, over text of any bytes.
  void StringLength(Bytes& b) {
    std::size_t base;
    RecordField fl;
    if (!PickField(b, true, base, fl)) return Flip(b);
    const std::size_t at = base + fl.at;
    const std::size_t lengths[] = {fl.capacity + 1, 255, 128, fl.capacity, 0};
    b[at] = static_cast<std::uint8_t>(rng_.Pick(lengths));
    if (rng_.OneIn(2))
      for (std::size_t k = 1; k <= fl.capacity; ++k) b[at + k] = static_cast<std::uint8_t>(rng_.OneIn(2) ? 0xFF : rng_.Below(256));
  }

  void Flip(Bytes& b) {
    if (b.empty()) return;
    const std::size_t n = 1 + rng_.Below(8);
    for (std::size_t k = 0; k < n; ++k) {
      std::uint8_t& x = b[rng_.Below(b.size())];
      x = rng_.OneIn(2) ? static_cast<std::uint8_t>(x ^ (1u << rng_.Below(8))) : static_cast<std::uint8_t>(rng_.Below(256));
    }
  }

  void Step(Bytes& b) {
    const std::size_t n = Records(b);
    const std::size_t size = f_.recordSize;
    switch (rng_.Below(10)) {
      case 0:  // at a record boundary, the empty file included
        b.resize(rng_.Below(n + 1) * size);
        return;
      case 1: {  // inside a record: anywhere, or at one of its field boundaries
        if (n == 0) return b.resize(rng_.Below(b.size() + 1));
        const std::size_t base = rng_.Below(n) * size;
        const auto& fields = f_.fieldsOf(b.data() + base);
        std::size_t cut = 1 + rng_.Below(size - 1);
        if (!fields.empty() && rng_.OneIn(2)) {
          const RecordField& fl = fields[rng_.Below(fields.size())];
          cut = std::min(size - 1, rng_.OneIn(2) ? fl.at + 1 : fl.End());
        }
        b.resize(base + cut);
        return;
      }
      case 2:
        return Flip(b);
      case 3:
      case 4:
        return StringLength(b);
      case 5:
      case 6:
        return Number(b);
      case 7: {  // another kind
        if (n == 0 || f_.kindAt == std::string::npos) return Flip(b);
        const std::string kinds = f_.kinds + std::string("\0Zz\xFF", 4);
        b[rng_.Below(n) * size + f_.kindAt] = static_cast<std::uint8_t>(kinds[rng_.Below(kinds.size())]);
        return;
      }
      case 8: {  // a record repeated many times, or dropped
        if (n == 0) return;
        const std::size_t at = rng_.Below(n) * size;
        if (rng_.OneIn(3)) {
          b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + size));
          return;
        }
        const Bytes rec(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + size));
        const std::size_t copies = rng_.OneIn(4) ? 200 : 1 + rng_.Below(4);
        for (std::size_t k = 0; k < copies; ++k) b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), rec.begin(), rec.end());
        return;
      }
      default: {  // trailing garbage
        const std::size_t extra = 1 + rng_.Below(2 * size);
        for (std::size_t k = 0; k < extra; ++k) b.push_back(static_cast<std::uint8_t>(rng_.Below(256)));
        return;
      }
    }
  }

  const RecordFormat& f_;
  Rng rng_;
};

// Damaged copies of a text file of lines and blank-separated words.
class TextMutator {
 public:
  explicit TextMutator(std::uint32_t seed) : rng_(seed) {}

  std::string Mutate(const std::string& seed) {
    std::string t = seed;
    const std::size_t steps = 1 + rng_.Below(3);
    for (std::size_t s = 0; s < steps; ++s) Step(t);
    return t;
  }

 private:
  // Start of line `k` (the text's end when there are fewer lines).
  static std::size_t LineStart(const std::string& t, std::size_t k) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < k && at < t.size(); ++i) {
      const std::size_t nl = t.find('\n', at);
      if (nl == std::string::npos) return t.size();
      at = nl + 1;
    }
    return at;
  }
  static std::size_t Lines(const std::string& t) {
    std::size_t n = 1;
    for (char c : t) n += c == '\n';
    return n;
  }

  void Word(std::string& t) {
    // The words of the text: [begin, end) of each run of non-blanks.
    std::vector<std::pair<std::size_t, std::size_t>> words;
    for (std::size_t i = 0; i < t.size();) {
      while (i < t.size() && (t[i] == ' ' || t[i] == '\r' || t[i] == '\n')) ++i;
      const std::size_t b = i;
      while (i < t.size() && t[i] != ' ' && t[i] != '\r' && t[i] != '\n') ++i;
      if (i > b) words.emplace_back(b, i);
    }
    if (words.empty()) return;
    static const std::string values[] = {"nan", "NaN", "inf", "-inf", "1e39", "-1e39", "-1", "0", "-0", "1e-30",
                                         "99999999999", "2147483647", "-2147483648", "2147483648", "4294967296",
                                         "1,5", "0x10", "+", "-", ".", "1e", "1.5.5", "\xFF\xFE", "[Detail]",
                                         std::string(400, '9'), std::string(5000, 'x')};
    const auto [b, e] = words[rng_.Below(words.size())];
    t.replace(b, e - b, rng_.Pick(values));
  }

  void Step(std::string& t) {
    const std::size_t lines = Lines(t);
    switch (rng_.Below(8)) {
      case 0:  // at a line boundary
        t.resize(LineStart(t, rng_.Below(lines + 1)));
        return;
      case 1:  // inside a line
        t.resize(rng_.Below(t.size() + 1));
        return;
      case 2: {
        if (t.empty()) return;
        static const char bytes[] = {'\0', '\r', '\n', ' ', '\t', ',', '.', '-', 'e', '[', ']', '\xFF', '\x98'};
        const std::size_t n = 1 + rng_.Below(6);
        for (std::size_t k = 0; k < n; ++k)
          t[rng_.Below(t.size())] = rng_.OneIn(2) ? rng_.Pick(bytes) : static_cast<char>(rng_.Below(256));
        return;
      }
      case 3:
      case 4:
        return Word(t);
      case 5: {  // a line repeated many times
        const std::size_t k = rng_.Below(lines);
        const std::size_t b = LineStart(t, k), e = LineStart(t, k + 1);
        const std::string line = t.substr(b, e - b) + (e == t.size() ? "\r\n" : "");
        std::string many;
        for (std::size_t i = 0, n = rng_.OneIn(4) ? 300 : 2; i < n; ++i) many += line;
        t.insert(b, many);
        return;
      }
      case 6: {  // a section header, an empty line or a very long line
        static const std::string inserts[] = {"[Material]\r\n", "[Detail]\r\n", "[Detail\r\n", "\r\n", "\n",
                                              std::string(70000, 'a') + "\r\n", "1 2 3 4 5 6 7 8 9 10 11 12 13 14\r\n"};
        t.insert(LineStart(t, rng_.Below(lines + 1)), rng_.Pick(inserts));
        return;
      }
      default: {  // a line dropped
        const std::size_t k = rng_.Below(lines);
        const std::size_t b = LineStart(t, k);
        t.erase(b, LineStart(t, k + 1) - b);
        return;
      }
    }
  }

  Rng rng_;
};

// Damaged copies of a file of records, or of a text file when there is no format.
class FileMutator {
 public:
  FileMutator(const RecordFormat* format, std::uint32_t seed) : text_(seed) {
    if (format) records_.emplace(*format, seed);
  }
  Bytes Mutate(const Bytes& seed) {
    if (records_) return records_->Mutate(seed);
    const std::string t = text_.Mutate(std::string(seed.begin(), seed.end()));
    return Bytes(t.begin(), t.end());
  }

 private:
  std::optional<RecordMutator> records_;
  TextMutator text_;
};

// Every number a table holds is finite.
inline ::testing::AssertionResult AllFinite(const Table& t) {
  for (int i = 0; i < t.Count(); ++i)
    for (const Value& v : t.RowAt(i).values)
      if (const double* d = std::get_if<double>(&v); d && !std::isfinite(*d))
        return ::testing::AssertionFailure() << t.name() << " row " << i << " holds " << *d;
  return ::testing::AssertionSuccess();
}

// Times one kind's loop and writes the log line the closing note quotes.
class KindLog {
 public:
  explicit KindLog(std::string kind) : kind_(std::move(kind)), start_(std::chrono::steady_clock::now()) {}
  ~KindLog() {
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    std::printf("[fuzz] %-16s %6d inputs %8.2f s%s\n", kind_.c_str(), inputs, s, note.c_str());
    std::fflush(stdout);
  }
  int inputs = 0;
  std::string note;  // what the loop counted beyond the inputs

 private:
  std::string kind_;
  std::chrono::steady_clock::time_point start_;
};

// Where a mutated input goes wrong: the kind, the input's number and its size, so that a
// failure can be recreated from the seed and the deterministic loop.
inline std::string Where(const std::string& kind, int input, std::size_t size) {
  return kind + " input " + std::to_string(input) + " (" + std::to_string(size) + " bytes)";
}

}  // namespace kelvara::fuzz
