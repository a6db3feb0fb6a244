# mood() on data frames: row order, dates of every kind, rows it skips, weights,
# and its argument errors. test-program.R holds its results against the
# program's; here a data frame is compared with another that must give the
# same bits.

test_that("rows come grouped by series (in the order they first appear), then by date", {
  shuffled <- poll[c(seq(2L, nrow(poll), by = 2L), seq(1L, nrow(poll), by = 2L)), ]
  shuffled <- shuffled[rev(seq_len(nrow(shuffled))), ]
  grouped <- shuffled[order(match(shuffled$varname, unique(shuffled$varname)), shuffled$date), ]
  expect_identical(mood(shuffled)$mood, mood(grouped)$mood)
  expect_identical(mood(shuffled)$loadings, mood(grouped)$loadings)
})

test_that("a date gives the same day as Date, POSIXct in its own time zone, or text", {
  window <- list(interval = "daily", from = 2000, to = 2003)
  expected <- do.call(mood, c(list(poll), window))$mood
  # 23:30 in Los Angeles is the next day in UTC: a reading taken a day late
  # would move every daily period.
  forms <- list(
    posixct = as.POSIXct(paste(poll$date, "23:30"), tz = "America/Los_Angeles"),
    posixlt = as.POSIXlt(paste(poll$date, "23:30"), tz = "America/Los_Angeles"),
    iso_text = as.character(poll$date),
    mdy_text = format(poll$date, "%m/%d/%Y"),
    two_digit_years = format(poll$date, "%m/%d/%y"),
    factor = factor(format(poll$date, "%m-%d-%Y")))
  for (form in names(forms)) {
    data <- poll
    data$date <- forms[[form]]
    expect_identical(do.call(mood, c(list(data), window))$mood, expected, label = form)
  }
})

test_that("rows with NA in a role column are skipped with one warning saying how many", {
  data <- poll
  data$index[3] <- NA
  data$date[10] <- NA
  data$varname[20] <- NA
  data$ncases[30] <- NA
  got <- with_warnings(mood(data))
  expect_identical(got$warnings,
                   "4 rows with NA in a role column (varname, date, index, ncases) are skipped")
  expect_identical(got$value$mood, mood(poll[-c(3, 10, 20, 30), ])$mood)

  # Without a case-count column, a missing count is no reason to skip a row.
  unweighted <- with_warnings(mood(data[-c(3, 10, 20), ], cases = NULL))
  expect_identical(unweighted$warnings, character(0))
  expect_identical(nrow(unweighted$value$skipped), 0L)
})

test_that("rows a reader would refuse are skipped, each named with the reason", {
  data <- poll
  data$date <- as.character(data$date)
  data$date[5] <- "13/45/1990"
  data$date[6] <- "6/1/999"
  data$index[7] <- 1e39
  data$varname[9] <- ""
  data$date[11] <- "1990-02-30"
  got <- with_warnings(mood(data))
  expect_length(got$warnings, 1L)
  expect_match(got$warnings, paste0(
    "^5 rows are skipped \\(row 5: date '13/45/1990' is no date; ",
    "row 6: date '6/1/999' has a year outside 1000 to 9999; ",
    "row 7: its value is beyond single precision; row 9: its series label is empty; ",
    "row 11: date '1990-02-30' is no date\\)"))
  expect_identical(got$value$skipped$row, c(5L, 6L, 7L, 9L, 11L))
  expect_identical(got$value$mood, mood(poll[-c(5, 6, 7, 9, 11), ])$mood)

  # A Date can name a year the program cannot read.
  early <- poll
  early$date[2] <- as.Date("0999-06-01")
  expect_warning(m <- mood(early), "row 2: its year lies outside 1000 to 9999")
  expect_identical(m$mood, mood(poll[-2, ])$mood)
})

test_that("without case counts every reading weighs 1000 cases, as a count of 0 does", {
  unweighted <- mood(poll, cases = NULL)$mood
  expect_identical(mood(transform(poll, ncases = 1000))$mood, unweighted)
  expect_identical(mood(transform(poll, ncases = 0))$mood, unweighted)
  expect_false(identical(mood(poll)$mood, unweighted))
  # A count is cut toward zero, as the csv reader cuts 1466.7.
  expect_identical(mood(transform(poll, ncases = ncases + 0.75))$mood, mood(poll)$mood)
})

test_that("a series label may be a number or a factor", {
  data <- poll
  data$varname <- factor(data$varname)
  expect_identical(mood(data)$mood, mood(poll)$mood)
  data$varname <- as.integer(data$varname)
  numbered <- mood(data)
  expect_identical(numbered$mood, mood(poll)$mood)
  expect_setequal(numbered$loadings$series, as.character(seq_along(unique(poll$varname))))
})

test_that("a wrong argument stops with an error that names it", {
  cases <- list(
    list(arguments = list(data = as.list(poll)), name = "data", says = "data frame"),
    list(arguments = list(series = "label"), name = "series", says = "no column"),
    list(arguments = list(date = 3), name = "date", says = "name a column"),
    list(arguments = list(date = "index"), name = "date", says = "dates"),
    list(arguments = list(value = "varname"), name = "value", says = "numbers"),
    list(arguments = list(cases = "date"), name = "cases", says = "numbers"),
    list(arguments = list(interval = "weekly"), name = "interval", says = "\"years\""),
    list(arguments = list(interval = "years", multiple = 0), name = "multiple", says = "1 to 9999"),
    list(arguments = list(multiple = 2), name = "multiple", says = "interval = \"years\""),
    list(arguments = list(from = "not a date"), name = "from", says = "is no date"),
    list(arguments = list(from = c(1990, 1995)), name = "from", says = "a year"),
    list(arguments = list(to = 10000), name = "to", says = "1000 to 9999"),
    list(arguments = list(to = TRUE), name = "to", says = "a year"),
    list(arguments = list(from = 2010, to = 1995), name = "from`/`to", says = "after the last"),
    list(arguments = list(from = 2030, to = 2035), name = "from`/`to", says = "no reading inside"),
    list(arguments = list(interval = "daily", from = 1900, to = 2019), name = "from`/`to",
         says = "at most 20000"),
    list(arguments = list(dimensions = 3), name = "dimensions", says = "1 to 2"),
    list(arguments = list(smoothing = "yes"), name = "smoothing", says = "TRUE or FALSE"),
    list(arguments = list(bootstrap = 1), name = "bootstrap", says = "2 or more"),
    list(arguments = list(bootstrap = 200), name = "bootstrap", says = "cannot estimate yet"),
    list(arguments = list(resample = "rows"), name = "resample", says = "\"readings\""),
    list(arguments = list(level = 100), name = "level", says = "50 to 99.9"),
    list(arguments = list(seed = -1), name = "seed", says = "whole number"),
    list(arguments = list(seed = 1.5), name = "seed", says = "whole number"),
    list(arguments = list(by = "varname"), name = "by", says = "cannot estimate yet"))
  for (case in cases) {
    arguments <- case$arguments
    if (is.null(arguments$data)) arguments <- c(list(data = poll), arguments)
    error <- tryCatch(do.call(mood, arguments), error = identity)
    label <- paste(deparse(case$arguments), collapse = "")
    expect_s3_class(error, "zlevo_argument_error")
    expect_match(conditionMessage(error), paste0("^`", case$name, "` "), fixed = FALSE,
                 label = label)
    expect_match(conditionMessage(error), case$says, label = label)
  }
})

test_that("a series whose readings never differ leaves nothing to estimate", {
  flat <- data.frame(varname = "a", date = as.Date(c("2001-03-01", "2002-03-01")),
                     index = 50, ncases = 100)
  expect_error(mood(flat), "^`data` holds no series with readings in two or more periods",
               class = "zlevo_argument_error")
})
