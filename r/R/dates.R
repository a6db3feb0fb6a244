# Dates as the library takes them: year, month and day.

is_date_class <- function(x) inherits(x, c("Date", "POSIXt"))

# The year, month and day of every date, and for a date that cannot be read
# the reason ("" where it was read). Date and POSIXct dates are the days the
# calendar shows (a POSIXct in its own time zone, as it prints); text dates
# are read by the library exactly as the program reads the dates of a csv
# file: yyyy-mm-dd, or month/day/year with two-digit years.
date_parts <- function(x) {
  if (is_date_class(x)) {
    lt <- as.POSIXlt(x)
    return(list(year = lt$year + 1900L, month = lt$mon + 1L, day = lt$mday,
                reason = rep("", length(x))))
  }
  text <- trimws(as.character(x))
  distinct <- unique(text)
  parts <- .read_date_texts(distinct, tempfile("zlevo-dates-", fileext = ".csv"))
  at <- match(text, distinct)
  lapply(parts, function(column) column[at])
}

# Dates from year, month and day; NA for one that is no day of the
# Gregorian calendar (the program's calendar has a 29 February in every
# year divisible by 4, 1900 and 2100 too).
make_date <- function(year, month, day) {
  as.Date(sprintf("%04d-%02d-%02d", year, month, day), format = "%Y-%m-%d")
}

# A window end (`from` or `to`) as year, month and day; integer(0) for NULL,
# the data's own earliest or latest date. A year is the first day of that
# year for `from` and its last day for `to`.
window_end <- function(x, argument, call) {
  if (is.null(x)) return(integer(0))
  wanted <- paste("should be a year (such as 1990) or a date (a Date, a POSIXct or a text",
                  "such as \"1990-03-15\" or \"3/15/1990\")")
  if (length(x) != 1L) argument_error(argument, paste0(wanted, ", not ", shown(x)), call)
  if (is.numeric(x) && !is_date_class(x)) {
    if (!is_whole(x, 1000, 9999)) {
      argument_error(argument, paste0(wanted, "; a year runs from 1000 to 9999, not ", shown(x)),
                     call)
    }
    return(if (argument == "from") c(as.integer(x), 1L, 1L) else c(as.integer(x), 12L, 31L))
  }
  if (!is_date_class(x) && !is.character(x) && !is.factor(x)) {
    argument_error(argument, paste0(wanted, ", not ", shown(x)), call)
  }
  if (is.na(x)) argument_error(argument, paste0(wanted, ", not NA"), call)
  parts <- date_parts(x)
  if (is.na(parts$year)) {
    argument_error(argument, paste0(wanted, "; ", parts$reason), call)
  }
  c(parts$year, parts$month, parts$day)
}
