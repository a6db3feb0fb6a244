# mood(bootstrap = ) beyond what test-program.R holds against the program's
# bands file: reproducibility, what the bands leave alone, the refusal of
# readings that cannot be redrawn, and the warning on replicates left out.

test_that("bands are the same for the same seed on any number of threads, and differ by seed", {
  one <- mood(poll, bootstrap = 40, seed = 3, threads = 1)
  two <- mood(poll, bootstrap = 40, seed = 3, threads = 2)
  expect_identical(two$mood, one$mood)
  expect_identical(two$bands, one$bands)
  other <- mood(poll, bootstrap = 40, seed = 4, threads = 2)
  expect_false(identical(other$mood$lower, one$mood$lower))
  # The seed is the replicates': the Mood itself is the program's, whatever it is.
  expect_identical(other$mood[c("period", "start", "mood")], mood(poll)$mood)
  expect_identical(other$loadings, mood(poll)$loadings)
  expect_identical(other$bands[c("replicates", "resample", "level", "seed")],
                   list(replicates = 40L, resample = "series", level = 95, seed = 4))
})

test_that("readings outside 0..100 inside the window refuse resample = \"readings\"", {
  data <- poll
  row <- which(data$varname == data$varname[1] & format(data$date, "%Y") == "2005")[1]
  data$index[row] <- 140
  error <- tryCatch(mood(data, bootstrap = 10, resample = "readings"), error = identity)
  expect_s3_class(error, "zlevo_argument_error")
  expect_match(conditionMessage(error),
               paste0("^`resample` .*Series ", data$varname[row], " reads 140 on "))
  # Outside the window the value is never redrawn; whole series may hold it.
  expect_silent(mood(data, bootstrap = 10, resample = "readings", to = 2004))
  expect_silent(mood(data, bootstrap = 10))
})

test_that("more than 5% of the replicates left out warns, and the counts add up", {
  # Readings of 5 to 15% on 10 cases: a redraw often leaves a series with a
  # single reading, and then none to estimate from.
  rare <- data.frame(varname = rep(c("a", "b"), each = 3),
                     date = as.Date(rep(c("2001-06-01", "2002-06-01", "2003-06-01"), 2)),
                     index = c(5, 10, 15, 10, 5, 10), ncases = 10)
  got <- with_warnings(mood(rare, bootstrap = 20, resample = "readings"))
  d <- got$value$bands$dimensions
  expect_gt(d$no_series, 1L)  # 2 of 20 would be 10%
  expect_identical(d$used + d$left_out, 20L)
  expect_identical(got$warnings, sprintf(paste(
    "dimension 1: more than 5%% of the replicates were left out (%d of 20);",
    "the band rests on the %d that were not"), d$left_out, d$used))
  expect_identical(sum(is.finite(got$value$mood$se)), 3L)
})
