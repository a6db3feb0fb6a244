#include "stata/read_dta.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calendar/calendar.h"
#include "input/make_reading.h"
#include "input/whole_file.h"
#include "stata/date_units.h"
#include "stata/dta_column_text.h"
#include "stata/dta_values.h"

namespace {

using zlevo::Field;
using zlevo::SkipReason;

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

// Why a record is left out; each skipped record counts once, for the first
// fault found.
struct Fault {
  Field field;
  SkipReason reason;
};

class RecordFiller {
 public:
  RecordFiller(const DtaBytes& file, const DtaLayout& layout, const zlevo::ColumnRoles& roles,
               const DtaColumnText& labelText, const DtaColumnText& dateText, int clockYear,
               zlevo::ReadListener* listener, zlevo::FileReadings& read)
      : file_(file),
        layout_(layout),
        roles_(roles),
        labelText_(labelText),
        dateText_(dateText),
        clockYear_(clockYear),
        listener_(listener),
        read_(read) {
    if (InColumns(roles_.date, layout_.K)) dateUnit_ = DateUnitOfFormat(layout_.formats[roles_.date]);
  }

  // Returns the range of the kept records' days.
  DayRange Run() {
    const std::int64_t N = layout_.N;
    read_.readings.reserve(static_cast<std::size_t>(N));
    // Dates stay indexed by case, as the case selection looks them up; a
    // skipped case keeps 0.
    read_.caseDays.assign(static_cast<std::size_t>(N) + 1, 0.0f);
    for (std::int64_t r = 1; r <= N; ++r) Fill(r);
    return days_;
  }

 private:
  const DtaColumn* Column(int c) const {
    return InColumns(c, layout_.K) ? &layout_.columns[c] : nullptr;
  }

  void Fill(std::int64_t r) {
    zlevo::Reading rec;
    rec.caseNo = r;
    float date = 0.0f;
    bool textDate = false;
    int year = 0, month = 0, day = 0;  // as a date text gives them
    std::optional<Fault> skip;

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
        skip = Fault{Field::kValue, SkipReason::kMissing};
      } else if (std::isinf(v.real)) {
        skip = Fault{Field::kValue, SkipReason::kBeyondSinglePrecision};
      }
      rec.value = v.real;
    }

    if (!skip && labelMissing) skip = Fault{Field::kLabel, SkipReason::kMissing};

    // Without a column of case counts every record weighs the same, as an
    // unknown count does.
    rec.ncases = 1000;
    if (const DtaColumn* col = Column(roles_.count); col && col->numeric())
      rec.ncases = CaseCount(DecodeDtaValue(file_, layout_, r, roles_.count), col->kind);

    if (const DtaColumn* col = Column(roles_.date); col && !skip) {
      DtaValue v = DecodeDtaValue(file_, layout_, r, roles_.date);
      switch (col->kind) {
        case DtaColumn::Kind::kInt:
        case DtaColumn::Kind::kLong:
        case DtaColumn::Kind::kFloat:
        case DtaColumn::Kind::kDouble:
          if (v.missing) {
            skip = Fault{Field::kDate, SkipReason::kMissing};
          } else if (dateUnit_ != DateUnit::kDay) {
            // Months, weeks, milliseconds, ...: the day their period starts on.
            std::optional<std::int64_t> serial = SerialOfDateCount(v.number, dateUnit_);
            if (serial) {
              date = static_cast<float>(*serial);
            } else {
              skip = Fault{Field::kDate, SkipReason::kYearOutOfRange};
            }
          } else if (col->kind == DtaColumn::Kind::kInt || col->kind == DtaColumn::Kind::kLong) {
            date = static_cast<float>(v.integer + kStataEpoch);
          } else {
            date = static_cast<float>(kStataEpoch) + v.real;
          }
          break;
        case DtaColumn::Kind::kText:
        case DtaColumn::Kind::kStrL:
          if (!ReadDateText(*dateText_.Text(r), clockYear_, year, month, day)) {
            skip = Fault{Field::kDate, SkipReason::kNotADate};
          } else {
            date = static_cast<float>(MDY2serial(year, month, day));
            textDate = true;
          }
          break;
        default:  // a byte column carries no dates
          break;
      }
      if (!skip && !DateInRange(date)) skip = Fault{Field::kDate, SkipReason::kYearOutOfRange};
    }

    if (skip) {
      Skip(read_, listener_, zlevo::SkippedRecord{r, skip->field, "", skip->reason});
      return;
    }
    // The calendar fields of the day the date falls on (a fraction of a day
    // counts toward the day it lies in).
    const auto serial = static_cast<std::int64_t>(date);
    Serial2MDY(serial, rec.year, rec.month, rec.day);
    days_.Add(serial);
    read_.caseDays[static_cast<std::size_t>(r)] = date;
    read_.readings.push_back(std::move(rec));
    if (listener_) {
      zlevo::RecordRead record;
      record.recordNo = r;
      record.reading = &read_.readings.back();
      record.textDate = textDate;
      record.serial = date;
      record.month = month;
      record.day = day;
      record.year = year;
      listener_->RecordKept(record);
    }
  }

  const DtaBytes& file_;
  const DtaLayout& layout_;
  const zlevo::ColumnRoles& roles_;
  const DtaColumnText& labelText_;
  const DtaColumnText& dateText_;
  const int clockYear_;
  zlevo::ReadListener* listener_;
  zlevo::FileReadings& read_;
  DateUnit dateUnit_ = DateUnit::kDay;
  DayRange days_;
};

}  // namespace

namespace zlevo {

StataFile::StataFile(std::shared_ptr<const Contents> contents) : contents_(std::move(contents)) {}
const std::string& StataFile::fileName() const { return contents_->fileName; }
const StataHeader& StataFile::header() const { return contents_->header; }
const std::vector<std::string>& StataFile::columns() const { return contents_->layout.labels; }

Expected<StataFile> OpenStataFile(const std::string& fileName, ReadListener* listener) {
  Expected<std::string> bytes = ReadWholeFile(fileName);
  if (!bytes) return bytes.error();
  return OpenStataBytes(std::move(*bytes), fileName, listener);
}

Expected<StataFile> OpenStataBytes(std::string bytes, const std::string& fileName,
                                   ReadListener* listener) {
  auto contents = std::make_shared<StataFile::Contents>();
  contents->fileName = fileName;
  contents->bytes = DtaBytes(std::move(bytes));
  const Error walked = WalkDtaHeader(contents->bytes, fileName, contents->layout, contents->header);
  if (listener) listener->StataHeaderRead(contents->header);
  if (walked) return walked;
  return StataFile(std::move(contents));
}

Expected<FileReadings> ReadStataRecords(const StataFile& file, const ColumnRoles& roles,
                                        int clockYear, ReadListener* listener) {
  const StataFile::Contents& c = file.contents();
  const DtaLayout& layout = c.layout;
  // The label column, and a date column of texts, give their texts through
  // what they need from elsewhere in the file: long texts, value labels.
  DtaColumnText labelText;
  DtaColumnText dateText;
  Error fault;
  if (InColumns(roles.label, layout.K)) fault = labelText.Prepare(c.bytes, layout, roles.label);
  if (!fault && InColumns(roles.date, layout.K) && !layout.columns[roles.date].numeric())
    fault = dateText.Prepare(c.bytes, layout, roles.date);
  if (fault) return Error(Errc::kReadFailed, "Unable to read " + c.fileName + ": " + fault.message);

  FileReadings read;
  read.columns = layout.labels;
  read.roles = roles;
  read.header = c.header;
  read.recordsInFile = layout.N;
  const DayRange days =
      RecordFiller(c.bytes, layout, roles, labelText, dateText, clockYear, listener, read).Run();
  return Finish(std::move(read), days, c.fileName);
}

}  // namespace zlevo
