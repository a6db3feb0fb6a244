read_readings <- function(path) {
  call <- match.call()
  if (!is.character(path) || length(path) != 1L || is.na(path)) {
    argument_error("path", paste("should be the name of one file, not", shown(path)), call)
  }
  if (!file.exists(path) || dir.exists(path)) {
    argument_error("path", sprintf("names \"%s\", which is no file", path), call)
  }
  read <- .read_readings_file(path.expand(path))
  if (!is.null(read$error)) stop(simpleError(read$error, call))

  skipped <- data.frame(record = read$skipped$record, reason = read$skipped$reason,
                        stringsAsFactors = FALSE)
  if (nrow(skipped) > 0L) {
    n <- nrow(skipped)
    first <- utils::head(skipped, 5L)
    warning(simpleWarning(sprintf(
      "%d %s of %s %s skipped (%s%s); attr(, \"skipped\") lists %s", n,
      if (n == 1L) "record" else "records", path,
      if (n == 1L) "is" else "are",
      paste0("record ", first$record, ": ", first$reason, collapse = "; "),
      if (n > 5L) sprintf("; and %d more", n - 5L) else "",
      if (n == 1L) "it" else "them"), call))
  }
  date <- make_date(read$year, read$month, read$day)
  odd <- which(is.na(date))
  if (length(odd) > 0L) {
    warning(simpleWarning(sprintf(
      "%d %s no day of the calendar (such as %d/%d/%d) and %s NA as a Date", length(odd),
      if (length(odd) == 1L) "reading's date is" else "readings' dates are",
      read$month[odd[1L]], read$day[odd[1L]], read$year[odd[1L]],
      if (length(odd) == 1L) "is" else "are"), call))
  }
  readings <- data.frame(varname = read$label, date = date, index = read$value,
                         ncases = read$cases, stringsAsFactors = FALSE)
  attr(readings, "skipped") <- skipped
  readings
}
