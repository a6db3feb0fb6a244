# read_readings() on the three kinds of input file; the expected readings are
# the files' records read by hand, in the library's order (series as they
# first appear, each by date).

readings <- function(varname, date, index, ncases) {
  data.frame(varname = varname, date = as.Date(date), index = index, ncases = ncases,
             stringsAsFactors = FALSE)
}

test_that("a text file gives its records as readings", {
  got <- read_readings(test_path("data", "tiny.txt"))
  expected <- readings(
    c(rep("econ", 5), rep("health", 3), rep("defense", 3), "once"),
    c("2001-03-01", "2002-06-01", "2003-06-01", "2003-09-15", "2004-06-01",
      "2001-02-01", "2002-02-01", "2004-05-01", "2002-04-01", "2003-04-01", "2004-09-01",
      "2003-05-05"),
    c(50, 55, 53, 51, 58, 60, 64, 66, 40, 42, 37, 30),
    c(1000, 1000, 800, 1200, 1200, 900, 900, 1100, 1000, 1000, 1000, 500))
  expect_equal(got, expected, ignore_attr = TRUE)
  expect_identical(nrow(attr(got, "skipped")), 0L)
})

test_that("a csv file as R writes it: NA cells, two-digit years, a count of 0", {
  expect_warning(
    got <- read_readings(test_path("data", "r-write.csv")),
    paste("2 records of .*r-write.csv are skipped \\(record 2: value 'NA' is no number;",
          "record 7: date 'NA' is no date\\)"))
  expected <- readings(
    c(rep("spend_more", 2), rep("trust_gov", 3)),
    c("1995-01-18", "1997-03-15", "1995-06-30", "1996-07-04", "1997-12-31"),
    c(56.8, 61, 35.5, 33.25, 30),
    # An NA count and a count of 0 weigh 1000 cases.
    c(1466, 1000, 1000, 1000, 850))
  expect_equal(got, expected, ignore_attr = TRUE, tolerance = 1e-6)
  # Values are single precision, as the program reads them.
  expect_identical(got$index[1], as.double(56.799999237060546875))
  expect_identical(attr(got, "skipped")$record, c(2, 7))
})

test_that("a Stata file: days since 1960, a missing value, a count of 0", {
  expect_warning(got <- read_readings(test_path("data", "records-v118-lsf.dta")),
                 "record 3: value is missing")
  expected <- readings(
    c("approve", "approve", "economy", "economy", "economy", "trust"),
    # 14610, 14700, -365, 14610, 14650 and 0 days after 1 January 1960.
    c("2000-01-01", "2000-03-31", "1959-01-01", "2000-01-01", "2000-02-10", "1960-01-01"),
    c(51.25, 48.5, 42, 60.125, 0.3333333432674407958984375, 37.75),
    c(1000, 1000, 700, 1200, 990, 1500))
  expect_identical(got, expected, ignore_attr = TRUE)
})

test_that("the example file read by read_readings() estimates as the data set poll", {
  read <- read_readings(system.file("extdata", "poll.txt", package = "zlevo"))
  expect_identical(mood(read)$mood, mood(poll)$mood)
})

test_that("a file that cannot be read stops with the reader's reason", {
  expect_error(read_readings(test_path("data", "no-such-file.txt")), "^`path` names",
               class = "zlevo_argument_error")
  no_date <- tempfile(fileext = ".csv")
  writeLines(c("varname,when,value", "a,1/1/2000,5"), no_date)
  expect_error(read_readings(no_date), "is named for the date")
})
