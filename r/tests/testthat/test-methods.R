# print, plot and as.data.frame of a mood() result (summary's log is held
# against the program's in test-program.R).

test_that("print says what was estimated and shows the first periods", {
  m <- mood(poll, interval = "years", multiple = 5, dimensions = 2)
  out <- capture.output(print(m))
  expect_match(out[1], "^Mood of poll by dyad ratios: 20 series, 1,140 readings in the window$")
  expect_match(out[2], "^5-year periods from 1990 to 2015 \\(6\\); smoothing on$")
  expect_match(out[3], "^Dimension 1: converged in [0-9]+ iterations; explains [0-9.]+% of")
  expect_match(out[4], "^Dimension 2: ")
  expect_true(any(grepl("^ +1990 1990-01-01 ", out)))
})

test_that("as.data.frame gives the Mood per period", {
  m <- mood(poll)
  expect_identical(as.data.frame(m), m$mood)
  expect_identical(rownames(as.data.frame(m, row.names = m$mood$period)), m$mood$period)
})

test_that("plot draws one or two dimensions", {
  grDevices::pdf(NULL)
  on.exit(grDevices::dev.off())
  for (dimensions in 1:2) {
    m <- mood(poll, dimensions = dimensions)
    expect_identical(plot(m), m)
  }
})
