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

test_that("print tells the bands and the units", {
  m <- mood(poll, bootstrap = 20, level = 90, seed = 5)
  out <- capture.output(print(m))
  expect_true("Bands: 20 bootstrap replicates resampling series, central 90%, seed 5" %in% out)
  # The mean width is that of the band as $mood holds it.
  width <- sprintf("%.3f", mean(m$mood$upper - m$mood$lower))
  expect_true(paste0("Band of dimension 1: mean width ", width,
                     "; 20 replicates used, 0 left out") %in% out)

  data <- poll
  data$region <- ifelse(data$varname %in% unique(data$varname)[1:10], "North", "South")
  data$region[data$varname == data$varname[1]] <- "Alone"
  data$index[data$region == "Alone"] <- 50
  units <- suppressWarnings(mood(data, by = "region", dimensions = 2))
  out <- capture.output(print(units))
  expect_match(out[1], "^Moods of data by dyad ratios, one per unit of region: 2 of 3 units")
  expect_true(any(grepl("^ +unit +series +readings +periods +from +iterations1 +converged1", out)))
  expect_true(any(grepl("^ +North +9 ", out)))
  expect_true(any(grepl("^Left out: Alone \\(its data holds no series", out)))
})

test_that("plot draws one panel per unit and leaves the layout as it was", {
  grDevices::pdf(NULL)
  on.exit(grDevices::dev.off())
  data <- poll
  data$region <- rep(c("a", "b", "c"), length.out = nrow(data))
  m <- mood(data, by = "region", bootstrap = 10)
  expect_identical(plot(m), m)
  expect_identical(graphics::par("mfrow"), c(1L, 1L))
})
