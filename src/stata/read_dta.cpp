#include "stata/read_dta.h"

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "stata/column_roles.h"
#include "stata/date_units.h"
#include "stata/dta_bytes.h"
#include "stata/dta_column_text.h"
#include "stata/dta_header.h"
#include "stata/dta_values.h"

namespace {

// Why a record is left out of the table; each skipped record counts once.
enum Skip {
  kKept,
  kMissingValue,
  kValueOutOfRange,
  kMissingDate,
  kDateOutOfRange,
  kBadDateText,
  kMissingLabel,
  kSkipKinds
};

const char* const kSkipWhy[kSkipKinds] = {
    "", "with a missing value", "with a value beyond single precision", "with a missing date",
    "with a date out of range", "with a date text that is not month/day/year",
    "with a missing series label"};

bool InColumns(int column, std::int64_t K) { return column >= 1 && column <= K; }

// Dates lie in the years 1000 to 9999, as the dialog asks for them; a date
// beyond would lay out more periods than any run can hold.
bool DateInRange(float serial) {
  static const auto first = static_cast<float>(MDY2serial(kFirstReadableYear, 1, 1));
  static const auto last = static_cast<float>(MDY2serial(kLastReadableYear, 12, 31));
  return serial >= first && serial <= last;
}

std::int64_t CaseCount(const DtaValue& v, DtaColumn::Kind kind) {
  if (v.missing) return 1000;  // unknown, as a count of 0 is
  if (kind == DtaColumn::Kind::kFloat || kind == DtaColumn::Kind::kDouble) {
    if (v.real == 0.0f) return 1000;
    if (v.real >= 0x1p63f) return INT64_MAX;
    if (v.real <= -0x1p63f) return INT64_MIN;
    return static_cast<std::int64_t>(v.real);  // toward zero
  }
  return v.integer == 0 ? 1000 : v.integer;
}

class RecordFiller {
 public:
  RecordFiller(RunState& state, const DtaBytes& file, const DtaLayout& layout,
               const ColumnRoles& roles, const DtaColumnText& labelText,
               const DtaColumnText& dateText, std::ostream& out)
      : state_(state),
        file_(file),
        layout_(layout),
        roles_(roles),
        labelText_(labelText),
        dateText_(dateText),
        out_(out) {
    if (InColumns(roles_.date, layout_.K)) dateUnit_ = DateUnitOfFormat(layout_.formats[roles_.date]);
  }

  void Run() {
    const std::int64_t N = layout_.N;
    state_.inRecord.assign(1, inData{});
    state_.inRecord.reserve(N + 1);
    // Dates stay indexed by case, as the case selection looks them up; a
    // skipped case keeps 0.
    state_.sngDate.assign(N + 1, 0.0f);
    for (std::int64_t r = 1; r <= N; ++r) Fill(r);
    FinalPass();
    ReportSkipped();
  }

 private:
  const DtaColumn* Column(int c) const {
    return InColumns(c, layout_.K) ? &layout_.columns[c] : nullptr;
  }

  void Fill(std::int64_t r) {
    inData rec;
    rec.caseNo = r;
    float date = 0.0f;
    bool textDate = false;
    Skip skip = kKept;

    bool labelMissing = false;
    if (Column(roles_.label)) {
      std::optional<std::string> label = labelText_.Text(r);
      labelMissing = !label;
      if (label) rec.varname = std::move(*label);
    }

    if (const DtaColumn* col = Column(roles_.value); col && col->numeric()) {
      DtaValue v = DecodeDtaValue(file_, layout_, r, roles_.value);
      // A value beyond the float it is kept in (a double too large, or an
      // infinite float) would only make its series vanish later.
      if (v.missing) {
        skip = kMissingValue;
      } else if (std::isinf(v.real)) {
        skip = kValueOutOfRange;
      }
      rec.value = v.real;
    }

    if (skip == kKept && labelMissing) skip = kMissingLabel;

    // Without a column of case counts every record weighs the same, as an
    // unknown count does.
    rec.ncases = 1000;
    if (const DtaColumn* col = Column(roles_.count); col && col->numeric())
      rec.ncases = CaseCount(DecodeDtaValue(file_, layout_, r, roles_.count), col->kind);

    if (const DtaColumn* col = Column(roles_.date); col && skip == kKept) {
      DtaValue v = DecodeDtaValue(file_, layout_, r, roles_.date);
      switch (col->kind) {
        case DtaColumn::Kind::kInt:
        case DtaColumn::Kind::kLong:
        case DtaColumn::Kind::kFloat:
        case DtaColumn::Kind::kDouble:
          if (v.missing) {
            skip = kMissingDate;
          } else if (dateUnit_ != DateUnit::kDay) {
            // Months, weeks, milliseconds, ...: the day their period starts on.
            std::optional<std::int64_t> serial = SerialOfDateCount(v.number, dateUnit_);
            if (serial) {
              date = static_cast<float>(*serial);
            } else {
              skip = kDateOutOfRange;
            }
          } else if (col->kind == DtaColumn::Kind::kInt || col->kind == DtaColumn::Kind::kLong) {
            date = static_cast<float>(v.integer + kStataEpoch);
          } else {
            date = static_cast<float>(kStataEpoch) + v.real;
          }
          break;
        case DtaColumn::Kind::kText:
        case DtaColumn::Kind::kStrL:
          if (string2MDY(*dateText_.Text(r), state_.year, state_.month, state_.day,
                         state_.clockYear) < 3) {
            skip = kBadDateText;
          } else {
            date = static_cast<float>(MDY2serial(state_.year, state_.month, state_.day));
            textDate = true;
          }
          break;
        default:  // a byte column carries no dates
          break;
      }
      if (skip == kKept && !DateInRange(date)) skip = kDateOutOfRange;
    }

    if (skip != kKept) {
      ++skipped_[skip];
      return;
    }
    if (textDate && !state_.script.quiet) {
      out_ << date << " " << state_.month << "/" << state_.day << "/" << state_.year << "\n";
    }
    state_.inRecord.push_back(std::move(rec));
    state_.sngDate[r] = date;
  }

  void FinalPass() {
    const auto kept = static_cast<std::int64_t>(state_.inRecord.size()) - 1;
    state_.maxDate = -10000;
    state_.minDate = 50000;
    state_.lPointer.assign(kept + 1, 0);
    for (std::int64_t r = 1; r <= kept; ++r) {
      state_.lPointer[r] = r;
      inData& rec = state_.inRecord[r];
      state_.curDate = static_cast<std::int64_t>(state_.sngDate[rec.caseNo]);
      Serial2MDY(state_.curDate, rec.year, rec.month, rec.day);
      if (state_.curDate < state_.minDate) state_.minDate = state_.curDate;
      if (state_.curDate > state_.maxDate) state_.maxDate = state_.curDate;
    }
    state_.N = kept;
  }

  void ReportSkipped() {
    std::int64_t total = 0;
    for (int k = 1; k < kSkipKinds; ++k) total += skipped_[k];
    if (total == 0) return;
    out_ << "Skipped " << total << " of " << layout_.N << " records:";
    const char* sep = " ";
    for (int k = 1; k < kSkipKinds; ++k) {
      if (skipped_[k] == 0) continue;
      out_ << sep << skipped_[k] << " " << kSkipWhy[k];
      sep = ", ";
    }
    out_ << ".\n";
  }

  RunState& state_;
  const DtaBytes& file_;
  const DtaLayout& layout_;
  const ColumnRoles& roles_;
  const DtaColumnText& labelText_;
  const DtaColumnText& dateText_;
  std::ostream& out_;
  DateUnit dateUnit_ = DateUnit::kDay;
  std::int64_t skipped_[kSkipKinds] = {};
};

}  // namespace

int ReadDta(RunState& state, std::istream& in, std::ostream& out) {
  DtaBytes file;
  if (!file.Load(state.inFileName)) {
    out << "Unable to open file";
    return 99;
  }
  return ReadDtaBytes(state, file, in, out);
}

int ReadDtaBytes(RunState& state, const DtaBytes& file, std::istream& in, std::ostream& out) {
  DtaLayout layout;
  if (WalkDtaHeader(file, state.inFileName, &out, out, layout) != 0) return 99;
  state.nVar = static_cast<int>(layout.K);
  state.nCol = static_cast<int>(layout.K);
  state.colLabel = layout.labels;

  ColumnRoles roles;
  switch (AssignColumnRoles(layout.labels, in, out, roles)) {
    case RolesOutcome::kAssigned:
      break;
    case RolesOutcome::kInputEnded:
      // The run ends here; the caller says nothing more about it.
      out << "\nInput ended while waiting for an answer.\n";
      return 1;
    case RolesOutcome::kCancelled:
      out << "\nReading " << state.inFileName << " cancelled.\n";
      return 99;
  }
  // The label column, and a date column of texts, give their texts through
  // what they need from elsewhere in the file: long texts, value labels.
  DtaColumnText labelText;
  DtaColumnText dateText;
  std::string why;
  if (InColumns(roles.label, layout.K)) why = labelText.Prepare(file, layout, roles.label);
  if (why.empty() && InColumns(roles.date, layout.K) && !layout.columns[roles.date].numeric())
    why = dateText.Prepare(file, layout, roles.date);
  if (!why.empty()) {
    out << "Unable to read " << state.inFileName << ": " << why << "\n";
    return 99;
  }
  RecordFiller(state, file, layout, roles, labelText, dateText, out).Run();
  return 0;
}
