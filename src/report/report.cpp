/*
 * Formats the estimation report for the log and the screen. WriteHeader comes first.
 * WriteIterationLine writes one screen line per iteration and adds the column heading at iteration
 * 1. WriteDimension ends each dimension: the log gets the iteration history, and only the last
 * dimension adds the loadings table and scale metric before its variance accounting. Each public
 * writer holds a StreamFormat while it runs, so the fixed, left-justified format it sets is given
 * back to the caller's stream afterwards. LoadingsOrder sets the row order of the loadings table
 * and is shared with the JSON results.
 */
#include "zlevo/report.h"

#include <algorithm>
#include <iomanip>
#include <sstream>
#include <string>

#include "report/stream_format.h"
#include "text/ascii.h"

namespace zlevo {

namespace {

const std::string kHyphens73(73, '-');

// Runs inside the caller's fixed StreamFormat, so setprecision counts decimals: 5 for the
// convergence and 3 for the rest. With left justification each value is padded on its right to 11.
void HistoryLine(const IterRecord& r, std::ostream& o) {
  o << std::setw(5) << r.iterNo << "   " << std::setprecision(5) << std::setw(11) << r.convergence
    << std::setprecision(3) << std::setw(11) << static_cast<double>(r.crit) << std::setw(11)
    << static_cast<double>(r.reliability) << std::setw(11) << static_cast<double>(r.alphaFwd)
    << std::setw(11) << static_cast<double>(r.alphaBwd) << "\n";
}

// The fields of a line, each padded on the right to its width. A text as
// wide as its field or wider would run into the next field ("100000.866"),
// so a blank goes between them.
class Fields {
 public:
  explicit Fields(std::ostream& o) : o_(o) {}
  // Example with width 9: "0.512" gets four trailing blanks and no blank before the next field.
  // "100000.866" has 10 characters and gets no padding, so blank_ makes the next Put start with
  // one blank.
  void Put(const std::string& text, std::size_t width) {
    if (blank_) o_ << ' ';
    o_ << text;
    if (text.size() < width) o_ << std::string(width - text.size(), ' ');
    blank_ = text.size() >= width;
  }

 private:
  std::ostream& o_;
  bool blank_ = false;
};

// A fresh stream is used, so the text's length is known before padding and the report stream's
// flags and precision play no part. For example, -0.5 gives "-0.500".
std::string Fixed3(double x) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(3) << x;
  return text.str();
}

void SeriesLine(const Estimation& e, int v, ReportTo to, std::ostream& o) {
  // v is a 1-based series number, so its row is series[v - 1].
  const SeriesResult& s = e.series[static_cast<std::size_t>(v) - 1];
  // The screen shows a label's control characters escaped, so a label can
  // drive no terminal; the log keeps its bytes.
  const std::string label = to == ReportTo::kScreen ? EscapeControls(s.label) : s.label;
  const std::size_t length = label.size();
  o << std::setw(3) << v << " " << label << " ";
  // Labels of up to 15 characters get a column of 16.
  if (length <= 15) o << std::string(15 - length, ' ');
  Fields fields(o);
  // Field widths: 5 for cases, 9 for each loading and for the mean, and 12 for the standard
  // deviation.
  fields.Put(std::to_string(s.cases), 5);
  fields.Put(Fixed3(static_cast<double>(s.loading[0])), 9);
  fields.Put(Fixed3(static_cast<double>(s.loading[1])), 9);
  fields.Put(Fixed3(s.mean), 9);
  fields.Put(Fixed3(s.stdev), 12);
  o << "\n";
}

// The screen and the log use different headings and rule lengths (66 and 60) over the same rows.
// The rows follow LoadingsOrder, not series order.
void LoadingsTable(const Estimation& e, ReportTo to, std::ostream& o) {
  o << "\n" << "\n" << "Loadings and descriptive variable information" << "\n" << "\n";
  if (to == ReportTo::kScreen) {
    o << std::string(27, ' ') << "Dim 1   Dim 2" << "\n";
    o << "No. Variable    Cases       Loading Loading       Mean Std Deviation" << "\n";
    o << std::string(66, '-') << "\n";
  } else {
    o << std::string(24, ' ') << "Dim 1   Dim 2" << "\n";
    o << "No.  Variable    Cases    Loading Loading        Mean Std Deviation" << "\n";
    o << std::string(60, '-') << "\n";
  }
  for (int v : LoadingsOrder(e)) SeriesLine(e, v, to, o);
}

void ScaleMetric(const Estimation& e, std::ostream& o) {
  o << "\n\nScale Metric Information:" << "\n" << std::string(25, '-') << "\n";
  // Runs inside WriteDimension's fixed StreamFormat, so precision 2 means two decimals in a field
  // of 6.
  o << "Mean:          " << std::setprecision(2) << std::setw(6) << e.wtmean << "\n";
  o << "Std Deviation: " << std::setprecision(2) << std::setw(6) << e.wtstd << "\n" << "\n";
}

void Variance(const VarianceAccounting& a, int p, ReportTo to, std::ostream& o) {
  const bool screen = to == ReportTo::kScreen;
  o << (screen ? "\n" : "\n\n") << "Variance Accounting for Dimension " << p << "\n"
    << std::string(20, '-') << "\n";
  o << std::setprecision(2);
  o << "Eigenvalue Estimate       " << std::setw(6) << a.eigenvalue << "\n";
  o << "of maximum possible       " << std::setw(6) << a.maximum << "\n";
  // explained is a fraction printed as a percentage, so 0.4321 gives "43.21%". The screen uses a
  // field of 7 here and one blank line fewer before the heading.
  o << "Variance Explained:      " << std::setw(screen ? 7 : 6) << 100 * a.explained << "%"
    << "\n";
}

}  // namespace

// The screen adds only its banner. A layout of 12 or more Months prints whole years; shorter
// periods print year.period, as in "1990.2 to 1995.4". The smoothing line ends without a line end.
void WriteHeader(std::ostream& o, ReportTo to, const RunInfo& run, const PeriodLayout& layout,
                 const PeriodTable& table, bool smoothing) {
  const StreamFormat format(o, std::ios::fixed, std::ios::left);
  if (to == ReportTo::kScreen) o << "\n\n\n\n" << "ZLEVO64 Output Begins " << kHyphens73 << "\n";
  o << "Estimation Report for File: " << run.inputName << "\n\n";
  o << "\n" << "Case Selection Criterion: " << (run.selection ? *run.selection : "none") << "\n";
  o << table.records << " records after date scan" << "\n";
  if (layout.Months >= 12) {
    o << "\nPeriod " << layout.minY << " to " << layout.maxY << " Time Points: " << layout.nperiods
      << "\n";
  } else {
    o << "\nPeriod: " << layout.minY << "." << layout.minper << " to " << layout.maxY << "."
      << layout.maxper << " " << layout.nperiods << " Time Points" << "\n";
  }
  o << "\nNumber of Series: " << table.nSeries() << "\n";
  o << "\nExponential Smoothing: " << (smoothing ? "On" : "Off");
}

void WriteIterationLine(std::ostream& o, const IterRecord& r) {
  const StreamFormat format(o, std::ios::fixed, std::ios::left);
  // The heading appears only when iteration 1 is written, so a dimension whose records do not
  // start at 1 gets none. Crit and the alphas use narrower fields (6 and 7) than the log's 11.
  if (r.iterNo == 1) o << "\n\nIter   Converge Crit Reliability AlphaF  AlphaB" << "\n";
  o << std::setw(5) << r.iterNo << std::setprecision(5) << std::setw(11) << r.convergence
    << std::setprecision(3) << std::setw(6) << static_cast<double>(r.crit) << std::setw(11)
    << static_cast<double>(r.reliability) << std::setw(7) << static_cast<double>(r.alphaFwd)
    << std::setw(7) << static_cast<double>(r.alphaBwd) << "\n";
}

std::vector<int> LoadingsOrder(const Estimation& e) {
  // Ranking by selection: each rank takes the unranked series with the
  // largest key above the bound -99999, the first one among equal keys.
  // Done as a stable sort so it does not grow with the square of the series.
  // Keys that no comparison can pick (NaN, or not above the bound) go last,
  // in series order.
  const int n = static_cast<int>(e.series.size());
  std::vector<int> ranked;
  std::vector<int> rest;
  // Indexed by series number; slot 0 is unused.
  std::vector<float> key(static_cast<std::size_t>(n) + 1, 0.0f);
  for (int v = 1; v <= n; ++v) {
    const SeriesResult& s = e.series[static_cast<std::size_t>(v) - 1];
    const float k = static_cast<float>(s.cases) * s.loading[0];
    key[static_cast<std::size_t>(v)] = k;
    (k > -99999.0f ? ranked : rest).push_back(v);
  }
  // Example: keys 3, 5, 5 and NaN for series 1 to 4 give 2, 3, 1, 4. The stable sort keeps 2
  // before 3, and 4 goes last from rest.
  std::stable_sort(ranked.begin(), ranked.end(), [&key](int a, int b) {
    return key[static_cast<std::size_t>(a)] > key[static_cast<std::size_t>(b)];
  });
  ranked.insert(ranked.end(), rest.begin(), rest.end());
  return ranked;
}

void WriteDimension(std::ostream& o, ReportTo to, const Estimation& e, int p) {
  const StreamFormat format(o, std::ios::fixed, std::ios::left);
  const DimensionResult& d = e.dimensions[static_cast<std::size_t>(p) - 1];
  // Only the log gets the history table; the screen has already shown each iteration through
  // WriteIterationLine.
  if (to == ReportTo::kLog) {
    o << " " << "\n";
    o << "\nIteration History: Dimension  " << p << "\n";
    o << "\n" << std::string(40, ' ') << "Forward" << std::string(6, ' ') << "Backward" << "\n";
    o << "Iter Converge    Crit    Reliability    Smoothing    Smoothing" << "\n";
    o << kHyphens73 << "\n";
    for (const IterRecord& r : d.history) HistoryLine(r, o);
  }
  // Both targets get the warning, with the number of iterations recorded.
  if (!d.converged) {
    o << "Warning: dimension " << p << " did not converge in " << d.history.size()
      << " iterations; its Mood is unscaled and its loadings are 0." << "\n";
  }
  const bool last = p == static_cast<int>(e.dimensions.size());
  // The loadings and scale come once, after the last dimension's warning and before its variance
  // accounting. With two dimensions, dimension 1's part has only its variance.
  if (last) {
    LoadingsTable(e, to, o);
    ScaleMetric(e, o);
  }
  Variance(d.variance, p, to, o);
  // Flushes so each dimension's report reaches the stream's destination when that dimension ends.
  o.flush();
}

}  // namespace zlevo
