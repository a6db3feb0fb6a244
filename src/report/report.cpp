#include "report/report.h"

#include <algorithm>
#include <iomanip>
#include <string>

namespace {

const std::string kHyphens73(73, '-');

// Header items from the file name to the smoothing line, which stays open.
void HeaderItems(const RunState& s, std::ostream& o) {
  o << std::fixed << "Estimation Report for File: " << std::left << s.inFileName << "\n\n";
  o << "\n" << "Case Selection Criterion: " << (s.qcall ? s.condIn : std::string("none")) << "\n";
  o << s.N << " records after date scan" << "\n";
  if (s.Months >= 12) {
    o << "\nPeriod " << s.minY << " to " << s.maxY << " Time Points: " << s.nperiods << "\n";
  } else {
    o << "\nPeriod: " << s.minY << "." << s.minper << " to " << s.maxY << "." << s.maxper << " "
      << s.nperiods << " Time Points" << "\n";
  }
  o << "\nNumber of Series: " << s.nVar << "\n";
  o << "\nExponential Smoothing: " << (s.smoothing ? "On" : "Off");
}

void HistoryLine(const IterRecord& r, std::ostream& o) {
  o << std::setw(5) << r.iterNo << "   " << std::setprecision(5) << std::setw(11) << r.convergence
    << std::setprecision(3) << std::setw(11) << static_cast<double>(r.crit) << std::setw(11)
    << static_cast<double>(r.reliability) << std::setw(11) << static_cast<double>(r.alphaFwd)
    << std::setw(11) << static_cast<double>(r.alphaBwd) << "\n";
}

template <typename T>
void Grow(std::vector<T>& table, int nVar) {
  if (static_cast<int>(table.size()) <= nVar) table.resize(static_cast<std::size_t>(nVar) + 1);
}

void SeriesLine(const RunState& s, int v, std::ostream& o) {
  const std::string& label = s.vl[static_cast<std::size_t>(v)];
  const int length = static_cast<int>(label.size());
  o << std::setw(3) << v << " " << std::setw(length + 1) << label;
  if (length <= 15) o << std::setw(15 - length) << "";
  o << std::setw(5) << s.varCases[static_cast<std::size_t>(v)] << std::setprecision(3)
    << std::setw(9) << static_cast<double>(s.R[1][static_cast<std::size_t>(v)]) << std::setw(9)
    << static_cast<double>(s.R[2][static_cast<std::size_t>(v)]) << std::setw(9)
    << s.av[static_cast<std::size_t>(v)] << std::setw(12) << s.varStd[static_cast<std::size_t>(v)]
    << "\n";
}

void LoadingsTable(const RunState& s, const std::vector<int>& order, bool screen, std::ostream& o) {
  o << "\n" << "\n" << "Loadings and descriptive variable information" << "\n" << "\n";
  if (screen) {
    o << std::string(27, ' ') << "Dim 1   Dim 2" << "\n";
    o << "No. Variable    Cases       Loading Loading       Mean Std Deviation" << "\n";
    o << std::string(66, '-') << "\n";
  } else {
    o << std::string(24, ' ') << "Dim 1   Dim 2" << "\n";
    o << "No.  Variable    Cases    Loading Loading        Mean Std Deviation" << "\n";
    o << std::string(60, '-') << "\n";
  }
  for (int v : order) SeriesLine(s, v, o);
}

void ScaleMetric(const RunState& s, std::ostream& o) {
  o << "\n\nScale Metric Information:" << "\n" << std::string(25, '-') << "\n";
  o << "Mean:          " << std::setprecision(2) << std::setw(6) << s.wtmean << "\n";
  o << "Std Deviation: " << std::setprecision(2) << std::setw(6) << s.wtstd << "\n" << "\n";
}

void VarianceAccounting(const RunState& s, int p, bool screen, std::ostream& o) {
  o << (screen ? "\n" : "\n\n") << "Variance Accounting for Dimension " << p << "\n"
    << std::string(20, '-') << "\n";
  o << std::setprecision(2);
  o << "Eigenvalue Estimate       " << std::setw(6) << s.evalue << "\n";
  o << "of maximum possible       " << std::setw(6) << s.tot1 << "\n";
  o << "Variance Explained:      " << std::setw(screen ? 7 : 6) << 100 * s.expprop << "%" << "\n";
}

}  // namespace

void WriteHeaderTo(RunState& s, std::ostream& log, std::ostream& screen) {
  screen << "\n";
  HeaderItems(s, log);
  screen << "\n\n\n" << "ZLEVO64 Output Begins " << kHyphens73 << "\n";
  HeaderItems(s, screen);
}

void WriteHeader(RunState& s, std::ostream& screen) {
  WriteHeaderTo(s, s.outLog, screen);
  s.outLog.flush();
}

void WriteIterationLine(const RunState& s, int i, std::ostream& o) {
  if (i == 1) o << "\n\nIter   Converge Crit Reliability AlphaF  AlphaB" << "\n";
  const IterRecord& r = s.outRec[static_cast<std::size_t>(i)];
  o << std::fixed << std::left << std::setw(5) << r.iterNo << std::setprecision(5)
    << std::setw(11) << r.convergence << std::setprecision(3) << std::setw(6)
    << static_cast<double>(r.crit) << std::setw(11) << static_cast<double>(r.reliability)
    << std::setw(7) << static_cast<double>(r.alphaFwd) << std::setw(7)
    << static_cast<double>(r.alphaBwd) << "\n";
}

std::vector<int> LoadingsOrder(const RunState& s) {
  // Ranking by selection: each rank takes the unranked series with the
  // largest key above the bound -99999, the first one among equal keys.
  // Done as a stable sort so it does not grow with the square of the series.
  // Keys that no comparison can pick (NaN, or not above the bound) go last,
  // in series order.
  std::vector<int> ranked;
  std::vector<int> rest;
  std::vector<float> key(static_cast<std::size_t>(s.nVar) + 1, 0.0f);
  const auto at = [](const auto& table, int v) {
    return static_cast<std::size_t>(v) < table.size() ? table[static_cast<std::size_t>(v)] : 0;
  };
  for (int v = 1; v <= s.nVar; ++v) {
    const float k = static_cast<float>(at(s.varCases, v)) * at(s.R[1], v);
    key[static_cast<std::size_t>(v)] = k;
    (k > -99999.0f ? ranked : rest).push_back(v);
  }
  std::stable_sort(ranked.begin(), ranked.end(), [&key](int a, int b) {
    return key[static_cast<std::size_t>(a)] > key[static_cast<std::size_t>(b)];
  });
  ranked.insert(ranked.end(), rest.begin(), rest.end());
  return ranked;
}

void WriteDimension(RunState& s, int p, CMat1& L, std::ostream& log, std::ostream& screen,
                    std::ostream& csv) {
  log << std::fixed << std::left;
  screen << std::fixed << std::left;
  log << " " << "\n";
  log << "\nIteration History: Dimension  " << p << "\n";
  log << "\n" << std::string(40, ' ') << "Forward" << std::string(6, ' ') << "Backward" << "\n";
  log << "Iter Converge    Crit    Reliability    Smoothing    Smoothing" << "\n";
  log << kHyphens73 << "\n";
  for (int i = 1; i <= s.nIter; ++i) HistoryLine(s.outRec[static_cast<std::size_t>(i)], log);

  if (!s.converged) {
    const std::string warning = "Warning: dimension " + std::to_string(p) +
                                " did not converge in " + std::to_string(s.nIter) +
                                " iterations; its Mood is unscaled and its loadings are 0.";
    log << warning << "\n";
    screen << warning << "\n";
  }

  const bool last = p >= s.npass;
  if (last) {
    Grow(s.vl, s.nVar);
    Grow(s.varCases, s.nVar);
    Grow(s.av, s.nVar);
    Grow(s.varStd, s.nVar);
    Grow(s.R[1], s.nVar);
    Grow(s.R[2], s.nVar);
    if (s.npass == 1) {
      for (int v = 1; v <= s.nVar; ++v) s.R[2][static_cast<std::size_t>(v)] = 0.0f;
    }
    const std::vector<int> order = LoadingsOrder(s);
    LoadingsTable(s, order, false, log);
    LoadingsTable(s, order, true, screen);
  }

  if (p == 1) {
    s.expprop = s.evalue / s.totalvar;
    s.tot1 = s.totalvar;
  } else {
    s.erel = s.evalue / s.totalvar;
    s.totalvar = (1 - s.expprop) * s.tot1;
    s.evalue = s.erel * s.totalvar;
    s.expprop = s.evalue / s.tot1;
  }

  if (last) {
    ScaleMetric(s, log);
    ScaleMetric(s, screen);
  }
  VarianceAccounting(s, p, false, log);
  VarianceAccounting(s, p, true, screen);

  if (last) {
    WriteSeries(s, L, csv);
    screen << "\n\nOutput data file is: " << s.outFileCsv << "\n";
    screen << "Output log  file is: " << s.outFileLog << "\n\nZlevo64 completed "
           << std::string(68, '-') << "\n";
  }
  log.flush();
  screen.flush();
}

void WriteFiles(RunState& s, int p, CMat1& L, std::ostream& screen) {
  WriteDimension(s, p, L, s.outLog, screen, s.outCsv);
  if (p >= s.npass) s.outCsv.close();
}
