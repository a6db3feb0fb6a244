// Machine-readable results: a JSON document of a run (described in
// docs/json.md) and the SHA-256 digest that names its input.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zlevo/bootstrap.h"
#include "zlevo/error.h"
#include "zlevo/estimation.h"
#include "zlevo/panel.h"
#include "zlevo/panel_report.h"
#include "zlevo/period_layout.h"
#include "zlevo/period_table.h"
#include "zlevo/read.h"

namespace zlevo {

// The SHA-256 digest of the bytes, or of the file's content, as 64
// lower-case hexadecimal digits. The file fails as the readers fail.
std::string Sha256Hex(std::string_view bytes);
Expected<std::string> FileSha256(const std::string& fileName);

// Skipped records of one kind.
struct SkipCount {
  Field field = Field::kRecord;
  SkipReason reason = SkipReason::kMissing;
  std::int64_t records = 0;
};
// The skipped records counted by field and reason, in that order.
std::vector<SkipCount> CountSkipped(std::span<const SkippedRecord> skipped);

// The name of the column that took each role; empty: none.
struct RoleColumns {
  std::string label, date, value, cases, unit;
};

// The bootstrap's options.
struct BootstrapRecord {
  int replicates = 0;
  Resample scheme = Resample::kSeries;
  double level = 95.0;
  std::uint64_t seed = 1;
};

// The run's options as they were answered.
struct OptionsRecord {
  char interval = 'a';
  int multiple = 1;
  // "earliest" or "latest" for the data's own dates (each unit's in a
  // panel), else the date as given in the interval's terms.
  std::string from, to;
  int dimensions = 1;
  bool smoothing = true;
  std::optional<std::string> selection;
  std::string root;
  std::optional<std::string> by;
  std::optional<int> shard, shards;
  std::optional<int> threads;
  bool plot = false;
  bool loadings = false;
  std::optional<BootstrapRecord> bootstrap;  // with --bootstrap
};

// What the document says about the run beyond its estimations.
struct RunDescription {
  std::string version;
  std::vector<std::string> arguments;  // the command line after the program's name
  std::string inputName;
  FileKind inputKind = FileKind::kText;
  std::string inputSha256;
  std::int64_t recordsRead = 0;  // kept and skipped
  std::vector<SkipCount> skipped;
  std::optional<std::int64_t> selected;     // kept by a case selection
  std::optional<std::int64_t> withoutUnit;  // left out in a panel for want of a unit
  std::optional<RoleColumns> columns;       // csv and Stata files
  OptionsRecord options;
  std::optional<PanelInfo> panel;
};

// The document, built as the run goes: one estimation, or the units of a
// panel in unit order.
class ResultsJson {
 public:
  explicit ResultsJson(const RunDescription& run);
  ~ResultsJson();
  ResultsJson(const ResultsJson&) = delete;
  ResultsJson& operator=(const ResultsJson&) = delete;

  // With `bands`, each dimension gets its band.
  void SetEstimation(const PeriodLayout& layout, const PeriodTable& table,
                     const Estimation& estimation, const Bands* bands = nullptr);
  void AddUnit(const UnitEstimate& unit, const Bands* bands = nullptr);

  // Writes it, indented by two blanks; bytes of a label that are no UTF-8
  // become U+FFFD.
  void Write(std::ostream& json) const;

 private:
  struct Document;
  std::unique_ptr<Document> doc_;
};

}  // namespace zlevo
