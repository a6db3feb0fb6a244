/*
 * Reports a panel run in text. SummarizeUnit condenses one unit's estimation and bands into a
 * UnitSummary, which feeds both the per-unit screen line and the closing summary table. The log
 * gets a header and a full report for each unit. A unit that was not estimated carries only its
 * skip reason through each of these paths.
 */
#include <algorithm>
#include <iomanip>
#include <sstream>

#include "report/stream_format.h"
#include "zlevo/panel_report.h"

namespace zlevo {

UnitSummary SummarizeUnit(const UnitEstimate& unit, const Bands* bands) {
  UnitSummary s;
  s.number = unit.number;
  s.name = unit.name;
  s.estimated = unit.estimated();
  if (!s.estimated) {
    s.reason = unit.skipped.message;
    return s;
  }
  s.series = unit.table.nSeries();
  s.periods = unit.layout.nperiods;
  for (const DimensionResult& d : unit.estimation.dimensions) {
    // The iteration count for each dimension is the length of its history.
    s.iterations.push_back(static_cast<int>(d.history.size()));
    s.converged.push_back(d.converged);
    s.explained.push_back(d.variance.explained);
  }
  // Without bands these fields stay empty, so WriteUnitLine prints no warnings and the summary
  // leaves the band cell blank.
  if (bands != nullptr) {
    for (std::size_t p = 0; p < bands->dimensions.size(); ++p) {
      s.bandWidth.push_back(bands->dimensions[p].meanWidth);
      s.replicatesUsed.push_back(bands->dimensions[p].used);
      s.tooManyLeftOut.push_back(bands->tooManyLeftOut(p));
    }
  }
  return s;
}

void WritePanelLogHeader(std::ostream& log, const PanelInfo& p) {
  log << "Panel Estimation Report for File: " << p.inputName << "\n\n";
  log << "Units by column: " << p.column << ", " << p.unitsInAll
      << (p.unitsInAll == 1 ? " unit" : " units") << "\n";
  if (p.sharded) {
    log << "Share " << p.shard << " of " << p.shards << ": ";
    // share is half-open and 0-based, but it is printed 1-based and inclusive: begin 0 and end 10
    // read as units 1 to 10. Equal ends mean an empty share.
    if (p.share.begin == p.share.end) {
      log << "no unit\n";
    } else {
      log << "units " << p.share.begin + 1 << " to " << p.share.end << "\n";
    }
  }
  // Singular and plural follow the count: 1 gives "record has ... is", while 3 gives "records have
  // ... are".
  if (p.withoutUnit > 0) {
    log << p.withoutUnit << (p.withoutUnit == 1 ? " record has" : " records have")
        << " no unit and " << (p.withoutUnit == 1 ? "is" : "are") << " left out\n";
  }
  log.flush();
}

void WriteUnitReport(std::ostream& log, const UnitEstimate& unit, const RunInfo& run,
                     int unitsInAll, bool smoothing) {
  log << "\nUnit " << unit.number << " of " << unitsInAll << ": " << unit.name << "\n";
  // Series notes are printed even for units that were not estimated.
  for (const SeriesNote& note : unit.table.notes) {
    log << "Series " << note.label << " is left out: " << note.reason << "\n";
  }
  if (!unit.estimated()) {
    log << "Not estimated: " << unit.skipped.message << ".\n";
    return;
  }
  WriteHeader(log, ReportTo::kLog, run, unit.layout, unit.table, smoothing);
  for (int p = 1; p <= static_cast<int>(unit.estimation.dimensions.size()); ++p) {
    WriteDimension(log, ReportTo::kLog, unit.estimation, p);
  }
}

namespace {

// "dimension 2", "dimensions 1 and 2": those that did not converge.
std::string NotConverged(const std::vector<bool>& converged) {
  // Collects the 1-based numbers of the dimensions that did not converge, but only the first two
  // are named. So {false, false} gives "dimensions 1 and 2", and all converged gives an empty
  // string.
  std::vector<int> failed;
  for (std::size_t d = 0; d < converged.size(); ++d) {
    if (!converged[d]) failed.push_back(static_cast<int>(d) + 1);
  }
  if (failed.empty()) return {};
  if (failed.size() == 1) return "dimension " + std::to_string(failed[0]);
  return "dimensions " + std::to_string(failed[0]) + " and " + std::to_string(failed[1]);
}

// Uses three fixed decimals: 0.12345 gives 0.123.
std::string Width(double width) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(3) << width;
  return text.str();
}

// Turns a share into a percentage with two decimals: 0.4567 gives 45.67%.
std::string Percent(double share) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(2) << 100.0 * share << "%";
  return text.str();
}

// The cells of dimension values joined by "/": "9/14", "yes/no".
template <typename T, typename F>
std::string PerDimension(const std::vector<T>& values, F text) {
  // An empty vector of values gives an empty cell.
  std::string joined;
  for (std::size_t d = 0; d < values.size(); ++d) {
    if (d > 0) joined += "/";
    joined += text(values[d]);
  }
  return joined;
}

}  // namespace

void WriteUnitLine(std::ostream& screen, const UnitSummary& u, int unitsInAll) {
  screen << "Unit " << u.number << " of " << unitsInAll << ": " << u.name;
  if (!u.estimated) {
    screen << ", not estimated: " << u.reason << "\n";
  } else {
    screen << ", " << u.series << " series, " << u.periods << " periods, ";
    const std::string failed = NotConverged(u.converged);
    screen << (failed.empty() ? "converged" : failed + " did not converge") << "\n";
    // Prints one warning for each dimension flagged as having too many replicates left out, naming
    // how many replicates its band used.
    for (std::size_t p = 0; p < u.tooManyLeftOut.size(); ++p) {
      if (!u.tooManyLeftOut[p]) continue;
      screen << "Warning: unit " << u.number << " of " << unitsInAll << ", " << u.name
             << ": more than 5% of the replicates of dimension " << p + 1
             << " were left out; its band rests on the " << u.replicatesUsed[p]
             << " that were not.\n";
    }
  }
  screen.flush();
}

void WritePanelSummary(std::ostream& o, std::span<const UnitSummary> units) {
  const StreamFormat format(o, std::ios::fixed, std::ios::left);
  // The band column appears if any unit has bands. Estimated units without bands then get an empty
  // cell from PerDimension.
  const bool bands = std::any_of(units.begin(), units.end(),
                                 [](const UnitSummary& u) { return !u.bandWidth.empty(); });
  std::vector<std::vector<std::string>> rows;
  rows.push_back({"No.", "Unit", "Series", "Periods", "Iterations", "Converged", "Explained"});
  if (bands) rows[0].push_back("Band width");
  bool skipped = false;
  for (const UnitSummary& u : units) {
    if (!u.estimated) {
      // Dashes fill the numeric cells, and a note cell is appended. Only skipped rows reach the
      // Note column, and the header gains that column only when some unit was skipped.
      rows.push_back({std::to_string(u.number), u.name, "-", "-", "-", "-", "-"});
      if (bands) rows.back().push_back("-");
      rows.back().push_back("not estimated: " + u.reason);
      skipped = true;
      continue;
    }
    rows.push_back({std::to_string(u.number), u.name, std::to_string(u.series),
                    std::to_string(u.periods),
                    PerDimension(u.iterations, [](int n) { return std::to_string(n); }),
                    PerDimension(u.converged, [](bool c) { return std::string(c ? "yes" : "no"); }),
                    PerDimension(u.explained, Percent)});
    if (bands) rows.back().push_back(PerDimension(u.bandWidth, Width));
  }
  if (skipped) rows[0].push_back("Note");
  // Numbers right, texts (the unit, convergence, the note) left.
  std::vector<bool> right = {true, false, true, true, true, false, true};
  if (bands) right.push_back(true);
  right.push_back(false);
  // Each width is the longest cell in its column, header included. Rows shorter than the header
  // simply stop early.
  std::vector<std::size_t> width(right.size(), 0);
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], row[c].size());
  }
  o << "\n\nSummary of the units\n" << std::string(20, '-') << "\n";
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      // pad is never negative, because width[c] is at least the size of this cell.
      const std::string pad(width[c] - row[c].size(), ' ');
      if (c > 0) line += "  ";
      // The last column needs no padding behind it.
      line += right[c] ? pad + row[c] : (c + 1 == row.size() ? row[c] : row[c] + pad);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    o << line << "\n";
  }
  o.flush();
}

}  // namespace zlevo
