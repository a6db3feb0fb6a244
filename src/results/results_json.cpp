/*
 * Builds the run's results as one ordered JSON document and writes it indented. The ResultsJson
 * constructor records the run: the program, the input, the skipped records by field and reason,
 * the columns and the options. After that, SetEstimation adds a single estimation, or AddUnit
 * appends panel units one at a time, and both keep records.in_window current. EstimationJson turns
 * a layout, a period table and an estimation into the window, the series left out, the loadings in
 * LoadingsOrder, and for each dimension its iterations, Mood and optional bands. Numbers that are
 * not finite become null, and floats get their shortest exact digits.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "calendar/calendar.h"
#include "zlevo/mood_plot.h"
#include "zlevo/report.h"
#include "zlevo/results.h"

namespace zlevo {

namespace {

using Json = nlohmann::ordered_json;

// A number JSON can hold: a value that is not finite becomes null.
Json Number(double v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }

// A single-precision value with the fewest digits that read back as the
// same float (0.1f as 0.1, not 0.10000000149011612).
Json Single(float v) {
  if (!std::isfinite(v)) return nullptr;
  char text[32];
  // One char is held back so the terminator fits even when to_chars fills the rest of the buffer.
  const std::to_chars_result r = std::to_chars(text, text + sizeof text - 1, v);
  *r.ptr = '\0';
  // Parsing the shortest text as a double gives the double nearest to it. For 0.1f that double's
  // shortest form is again "0.1", and the JSON is written from that form.
  return std::strtod(text, nullptr);
}

Json Optional(const std::optional<std::string>& text) {
  return text ? Json(*text) : Json(nullptr);
}
// Any other optional value becomes its JSON value, or null when it is empty.
template <typename T>
Json Optional(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

std::string IsoDate(std::int64_t serial) {
  int y = 0, m = 0, d = 0;
  Serial2MDY(serial, y, m, d);
  char text[16];
  // The year is padded to four digits and the month and day to two, so 1990, 3, 15 gives
  // "1990-03-15".
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
  return text;
}

const char* KindName(FileKind kind) {
  switch (kind) {
    case FileKind::kCsv: return "csv";
    case FileKind::kStata: return "stata";
    case FileKind::kText: break;
  }
  // kText, and any value outside the listed ones, gives "text".
  return "text";
}

const char* FieldName(Field field) {
  switch (field) {
    case Field::kLabel: return "label";
    case Field::kDate: return "date";
    case Field::kValue: return "value";
    case Field::kCount: return "cases";
    case Field::kRecord: break;
  }
  // kRecord, and any value outside the listed ones, gives "record".
  return "record";
}

const char* ReasonName(SkipReason reason) {
  switch (reason) {
    case SkipReason::kCutShort: return "cut_short";
    case SkipReason::kMissing: return "missing";
    case SkipReason::kTooLong: return "too_long";
    case SkipReason::kNotADate: return "not_a_date";
    case SkipReason::kYearOutOfRange: return "year_out_of_range";
    case SkipReason::kNotANumber: return "not_a_number";
    case SkipReason::kBeyondSinglePrecision: return "beyond_single_precision";
    case SkipReason::kNotAWholeNumber: return "not_a_whole_number";
  }
  // A reason outside the listed ones gives an empty string.
  return "";
}

// An empty column name is written as null rather than as "".
Json ColumnName(const std::string& name) { return name.empty() ? Json(nullptr) : Json(name); }

// The period as a person reads it: 1990, 1990q2, 1990-03, 1990-03-15, and
// 1990-1994 for several years.
std::string PeriodText(const PeriodLayout& layout, int t) {
  std::string text = PeriodLabel(layout, t);
  // For 'o' periods the last year is appended: period[t] plus multiple minus 1, so 1990 with 5
  // years per period gives "1990-1994".
  if (layout.interval == 'o') {
    text.push_back('-');
    text.append(std::to_string(layout.period[static_cast<std::size_t>(t)] + layout.multiple - 1));
  }
  return text;
}

// Dimension p's band: the replicates used and left out, and per period the
// bounds and the standard error.
Json BandJson(const PeriodLayout& layout, const Bands& bands, std::size_t p) {
  const DimensionBand& b = bands.dimensions[p];
  Json periods = Json::array();
  // Periods run from 1 to nperiods, matching the 1-based arrays of bounds.
  for (int t = 1; t <= layout.nperiods; ++t) {
    const std::size_t j = static_cast<std::size_t>(t);
    periods.push_back({{"period", PeriodText(layout, t)},
                       {"lower", Number(b.lower[j])},
                       {"upper", Number(b.upper[j])},
                       {"std_error", Number(b.stdError[j])}});
  }
  // The left-out counts come from the band's own totals, and too_many_left_out is decided by
  // Bands.
  return {{"used", b.used},
          {"left_out",
           {{"total", b.leftOut.total()},
            {"not_converged", b.leftOut.notConverged},
            {"not_finite", b.leftOut.notFinite},
            {"no_series", b.leftOut.noSeries}}},
          {"too_many_left_out", bands.tooManyLeftOut(p)},
          {"mean_width", Number(b.meanWidth)},
          {"periods", std::move(periods)}};
}

Json EstimationJson(const PeriodLayout& layout, const PeriodTable& table, const Estimation& e,
                    const Bands* bands) {
  Json j;
  // years_per_period is written only for the 'o' interval and is null for the others.
  const Json years = layout.interval == 'o' ? Json(layout.multiple) : Json(nullptr);
  j["window"] = {{"interval", std::string(1, layout.interval)},
                 {"years_per_period", years},
                 {"first_day", IsoDate(layout.minDate)},
                 {"last_day", IsoDate(layout.maxDate)},
                 {"periods", layout.nperiods}};
  // The records in the period table, that is those inside the estimation window.
  j["records_in_window"] = table.records;
  j["series"] = table.nSeries();
  Json notes = Json::array();
  for (const SeriesNote& note : table.notes) {
    notes.push_back({{"series", note.label}, {"reason", note.reason}});
  }
  j["series_left_out"] = std::move(notes);
  j["smoothing"] = e.smoothing;
  j["scale"] = {{"mean", Number(e.wtmean)}, {"std_deviation", Number(e.wtstd)}};

  Json loadings = Json::array();
  // Loadings follow the order of the report's table. Each loading array has one entry per
  // estimated dimension.
  for (int v : LoadingsOrder(e)) {
    const SeriesResult& s = e.series[static_cast<std::size_t>(v) - 1];
    Json loading = Json::array();
    for (std::size_t d = 0; d < e.dimensions.size(); ++d) loading.push_back(Single(s.loading[d]));
    // The mean passes through float so it is written with float digits, while the standard
    // deviation stays a double.
    loadings.push_back({{"number", v},
                        {"series", s.label},
                        {"readings", s.cases},
                        {"loading", std::move(loading)},
                        {"mean", Single(static_cast<float>(s.mean))},
                        {"std_deviation", Number(s.stdev)}});
  }
  j["loadings"] = std::move(loadings);

  Json dimensions = Json::array();
  // d is 0-based and is written as dimension d + 1.
  for (std::size_t d = 0; d < e.dimensions.size(); ++d) {
    const DimensionResult& dim = e.dimensions[d];
    Json history = Json::array();
    for (const IterRecord& r : dim.history) {
      // The convergence is shortened as a float like the other iteration values, so all of them
      // print with float digits.
      history.push_back({{"iteration", r.iterNo},
                         {"convergence", Single(static_cast<float>(r.convergence))},
                         {"criterion", Single(r.crit)},
                         {"reliability", Single(r.reliability)},
                         {"alpha_forward", Single(r.alphaFwd)},
                         {"alpha_backward", Single(r.alphaBwd)}});
    }
    Json mood = Json::array();
    for (int t = 1; t <= layout.nperiods; ++t) {
      mood.push_back({{"period", PeriodText(layout, t)},
                      {"first_day", IsoDate(PeriodFirstDay(layout, t))},
                      {"value", Number(dim.mood[static_cast<std::size_t>(t)])}});
    }
    dimensions.push_back({{"dimension", static_cast<int>(d) + 1},
                          {"converged", dim.converged},
                          {"variance", {{"eigenvalue", Number(dim.variance.eigenvalue)},
                                        {"maximum", Number(dim.variance.maximum)},
                                        {"explained", Number(dim.variance.explained)}}},
                          {"iterations", std::move(history)},
                          {"mood", std::move(mood)},
                          {"bands", bands != nullptr && d < bands->dimensions.size()
                                        ? BandJson(layout, *bands, d)
                                        : Json(nullptr)}});
  }
  j["dimensions"] = std::move(dimensions);
  return j;
}

}  // namespace

// Groups skipped records by their field and reason through a map keyed on the enum values, so the
// result is sorted by field and then reason, with one entry for each pair that occurs. An empty
// span gives an empty vector.
std::vector<SkipCount> CountSkipped(std::span<const SkippedRecord> skipped) {
  std::map<std::pair<int, int>, std::int64_t> counts;
  for (const SkippedRecord& s : skipped) {
    ++counts[{static_cast<int>(s.field), static_cast<int>(s.reason)}];
  }
  std::vector<SkipCount> out;
  for (const auto& [key, n] : counts) {
    out.push_back({static_cast<Field>(key.first), static_cast<SkipReason>(key.second), n});
  }
  return out;
}

// root is the document as built. inWindow is the running sum of the panel units' in-window
// records.
struct ResultsJson::Document {
  Json root;
  std::int64_t inWindow = 0;
};

// in_window starts at 0 and is set later by SetEstimation or AddUnit.
ResultsJson::ResultsJson(const RunDescription& run) : doc_(std::make_unique<Document>()) {
  Json& j = doc_->root;
  j["program"] = "zlevo64";
  j["version"] = run.version;
  j["command_line"] = run.arguments;
  j["input"] = {{"file", run.inputName},
                {"kind", KindName(run.inputKind)},
                {"sha256", run.inputSha256}};
  Json skipped = Json::array();
  std::int64_t skippedTotal = 0;
  for (const SkipCount& s : run.skipped) {
    skipped.push_back(
        {{"field", FieldName(s.field)}, {"reason", ReasonName(s.reason)}, {"records", s.records}});
    // The total skipped is the sum over the listed pairs, so it matches skipped_by_reason.
    skippedTotal += s.records;
  }
  j["records"] = {{"read", run.recordsRead},
                  {"skipped", skippedTotal},
                  {"skipped_by_reason", std::move(skipped)},
                  {"selected", Optional(run.selected)},
                  {"without_unit", Optional(run.withoutUnit)},
                  {"in_window", 0}};
  if (run.columns) {
    j["columns"] = {{"label", ColumnName(run.columns->label)},
                    {"date", ColumnName(run.columns->date)},
                    {"value", ColumnName(run.columns->value)},
                    {"cases", ColumnName(run.columns->cases)},
                    {"unit", ColumnName(run.columns->unit)}};
  } else {
    j["columns"] = nullptr;
  }
  const OptionsRecord& o = run.options;
  j["options"] = {{"interval", std::string(1, o.interval)},
                  {"years_per_period", o.interval == 'o' ? Json(o.multiple) : Json(nullptr)},
                  {"from", o.from},
                  {"to", o.to},
                  {"dimensions", o.dimensions},
                  {"smoothing", o.smoothing},
                  {"selection", Optional(o.selection)},
                  {"root", o.root},
                  {"by", Optional(o.by)},
                  {"shard", Optional(o.shard)},
                  {"shards", Optional(o.shards)},
                  {"threads", Optional(o.threads)},
                  {"plot", o.plot},
                  {"loadings", o.loadings},
                  {"bootstrap", nullptr}};
  if (o.bootstrap) {
    // bootstrap stays null unless the options hold one.
    const BootstrapRecord& b = *o.bootstrap;
    j["options"]["bootstrap"] = {
        {"replicates", b.replicates},
        {"resample", b.scheme == Resample::kSeries ? "series" : "readings"},
        {"level", b.level},
        {"seed", b.seed}};
  }
  if (run.panel) {
    // first_unit is share.begin plus one and last_unit is share.end, so a share from 0 to 10 reads
    // as units 1 to 10. The units array is filled by AddUnit.
    const PanelInfo& p = *run.panel;
    j["panel"] = {{"column", p.column},
                  {"units_in_all", p.unitsInAll},
                  {"first_unit", p.share.begin + 1},
                  {"last_unit", p.share.end},
                  {"units", Json::array()}};
  } else {
    // "estimation" stays null until SetEstimation replaces it.
    j["estimation"] = nullptr;
  }
}

ResultsJson::~ResultsJson() = default;

void ResultsJson::SetEstimation(const PeriodLayout& layout, const PeriodTable& table,
                                const Estimation& estimation, const Bands* bands) {
  // Replaces any earlier estimation. in_window becomes the table's record count.
  doc_->root["estimation"] = EstimationJson(layout, table, estimation, bands);
  doc_->root["records"]["in_window"] = table.records;
}

void ResultsJson::AddUnit(const UnitEstimate& unit, const Bands* bands) {
  // A unit that was not estimated gets its skip message as the reason and a null estimation. The
  // same bands pointer serves every unit's estimation.
  Json u = {{"number", unit.number},
            {"unit", unit.name},
            {"estimated", unit.estimated()},
            {"reason", unit.estimated() ? Json(nullptr) : Json(unit.skipped.message)}};
  u["estimation"] =
      unit.estimated() ? EstimationJson(unit.layout, unit.table, unit.estimation, bands)
                       : Json(nullptr);
  doc_->root["panel"]["units"].push_back(std::move(u));
  // Summed over the units whose window was laid out.
  doc_->inWindow += unit.table.records;
  // Written again after each unit, so the root always holds the running total.
  doc_->root["records"]["in_window"] = doc_->inWindow;
}

void ResultsJson::Write(std::ostream& json) const {
  // Indented by two blanks, with non-ASCII left unescaped. Invalid UTF-8 is replaced rather than
  // thrown on, so a label with broken bytes cannot stop the write.
  json << doc_->root.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
  json.flush();
}

}  // namespace zlevo
