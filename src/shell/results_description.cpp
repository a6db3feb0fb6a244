/*
 * Fills a zlevo::RunDescription from RunState for the results document: the run and its input, the
 * column of each role, and the options record. The input is read again for its SHA-256 digest, and
 * if that fails the error is returned instead of a description. Optional parts (selected,
 * selection, shard, bootstrap) are set only when their option is on.
 */
#include "shell/results_description.h"

#include "shell/band_options.h"

#include <cstdio>
#include <string>

namespace {

// A window end as the dialog took it, in the interval's terms.
std::string WindowEnd(char iv, bool dataDate, bool first, int year, int quarter, int month,
                      int day) {
  // A window end taken from the data is written as the word "earliest" or "latest", not as a date.
  if (dataDate) return first ? "earliest" : "latest";
  char text[32];
  switch (iv) {
    // The interval code picks the form: for 2001, quarter 2 gives "2001q2", month 3 gives
    // "2001-03" and 'd' gives "2001-03-05"; any other code gives the year alone.
    case 'q': std::snprintf(text, sizeof text, "%dq%d", year, quarter); break;
    case 'm': std::snprintf(text, sizeof text, "%d-%02d", year, month); break;
    case 'd': std::snprintf(text, sizeof text, "%d-%02d-%02d", year, month, day); break;
    default: std::snprintf(text, sizeof text, "%d", year); break;
  }
  return text;
}

std::string ColumnName(const RunState& s, int column) {
  // Column numbers start at 1 and slot 0 is unused; a number out of range gives an empty name.
  return column >= 1 && static_cast<std::size_t>(column) < s.colLabel.size() ? s.colLabel[column]
                                                                             : std::string();
}

}  // namespace

zlevo::Expected<zlevo::RunDescription> DescribeRun(const RunState& s) {
  zlevo::RunDescription run;
  run.version = ZLEVO_VERSION;
  run.arguments = s.script.arguments;
  run.inputName = s.inFileName;
  run.inputKind = zlevo::FileKindOf(s.inFileName);
  zlevo::Expected<std::string> digest = zlevo::FileSha256(s.inFileName);
  if (!digest) return digest.error();
  run.inputSha256 = *digest;
  run.recordsRead = s.recordsInFile;
  run.skipped = zlevo::CountSkipped(s.skipped);
  // The count of selected records is recorded only when a selection was applied, that is, when
  // qcall is set.
  if (s.qcall) run.selected = s.nRec;
  // For text input, columns stays unset.
  if (run.inputKind != zlevo::FileKind::kText) {
    // The by-column name is filled only when the run splits by units; otherwise it is empty.
    run.columns = zlevo::RoleColumns{ColumnName(s, s.roles.label), ColumnName(s, s.roles.date),
                                     ColumnName(s, s.roles.value), ColumnName(s, s.roles.count),
                                     s.script.by ? ColumnName(s, s.units.column) : std::string()};
  }

  zlevo::OptionsRecord& o = run.options;
  o.interval = s.aggInterval;
  o.multiple = s.multiple;
  o.from = WindowEnd(s.aggInterval, s.firstIsDataDate, true, s.minY, s.minQuarter, s.minMonth,
                     s.minDay);
  o.to = WindowEnd(s.aggInterval, s.lastIsDataDate, false, s.maxY, s.maxQuarter, s.maxMonth,
                   s.maxDay);
  o.dimensions = s.npass;
  o.smoothing = s.smoothing;
  if (s.qcall) o.selection = s.condIn;
  o.root = s.outRoot;
  o.by = s.script.by;
  if (s.script.shard) {
    // shard holds the shard number in first and the number of shards in second.
    o.shard = s.script.shard->first;
    o.shards = s.script.shard->second;
  }
  o.plot = s.script.plot;
  o.loadings = s.script.loadings;
  const zlevo::BootstrapOptions boot = BandOptions(s);
  // Bootstrap settings are recorded only when replicates were asked for.
  if (boot.replicates > 0) {
    o.bootstrap = zlevo::BootstrapRecord{boot.replicates, boot.scheme, boot.level, boot.seed};
  }
  return run;
}
