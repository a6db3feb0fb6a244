/*
 * Turns a reader's report of a skipped record into one phrase for an R warning. The phrase is the
 * field's name, then the offending text in quotes unless the cell was missing, then the reason. A
 * record cut short by the end of the file gets the reason alone, with no field.
 */
#include "skip_text.h"

namespace {

const char* FieldName(zlevo::Field field) {
  switch (field) {
    case zlevo::Field::kLabel: return "series label";
    case zlevo::Field::kDate: return "date";
    case zlevo::Field::kValue: return "value";
    case zlevo::Field::kCount: return "case count";
    // kRecord, like any value the switch does not name, falls through to the generic "record".
    case zlevo::Field::kRecord: break;
  }
  return "record";
}

const char* Reason(zlevo::SkipReason reason) {
  switch (reason) {
    case zlevo::SkipReason::kCutShort: return "the file ends inside the record";
    case zlevo::SkipReason::kMissing: return "is missing";
    case zlevo::SkipReason::kTooLong: return "is longer than 23 characters";
    case zlevo::SkipReason::kNotADate: return "is no date";
    case zlevo::SkipReason::kYearOutOfRange: return "has a year outside 1000 to 9999";
    case zlevo::SkipReason::kNotANumber: return "is no number";
    case zlevo::SkipReason::kBeyondSinglePrecision: return "is beyond single precision";
    case zlevo::SkipReason::kNotAWholeNumber: return "is no whole number";
  }
  // Reached only for a reason the switch does not name.
  return "cannot be read";
}

}  // namespace

std::string SkipText(const zlevo::SkippedRecord& skipped) {
  // A cut-short record names no field; a missing value gives "value is missing".
  if (skipped.reason == zlevo::SkipReason::kCutShort) return Reason(skipped.reason);
  std::string text = FieldName(skipped.field);
  // A missing cell has no text worth quoting.
  if (skipped.reason != zlevo::SkipReason::kMissing) text += " '" + skipped.text + "'";
  return text + " " + Reason(skipped.reason);
}
